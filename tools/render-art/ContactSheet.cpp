#include "ContactSheet.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace sheet {

QImage compose(const QStringList& paths, int scale, int maxWidth)
{
    constexpr int gap = 12;
    std::vector<QImage> images;
    for (const QString& path : paths) {
        QImage image(path);
        if (!image.isNull())
            images.push_back(image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    // First pass: place the images in rows; second: paint them.
    std::vector<QPoint> places;
    int x = gap, y = gap, rowHeight = 0, width = 0;
    for (const QImage& image : images) {
        if (x > gap && x + image.width() + gap > maxWidth) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += image.width() + gap;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, image.height());
    }
    QImage out(std::max(width, 1), y + rowHeight + gap, QImage::Format_RGB32);
    out.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&out);
    for (size_t i = 0; i < images.size(); ++i)
        painter.drawImage(places[i], images[i]);
    return out;
}

} // namespace sheet
