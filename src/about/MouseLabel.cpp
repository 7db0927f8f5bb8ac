#include "about/MouseLabel.h"

#include <QMouseEvent>

namespace about {

MouseLabel::MouseLabel(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
}

void MouseLabel::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    emit mouseMoved();
}

void MouseLabel::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() == Qt::LeftButton)
        leftPressed_ = true;
    emit mousePressed();
}

void MouseLabel::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    const bool click = leftPressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        leftPressed_ = false;
    emit mouseReleased();
    // Last: a click may close the window.
    if (click)
        emit clicked();
}

void MouseLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click is a press, but its release is no
    // second click.
    e->accept();
    emit mousePressed();
}

} // namespace about
