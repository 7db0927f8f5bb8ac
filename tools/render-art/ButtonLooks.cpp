#include "ButtonLooks.h"

#include <QPainter>

namespace looks {

namespace {

// Moves every colour channel of the drawing towards white (amount > 0) or
// towards black (amount < 0), keeping its alpha.
QImage shifted(const QImage& icon, double amount)
{
    QImage out = icon.convertToFormat(QImage::Format_ARGB32);
    auto channel = [amount](int c) { return amount > 0 ? c + int((255 - c) * amount) : int(c * (1 + amount)); };
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), qAlpha(p));
        }
    }
    return out;
}

QColor mixed(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A soft rounded tile behind a highlighted or pressed button. Its corners
// stay the colour of the box.
void drawTile(QPainter& painter, QSize size, int scale, const QColor& fill, const QColor& edge)
{
    const double half = scale / 2.0;
    painter.setPen(QPen(edge, scale));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(half, half, size.width() - scale, size.height() - scale), 7.0 * scale, 7.0 * scale);
}

} // namespace

QImage compose(const QImage& icon, const QColor& box, Look look, int scale)
{
    QImage out(icon.size(), QImage::Format_RGB32);
    out.fill(box);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor gold(0xC9, 0xA2, 0x4A);
    switch (look) {
    case Look::Normal: painter.drawImage(0, 0, icon); break;
    case Look::Highlighted:
        drawTile(painter, out.size(), scale, mixed(box, Qt::white, 0.8), mixed(box, gold, 0.7));
        painter.drawImage(0, 0, shifted(icon, 0.2));
        break;
    case Look::Pressed:
        drawTile(painter, out.size(), scale, mixed(box, QColor(0x8A, 0x6A, 0x3A), 0.3),
                 mixed(box, QColor(0x6B, 0x4A, 0x22), 0.7));
        // Pressed in: a shade darker and one pixel down and to the right.
        painter.drawImage(scale, scale, shifted(icon, -0.2));
        break;
    }
    painter.end();
    return out;
}

} // namespace looks
