#include "popup/PictureButton.h"
#include "imaging/BuiltInPicture.h"

#include <QCursor>
#include <QMouseEvent>

PictureButton::PictureButton(const QString& name, QWidget* parent) : QLabel(parent)
{
    const char* endings[3] = {"norm", "hl", "press"};
    for (int i = 0; i < 3; ++i)
        images_[i] = BuiltInPixmap(QStringLiteral(":/buttons/%1_%2.png").arg(name, QLatin1String(endings[i])));
    setObjectName(QStringLiteral("pic_") + name);
    setScaledContents(true);
    setMouseTracking(true);
    setCursor(HandCursor());
    ShowLook(Look::Normal);
}

void PictureButton::ShowLook(Look look)
{
    look_ = look;
    setPixmap(images_[int(look)]);
}

void PictureButton::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    emit mouseMoved(e->buttons());
}

void PictureButton::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    emit mousePressed(e->button());
}

void PictureButton::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept(); // no release handling: a pressed button keeps its look
}
