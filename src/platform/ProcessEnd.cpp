#include "ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

class ImmediateEnd final : public ProcessEnder {
public:
    void end(int exitCode) override
    {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
};

} // namespace

Seam<ProcessEnder>& processEndSeam()
{
    static ImmediateEnd production;
    static Seam<ProcessEnder> seam(production);
    return seam;
}

void EndProcess(int exitCode)
{
    processEndSeam().get().end(exitCode);
    throw ProcessEndRequested(exitCode);
}

} // namespace platform
