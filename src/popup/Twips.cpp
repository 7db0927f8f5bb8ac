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

} // namespace popup
