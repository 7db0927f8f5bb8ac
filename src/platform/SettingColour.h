#pragma once

#include <QColor>

// Colours of the settings row: 24-bit RGB values with red in the low byte
// (the Windows colour layout), kept as single-precision numbers.
namespace platform {

// The colour of a stored value rounded to the nearest whole number (halves to
// even). Values outside 0 .. 0xFFFFFF, and values that are not numbers, are
// held to that range.
QColor ColourFromSetting(float value);
// The stored value of a colour.
float SettingFromColour(const QColor& colour);

} // namespace platform
