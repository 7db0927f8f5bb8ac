#include "popup/Twips.h"

#include "platform/Screen.h"

#include <cmath>

namespace popup {

int ToPixelsX(double twips) { return int(std::lround(twips / platform::TwipsPerPixelX())); }
int ToPixelsY(double twips) { return int(std::lround(twips / platform::TwipsPerPixelY())); }
int ToTwipsX(int pixels) { return int(std::lround(pixels * platform::TwipsPerPixelX())); }
int ToTwipsY(int pixels) { return int(std::lround(pixels * platform::TwipsPerPixelY())); }

QRect PixelRect(int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    return QRect(ToPixelsX(leftTwips), ToPixelsY(topTwips), ToPixelsX(widthTwips), ToPixelsY(heightTwips));
}

QColor ColourFromSetting(float value)
{
    constexpr double Highest = 0xFFFFFF;
    double v = std::isnan(value) ? 0.0 : double(value);
    v = v < 0 ? 0 : (v > Highest ? Highest : v);
    const long rgb = std::lrint(v); // to nearest, halves to even
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

} // namespace popup
