#include "Render.h"

#include "Card.h"

#include <QFileInfo>
#include <QtGlobal>
#include <QPainter>
#include <QSvgRenderer>

namespace render {

QImage svg(const QString& path, QSize size)
{
    if (!QFileInfo(path).isFile())
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage greyed(const QImage& icon)
{
    QImage grey = icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Lifted a little so that the grey star stays readable on dark panels.
            const int level = 40 + qGray(line[x]) * 3 / 4;
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

QImage background(const QImage& art, int scale)
{
    QImage picture(art.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.drawImage(0, 0, art);
    painter.end();
    if (const int lifted = card::cutSurround(picture, scale))
        qWarning("render-art: %d pure black pixels on the card lifted to the darkest ink", lifted);
    return picture;
}

} // namespace render
