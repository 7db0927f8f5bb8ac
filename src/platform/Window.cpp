#include "Window.h"

#include <QCursor>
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

int GetCursorY() { return QCursor::pos().y(); }

void ReleaseCursorClip() {}

} // namespace platform
