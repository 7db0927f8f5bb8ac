#pragma once

#include <QLabel>
#include <QPixmap>

// A picture button of the pop-up with its three looks: the normal, the
// highlighted and the pressed image of :/buttons/<name>_<norm|hl|press>.png.
// It decides nothing itself: it reports mouse movement and presses, and the
// pop-up picks the look and the action. A missing image shows as nothing.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    enum class Look { Normal, Highlighted, Pressed };

    PictureButton(const QString& name, QWidget* parent);

    void ShowLook(Look look);
    Look CurrentLook() const { return look_; }

signals:
    void mouseMoved(Qt::MouseButtons held);
    void mousePressed(Qt::MouseButton button);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap images_[3];
    Look look_ = Look::Normal;
};
