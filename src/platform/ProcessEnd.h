#pragma once

#include "Seam.h"

#include <stdexcept>

// Ending the process at once, as after a fatal message. Tests put a stand-in in
// place that records the request; EndProcess then throws ProcessEndRequested so
// that no code after the call runs in the test either.
namespace platform {

class ProcessEnder {
public:
    virtual ~ProcessEnder() = default;
    virtual void end(int exitCode) = 0;
};

struct ProcessEndRequested : std::runtime_error {
    explicit ProcessEndRequested(int code) : std::runtime_error("process end requested"), exitCode(code) {}
    int exitCode;
};

Seam<ProcessEnder>& processEndSeam();

[[noreturn]] void EndProcess(int exitCode);

} // namespace platform
