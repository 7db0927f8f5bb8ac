#include "imaging/BuiltInPicture.h"
#include "imaging/PngImage.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QTest>

namespace {

// Whether any image plug-in (SVG, JPEG, GIF, ICO ...) is loaded into this process.
bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "png");
    return bytes;
}

QImage qtReading(const QByteArray& png)
{
    QBuffer in;
    in.setData(png);
    return QImageReader(&in, "png").read();
}

} // namespace

// The program's own pictures are read as PNG without loading every image plug-in.
class BuiltInPictureTest : public QObject {
    Q_OBJECT

private slots:
    void readsThePictureAndNoPlugIn()
    {
        const QString path = QStringLiteral(":/backgrounds/default.png");
        const QImage picture = BuiltInPicture(path);
        QCOMPARE(picture.size(), QSize(250, 350));
        QCOMPARE(BuiltInPixmap(path).size(), QSize(250, 350));
        QVERIFY(!imagePluginLoaded());

        // A reader left to guess loads them: the check above can see them.
        QCOMPARE(QImage(path), picture);
        QVERIFY(imagePluginLoaded());
    }

    // libpng reads every built-in picture as Qt's own reader does: same format, same pixels.
    void everyBuiltInPictureAsQtReadsIt()
    {
        int pictures = 0;
        for (QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            if (path.startsWith(QLatin1String(":/qt-project.org/")))
                continue; // Qt's own
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QImage ours = DecodePng(file.readAll());
            QVERIFY2(!ours.isNull(), qPrintable(path));
            QVERIFY2(ours == QImageReader(path, "png").read(), qPrintable(path));
            ++pictures;
        }
        QVERIFY(pictures > 50);
    }

    // RGB and RGBA as Qt reads them; other kinds and broken files are left to Qt's reader.
    void decodesRgbAndRgbaAndLeavesTheRest_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<bool>("decoded");
        QImage rgba(7, 3, QImage::Format_ARGB32);
        for (int y = 0; y < rgba.height(); ++y)
            for (int x = 0; x < rgba.width(); ++x)
                rgba.setPixel(x, y, qRgba(30 * x, 80 * y, 255 - 30 * x, 40 * x + 10 * y));
        const QImage rgb = rgba.convertToFormat(QImage::Format_RGB32);
        QTest::newRow("RGB") << pngOf(rgb) << true;
        QTest::newRow("RGBA, partly transparent") << pngOf(rgba) << true;
        QTest::newRow("grey") << pngOf(rgb.convertToFormat(QImage::Format_Grayscale8)) << false;
        QTest::newRow("palette") << pngOf(rgb.convertToFormat(QImage::Format_Indexed8)) << false;
        QTest::newRow("16 bits a sample") << pngOf(rgba.convertToFormat(QImage::Format_RGBA64)) << false;
        QTest::newRow("cut short") << pngOf(rgb).left(60) << false;
        QTest::newRow("not a PNG") << QByteArray("GIF89a not a png at all") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void decodesRgbAndRgbaAndLeavesTheRest()
    {
        QFETCH(QByteArray, png);
        QFETCH(bool, decoded);
        const QImage ours = DecodePng(png);
        QCOMPARE(!ours.isNull(), decoded);
        if (decoded)
            QCOMPARE(ours, qtReading(png));
    }

    void aPictureThatCannotBeReadIsNull()
    {
        QVERIFY(BuiltInPicture(QStringLiteral(":/backgrounds/no-such.png")).isNull());
        QVERIFY(BuiltInPixmap(QStringLiteral(":/backgrounds/no-such.png")).isNull());
        QVERIFY(BuiltInPixmap(QStringLiteral(":/backgrounds/no-such.png"), 2).isNull());
    }

    // The twin for the screen's device pixel ratio, sized in window units.
    void picksTheTwinForTheRatio_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<qreal>("pictureRatio");
        const QString card = QStringLiteral(":/backgrounds/default.png");
        QTest::newRow("100 %") << card << 1.0 << QSize(250, 350) << 1.0;
        QTest::newRow("125 %") << card << 1.25 << QSize(500, 700) << 2.0;
        QTest::newRow("150 %") << card << 1.5 << QSize(500, 700) << 2.0;
        QTest::newRow("200 %") << card << 2.0 << QSize(500, 700) << 2.0;
        QTest::newRow("300 %, densest twin 2x") << card << 3.0 << QSize(500, 700) << 2.0;
        // A ratio that is no ratio reads the plain picture.
        QTest::newRow("no ratio") << card << 0.0 << QSize(250, 350) << 1.0;
        QTest::newRow("not a number") << card << qQNaN() << QSize(250, 350) << 1.0;
        QTest::newRow("infinite") << card << qInf() << QSize(250, 350) << 1.0;
        QTest::newRow("a button") << ":/buttons/new_norm.png" << 2.0 << QSize(64, 64) << 2.0;
        QTest::newRow("the hand") << ":/cursors/hand.png" << 2.0 << QSize(64, 64) << 2.0;
        // A tray icon comes in sizes of its own and has no twin.
        QTest::newRow("no twin") << ":/icons/star32.png" << 2.0 << QSize(32, 32) << 1.0;
    }

    void picksTheTwinForTheRatio()
    {
        QFETCH(QString, path);
        QFETCH(qreal, ratio);
        QFETCH(QSize, pixels);
        QFETCH(qreal, pictureRatio);
        const QImage picture = BuiltInPicture(path, ratio);
        QCOMPARE(picture.size(), pixels);
        QCOMPARE(picture.devicePixelRatio(), pictureRatio);
        const QPixmap pixmap = BuiltInPixmap(path, ratio);
        QCOMPARE(pixmap.size(), pixels);
        QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(pixels) / pictureRatio);
    }

    void followsTheDensestScreen()
    {
        // Without a ratio given, the application's: 1 on the test's screen.
        QCOMPARE(qApp->devicePixelRatio(), 1.0);
        QCOMPARE(BuiltInPicture(QStringLiteral(":/backgrounds/default.png")).size(), QSize(250, 350));
    }

    void handCursorKeepsItsHotSpotInWindowUnits()
    {
        const QCursor hand = HandCursor();
        QCOMPARE(hand.shape(), Qt::BitmapCursor);
        QCOMPARE(hand.hotSpot(), QPoint(12, 5));
    }
};

QTEST_MAIN(BuiltInPictureTest)
#include "tst_builtinpicture.moc"
