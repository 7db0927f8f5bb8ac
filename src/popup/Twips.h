#pragma once

#include <QColor>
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

// A colour of the settings (24-bit RGB, red in the low byte, kept as a
// single-precision number) rounded to the nearest whole number. Values outside
// 0 .. 0xFFFFFF, and values that are not numbers, are held to that range.
QColor ColourFromSetting(float value);

} // namespace popup
