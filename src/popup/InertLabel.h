#pragma once

#include <QLabel>
#include <QMouseEvent>

// A text label of the pop-up. Mouse movement and presses over it do nothing:
// it counts neither as a button nor as the window's background, so it takes
// every mouse event itself instead of passing it on to the window.
class InertLabel : public QLabel {
public:
    explicit InertLabel(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
};
