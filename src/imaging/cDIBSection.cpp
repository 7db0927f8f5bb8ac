#include "imaging/cDIBSection.h"

#include <QImage>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace {

qint32 CheckedInt32(qint64 value, const char* what)
{
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        throw std::overflow_error(what);
    return static_cast<qint32>(value);
}

} // namespace

cDIBSection::~cDIBSection() { ClearUp(); }

qint32 cDIBSection::ScanLineBytes(qint32 lWidth)
{
    const qint64 bytes = (qint64(lWidth) * 3 + 3) & ~qint64(3);
    return CheckedInt32(bytes, "bitmap row beyond 32 bits");
}

bool cDIBSection::Create(qint32 lWidth, qint32 lHeight)
{
    ClearUp();
    width_ = height_ = bytesPerScanLine_ = sizeImage_ = 0;
    if (lWidth <= 0 || lHeight <= 0)
        return false;

    const qint32 scanLine = ScanLineBytes(lWidth);
    const qint32 size = CheckedInt32(qint64(scanLine) * lHeight, "bitmap size beyond 32 bits");
    width_ = lWidth;
    height_ = lHeight;
    bytesPerScanLine_ = scanLine;
    sizeImage_ = size;

    bits_.reset(new (std::nothrow) quint8[size_t(size)]());
    return bits_ != nullptr;
}

void cDIBSection::CreateFromPicture(const QImage& picThis)
{
    if (!Create(picThis.width(), picThis.height()))
        return;

    const size_t rowBytes = size_t(width_) * 3;
    // Pictures without alpha (every season picture) come as 0xffRRGGBB words:
    // taken apart here, many times faster than Qt's general conversion. Its
    // rows run top-down, ours bottom-up.
    if (picThis.format() == QImage::Format_RGB32) {
        for (qint32 y = 0; y < height_; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(picThis.constScanLine(y));
            quint8* out = bits_.get() + qint64(height_ - 1 - y) * bytesPerScanLine_;
            for (qint32 x = 0; x < width_; ++x, out += 3) {
                out[0] = quint8(qBlue(in[x]));
                out[1] = quint8(qGreen(in[x]));
                out[2] = quint8(qRed(in[x]));
            }
        }
        return;
    }
    // Qt converts every other format to blue-green-red bytes.
    const QImage bgr = picThis.convertToFormat(QImage::Format_BGR888);
    if (bgr.isNull()) {
        ClearUp();
        return;
    }
    for (qint32 y = 0; y < height_; ++y) {
        quint8* row = bits_.get() + qint64(height_ - 1 - y) * bytesPerScanLine_;
        std::memcpy(row, bgr.constScanLine(y), rowBytes);
    }
}

void cDIBSection::ClearUp() { bits_.reset(); }
