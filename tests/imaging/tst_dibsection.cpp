#include "imaging/cDIBSection.h"

#include <QImage>
#include <QTest>
#include <algorithm>
#include <limits>
#include <stdexcept>

// A small picture with a different colour in every pixel, in the given format.
static QImage ColourfulPicture(int width, int height, QImage::Format format)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(40 * x + 10, 60 * y + 5, (x * 7 + y * 13) % 256));
    return picture.convertToFormat(format);
}

class DIBSectionTest : public QObject {
    Q_OBJECT

private slots:
    void sizeGivesRowLength_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bytesPerScanLine");
        QTest::newRow("season picture") << 250 << 350 << 752;
        QTest::newRow("width 1") << 1 << 2 << 4;
        QTest::newRow("width 3") << 3 << 2 << 12;
        QTest::newRow("width 4 needs no fill") << 4 << 2 << 12;
        QTest::newRow("width 5") << 5 << 1 << 16;
    }
    void sizeGivesRowLength()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bytesPerScanLine);
        cDIBSection dib;
        QVERIFY(dib.Create(width, height));
        QCOMPARE(dib.Width(), width);
        QCOMPARE(dib.Height(), height);
        QCOMPARE(dib.BytesPerScanLine(), bytesPerScanLine);
        QCOMPARE(dib.SizeImage(), bytesPerScanLine * height);
        QVERIFY(dib.DIBSectionBitsPtr() != nullptr);
        // A new bitmap is black, fill bytes included; the whole memory is ours to read.
        const quint8* bits = dib.DIBSectionBitsPtr();
        QVERIFY(std::all_of(bits, bits + dib.SizeImage(), [](quint8 b) { return b == 0; }));
    }

    void refusedSizesLeaveTheObjectEmpty_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("overflows");
        constexpr int maxInt = std::numeric_limits<int>::max();
        QTest::newRow("no width") << 0 << 5 << false;
        QTest::newRow("no height") << 5 << 0 << false;
        QTest::newRow("negative height") << 4 << -3 << false;
        QTest::newRow("row beyond 32 bits") << maxInt / 3 + 1 << 1 << true;
        QTest::newRow("widest row still fits, image does not") << maxInt / 3 - 1 << 2 << true;
        QTest::newRow("image beyond 32 bits") << 100000 << 100000 << true;
    }
    void refusedSizesLeaveTheObjectEmpty()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, overflows);
        cDIBSection dib;
        QVERIFY(dib.Create(2, 2));
        if (overflows)
            QVERIFY_THROWS_EXCEPTION(std::overflow_error, dib.Create(width, height));
        else
            QVERIFY(!dib.Create(width, height));
        QCOMPARE(dib.DIBSectionBitsPtr(), nullptr);
        QCOMPARE(dib.SizeImage(), 0);
    }

    void pictureIsStoredBottomUpInBlueGreenRed_data()
    {
        QTest::addColumn<QImage>("picture");
        // Width 5 leaves a fill byte at the end of every row.
        for (QImage::Format format :
             {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_BGR888,
              QImage::Format_RGB16, QImage::Format_Indexed8, QImage::Format_Grayscale8, QImage::Format_RGBX64})
            QTest::addRow("format %d", int(format)) << ColourfulPicture(5, 3, format);
    }
    void pictureIsStoredBottomUpInBlueGreenRed()
    {
        QFETCH(QImage, picture);
        cDIBSection dib;
        dib.CreateFromPicture(picture);
        QVERIFY(dib.DIBSectionBitsPtr() != nullptr);
        QCOMPARE(dib.Width(), 5);
        QCOMPARE(dib.Height(), 3);
        for (int y = 0; y < 3; ++y) {
            const quint8* row = dib.DIBSectionBitsPtr() + (2 - y) * dib.BytesPerScanLine();
            for (int x = 0; x < 5; ++x) {
                const QRgb expected = picture.pixel(x, y);
                const QRgb stored = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
                QVERIFY2(stored == expected, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
    }

    void topLeftPixelIsTheStartOfTheLastMemoryRow()
    {
        QImage picture(250, 350, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixel(0, 0, qRgb(0x11, 0x22, 0x33));
        cDIBSection dib;
        dib.CreateFromPicture(picture);
        const quint8* lastRow = dib.DIBSectionBitsPtr() + 349 * 752;
        QCOMPARE(lastRow[0], quint8(0x33));
        QCOMPARE(lastRow[1], quint8(0x22));
        QCOMPARE(lastRow[2], quint8(0x11));
        QCOMPARE(dib.DIBSectionBitsPtr()[0], quint8(0xFF)); // bottom-left is white
    }

    void clearUpEmptiesAndMayBeRepeated()
    {
        cDIBSection dib;
        dib.ClearUp();
        dib.ClearUp();
        QCOMPARE(dib.DIBSectionBitsPtr(), nullptr);
        QVERIFY(dib.Create(3, 3));
        dib.ClearUp();
        dib.ClearUp();
        QCOMPARE(dib.DIBSectionBitsPtr(), nullptr);
    }

    void unreadablePictureLeavesAnEmptyObject()
    {
        cDIBSection dib;
        QVERIFY(dib.Create(4, 4));
        dib.CreateFromPicture(QImage());
        QCOMPARE(dib.DIBSectionBitsPtr(), nullptr);
    }
};

QTEST_GUILESS_MAIN(DIBSectionTest)
#include "tst_dibsection.moc"
