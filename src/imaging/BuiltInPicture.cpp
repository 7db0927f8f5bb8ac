#include "BuiltInPicture.h"

#include <QImageReader>

QImage BuiltInPicture(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap BuiltInPixmap(const QString& path) { return QPixmap::fromImage(BuiltInPicture(path)); }

QCursor HandCursor()
{
    const QPixmap hand = BuiltInPixmap(QStringLiteral(":/cursors/hand.png"));
    return hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 12, 5);
}
