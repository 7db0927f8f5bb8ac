#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {

class PrimaryScreen final : public ScreenInfo {
public:
    QRect workArea() override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    }
    double logicalDpiX() override { return dpi(&QScreen::logicalDotsPerInchX); }
    double logicalDpiY() override { return dpi(&QScreen::logicalDotsPerInchY); }

private:
    static double dpi(qreal (QScreen::*which)() const)
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        const double d = s ? (s->*which)() : 96.0;
        return d > 0 ? d : 96.0;
    }
};

} // namespace

Seam<ScreenInfo>& screenSeam()
{
    static PrimaryScreen production;
    static Seam<ScreenInfo> seam(production);
    return seam;
}

QRect WorkArea() { return screenSeam().get().workArea(); }
double TwipsPerPixelX() { return 1440.0 / screenSeam().get().logicalDpiX(); }
double TwipsPerPixelY() { return 1440.0 / screenSeam().get().logicalDpiY(); }

} // namespace platform
