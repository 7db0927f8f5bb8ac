#pragma once

#include <QImage>
#include <QString>

// Rendering of the SVG sources into the program's bitmaps.
namespace render {

// Renders the whole SVG at `size` pixels with antialiasing onto a
// transparent image (ARGB32, not premultiplied). Returns a null image when
// the file is missing or not valid SVG.
QImage svg(const QString& path, QSize size);

// The same picture in grey, for the icon of a switched-off program.
QImage greyed(const QImage& icon);

// A season background: 24-bit, the card cut out of a pure black surround.
// `scale` is the picture's pixels to the window's pixel (2 for a 200 % screen).
QImage background(const QImage& art, int scale = 1);

} // namespace render
