#include "Card.h"

#include <algorithm>
#include <cmath>

namespace card {

namespace {
// The darkest ink allowed on the card (a pure black pixel would be a hole).
constexpr QRgb kDarkestInk = qRgb(0x10, 0x10, 0x10);
} // namespace

bool covers(int x, int y, int scale)
{
    const double px = (x + 0.5) / scale;
    const double py = (y + 0.5) / scale;
    if (!kOutline.contains(px, py))
        return false;
    // Distance from the nearest corner's centre, for points in a corner square.
    const double r = kCornerRadius;
    const double cx = std::clamp(px, kOutline.left() + r, kOutline.right() - r);
    const double cy = std::clamp(py, kOutline.top() + r, kOutline.bottom() - r);
    return std::hypot(px - cx, py - cy) <= r;
}

int cutSurround(QImage& picture, int scale)
{
    int lifted = 0;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (!covers(x, y, scale)) {
                line[x] = qRgb(0, 0, 0);
            } else if ((line[x] & RGB_MASK) == 0) {
                line[x] = kDarkestInk;
                ++lifted;
            }
        }
    }
    return lifted;
}

} // namespace card
