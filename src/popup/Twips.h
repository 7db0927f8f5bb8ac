#pragma once

#include <QRect>

// Twips (1/1440 inch) and the screen's pixels. A position or size that is set
// goes to the nearest whole pixel; one read back is the pixel value in twips.
namespace popup {

int ToPixelsX(double twips);
int ToPixelsY(double twips);
int ToTwipsX(int pixels);
int ToTwipsY(int pixels);

// A box given in twips, in pixels.
QRect PixelRect(int leftTwips, int topTwips, int widthTwips, int heightTwips);

} // namespace popup
