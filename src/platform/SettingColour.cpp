#include "SettingColour.h"

#include <cmath>

namespace platform {

QColor ColourFromSetting(float value)
{
    constexpr double Highest = 0xFFFFFF;
    double v = std::isnan(value) ? 0.0 : double(value);
    v = v < 0 ? 0 : (v > Highest ? Highest : v);
    const long rgb = std::lrint(v); // to nearest, halves to even
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

float SettingFromColour(const QColor& colour)
{
    const QColor c = colour.toRgb();
    return float(c.red() | (c.green() << 8) | (c.blue() << 16));
}

} // namespace platform
