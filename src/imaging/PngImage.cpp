#include "PngImage.h"

#include <png.h>

#include <cstring>

QImage DecodePng(QByteArrayView png)
{
    png_image file;
    std::memset(&file, 0, sizeof file);
    file.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&file, png.data(), size_t(png.size())))
        return {};
    const png_uint_32 kind = file.format;
    const bool rgb = (kind & PNG_FORMAT_FLAG_COLOR) && !(kind & (PNG_FORMAT_FLAG_COLORMAP | PNG_FORMAT_FLAG_LINEAR));
    if (!rgb) {
        png_image_free(&file);
        return {};
    }
    const bool alpha = kind & PNG_FORMAT_FLAG_ALPHA;
    QImage image(int(file.width), int(file.height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        png_image_free(&file);
        return {};
    }
    // QRgb in memory, as libpng names it on this byte order: B, G, R, A (an
    // RGB file's alpha comes as 255, as RGB32 wants it).
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "QRgb's bytes are read as B, G, R, A");
    file.format = PNG_FORMAT_BGRA;
    if (!png_image_finish_read(&file, nullptr, image.bits(), png_int_32(image.bytesPerLine()), nullptr))
        return {}; // finish_read frees what it holds, in failure too
    return image;
}
