#include "Clock.h"

namespace platform {
namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
};

} // namespace

Seam<Clock>& clockSeam()
{
    static SystemClock production;
    static Seam<Clock> seam(production);
    return seam;
}

QDateTime Now() { return clockSeam().get().now(); }
QDate Today() { return Now().date(); }

} // namespace platform
