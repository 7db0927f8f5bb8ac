#include "imaging/WindowShape.h"

#include "platform/WindowShape.h"

#include <QWidget>

#include <cmath>

QRegion UnitsCovering(const QRegion& devicePixels, qreal ratio)
{
    if (!(ratio > 0) || qFuzzyCompare(ratio, 1.0))
        return devicePixels;
    QRegion units;
    for (const QRect& r : devicePixels) {
        const int left = int(std::floor(r.x() / ratio));
        const int top = int(std::floor(r.y() / ratio));
        const int right = int(std::ceil((r.x() + r.width()) / ratio));
        const int bottom = int(std::ceil((r.y() + r.height()) / ratio));
        units += QRect(left, top, right - left, bottom - top);
    }
    return units;
}

void GiveWindowShape(QWidget* window, const QRegion& devicePixels, qreal ratio)
{
    if (!window)
        return;
    window->setMask(UnitsCovering(devicePixels, ratio));
    if (!qFuzzyCompare(ratio, 1.0))
        platform::SetDeviceShape(window, devicePixels);
}
