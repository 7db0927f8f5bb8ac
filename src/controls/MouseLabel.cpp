#include "controls/MouseLabel.h"

#include <QMouseEvent>

MouseLabel::MouseLabel(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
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
}

void MouseLabel::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() != Qt::LeftButton)
        return;
    const bool click = leftPressed_ && rect().contains(e->position().toPoint());
    leftPressed_ = false;
    if (click)
        emit clicked(); // last: a click may close the window
}

void MouseLabel::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }
