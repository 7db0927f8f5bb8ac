#pragma once

#include "Seam.h"

#include <QRect>

// The screen as the pop-up sees it: the work area (the primary screen less
// panels and docks) in pixels, and twips per pixel (1440 / logical dpi).
namespace platform {

class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    virtual QRect workArea() = 0;
    virtual double logicalDpiX() = 0;
    virtual double logicalDpiY() = 0;
};

Seam<ScreenInfo>& screenSeam();

QRect WorkArea();
double TwipsPerPixelX();
double TwipsPerPixelY();

} // namespace platform
