#include "Window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>

namespace platform {

void SetTopMost(QWidget* window)
{
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true); // hides a shown window
    if (visible)
        window->show();
}

QCursor PixmapCursor(const QPixmap& picture, QPoint hotSpot)
{
    const qreal ratio = picture.devicePixelRatio();
    if (qFuzzyCompare(ratio, 1.0) || QGuiApplication::platformName() != QLatin1String("xcb"))
        return QCursor(picture, hotSpot.x(), hotSpot.y());
    QPixmap pixels = picture;
    pixels.setDevicePixelRatio(1);
    return QCursor(pixels, qRound(hotSpot.x() * ratio), qRound(hotSpot.y() * ratio));
}

int GetCursorY() { return QCursor::pos().y(); }

void ReleaseCursorClip() {}

} // namespace platform
