#pragma once

#include <QByteArrayView>
#include <QImage>

// Decodes an 8-bit RGB or RGBA PNG held in memory with libpng, into the image
// Qt's own reader gives for it: RGB32 for RGB, ARGB32 for RGBA, the same
// pixels. It goes round Qt's image plug-in machinery, whose first use reads
// the metadata of every installed image plug-in, about a millisecond of
// start-up. Any other kind of PNG (grey, palette, 16-bit), or a damaged one,
// gives a null image: read those with QImageReader.
QImage DecodePng(QByteArrayView png);
