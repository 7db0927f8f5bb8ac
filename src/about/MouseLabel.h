#pragma once

#include <QLabel>

namespace about {

// A label of the about window that takes every mouse event over it and
// reports it; the window decides what moving, pressing and releasing there
// does. A label whose signals nobody listens to is inert: the events stop at
// it and the window underneath sees nothing.
class MouseLabel : public QLabel {
    Q_OBJECT
public:
    explicit MouseLabel(QWidget* parent);

signals:
    void mouseMoved();
    void mousePressed();
    void mouseReleased();
    // A left button pressed and released over the label.
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool leftPressed_ = false;
};

} // namespace about
