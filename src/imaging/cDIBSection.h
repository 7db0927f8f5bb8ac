#pragma once

#include <QtGlobal>
#include <memory>

class QImage;

// A 24-bit device-independent bitmap with direct access to its pixel bytes.
//
// Layout of the pixel memory: row r starts at DIBSectionBitsPtr() + r * BytesPerScanLine();
// memory row 0 is the bottom row of the picture, memory row Height() - 1 its top row. Each pixel
// is 3 bytes: blue, green, red. A row is Width() * 3 bytes rounded up to a multiple of 4; the fill
// bytes at its end carry no pixel. A new bitmap is all black.
//
// Empty (no pixels, DIBSectionBitsPtr() null) after construction, after ClearUp and after a failed
// Create. Width, Height and BytesPerScanLine keep the size of the last creation attempt even while
// the object is empty (0 x 0 when that size was refused), so a reader checks DIBSectionBitsPtr()
// first.
class cDIBSection {
public:
    cDIBSection() = default;
    ~cDIBSection();
    cDIBSection(const cDIBSection&) = delete;
    cDIBSection& operator=(const cDIBSection&) = delete;

    // Empties the object, then makes a black bitmap of that size. False (object empty) when a side
    // is not positive or the memory cannot be had. Throws std::overflow_error (object empty) when a
    // row or the whole image would not fit in 32 bits.
    bool Create(qint32 lWidth, qint32 lHeight);

    // Copies a picture of any format into a new bitmap of its size. A picture that cannot be read
    // (a null image) leaves the object empty. Throws as Create does.
    void CreateFromPicture(const QImage& picThis);

    qint32 BytesPerScanLine() const { return bytesPerScanLine_; }
    qint32 Width() const { return width_; }
    qint32 Height() const { return height_; }
    // BytesPerScanLine() * Height(): the size of the pixel memory.
    qint32 SizeImage() const { return sizeImage_; }

    quint8* DIBSectionBitsPtr() { return bits_.get(); }
    const quint8* DIBSectionBitsPtr() const { return bits_.get(); }

    // Releases the pixels; harmless on an empty object.
    void ClearUp();

    // Width * 3 rounded up to a multiple of 4; throws std::overflow_error beyond 32 bits.
    static qint32 ScanLineBytes(qint32 lWidth);

private:
    std::unique_ptr<quint8[]> bits_;
    qint32 width_ = 0;
    qint32 height_ = 0;
    qint32 bytesPerScanLine_ = 0;
    qint32 sizeImage_ = 0;
};
