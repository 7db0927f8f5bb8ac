// The pictures the program carries: sizes, the pop-up card's shape, and the
// areas its labels and buttons sit on.
#include <QImage>
#include <QTest>

#include <algorithm>

namespace {

const QStringList kBackgrounds = {"nowruz",  "spring0", "spring1", "spring2", "summer0", "summer1",
                                  "autumn0", "autumn1", "winter0", "winter1", "default"};
const QStringList kButtons = {"down", "new", "about", "setting"};
const QStringList kLooks = {"norm", "hl", "press"};
// Top edge, in 1x pixels, of the row of 32 x 32 buttons; kButtonLeft holds each button's left edge
// in the same order as kButtons.
constexpr int kButtonTop = 296;
constexpr int kButtonLeft[] = {41, 88, 136, 184};

// "" for the picture at 1x, "@2x" for its twin at twice the pixels.
QImage background(const QString& name, const QString& at = QString())
{
    return QImage(QStringLiteral(":/backgrounds/%1%2.png").arg(name, at)).convertToFormat(QImage::Format_RGB32);
}

QImage button(const QString& name, const QString& look, const QString& at = QString())
{
    return QImage(QStringLiteral(":/buttons/%1_%2%3.png").arg(name, look, at)).convertToFormat(QImage::Format_RGB32);
}

// Every picture a window shows, at 1x; each has a twin "@2x" beside it.
QStringList windowPictures()
{
    // The order of this list matters: the twin test pairs each entry with the one after it as
    // "another drawing", so neighbours should be drawings of the same kind.
    QStringList paths;
    for (const QString& name : kBackgrounds)
        paths << QStringLiteral(":/backgrounds/%1.png").arg(name);
    for (const QString& name : kButtons)
        for (const QString& look : kLooks)
            paths << QStringLiteral(":/buttons/%1_%2.png").arg(name, look);
    paths << QStringLiteral(":/cursors/hand.png") << QStringLiteral(":/windows/converter_bg.png")
          << QStringLiteral(":/windows/converter_icon.png");
    for (const char* look : {"norm", "press", "hover"})
        paths << QStringLiteral(":/windows/capsule_%1.png").arg(QLatin1String(look));
    for (const char* look : {"off", "on", "hover"})
        paths << QStringLiteral(":/windows/option_%1.png").arg(QLatin1String(look));
    for (const char* name : {"banner", "body", "icon"})
        paths << QStringLiteral(":/about/%1.png").arg(QLatin1String(name));
    for (int step = 1; step <= 4; ++step)
        paths << QStringLiteral(":/langguide/step%1.png").arg(step);
    return paths;
}

QString twinOf(const QString& path) { return QString(path).insert(path.size() - 4, QLatin1String("@2x")); }

// Mean difference per channel (0-255) of two pictures of one size, compared
// premultiplied: what a fully transparent pixel holds does not show.
double meanDifference(const QImage& a, const QImage& b)
{
    // Premultiplying turns every fully transparent pixel into 0,0,0,0, so hidden colour under zero
    // alpha adds nothing to the sum.
    const QImage p = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage q = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Each pixel adds at most 4 x 255 = 1020, so a 64-bit sum cannot overflow for any picture
    // size.
    qint64 sum = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            // b is read with a's dimensions, so callers must pass two pictures of the same size.
            const QRgb u = p.pixel(x, y), v = q.pixel(x, y);
            sum += qAbs(qAlpha(u) - qAlpha(v)) + qAbs(qRed(u) - qRed(v)) + qAbs(qGreen(u) - qGreen(v))
                   + qAbs(qBlue(u) - qBlue(v));
        }
    // Divides by channels times pixels. For a 2 x 2 pair differing by 255 in one channel of one
    // pixel, the result is 255 / 16, about 15.9.
    return double(sum) / (4.0 * p.width() * p.height());
}

// Alpha is masked off, so only the three colour channels have to be zero.
bool pureBlack(QRgb p) { return (p & RGB_MASK) == 0; }

// Result of measure(): the mean grey level of a box and the fraction of its pixels that a given
// test accepts.
struct Luminance {
    double mean = 0;
    double share = 0; // share of the pixels that pass the test given to measure()
};

// QRect's bottom() and right() are inclusive, so the loops visit exactly width x height pixels,
// matching the count used for both averages. The grey level comes from qGray, from 0 to 255. The
// box must lie inside the image.
template <class Test>
Luminance measure(const QImage& image, const QRect& box, Test passes)
{
    double sum = 0;
    int passed = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const int level = qGray(image.pixel(x, y));
            sum += level;
            passed += passes(level) ? 1 : 0;
        }
    const double count = double(box.width()) * box.height();
    return {sum / count, passed / count};
}

// Largest single-channel difference between two colours, ignoring alpha. For example, (10,20,30)
// against (12,20,25) gives 5.
int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

class ArtTest : public QObject {
    Q_OBJECT

private slots:
    // One row per picture: the expected pixel size and whether it must carry an alpha channel.
    // Backgrounds and buttons are opaque; the cursor and icons are not.
    void everyPictureLoadsWithItsSize_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("alpha");
        for (const QString& name : kBackgrounds)
            QTest::newRow(qPrintable(name))
                << QStringLiteral(":/backgrounds/%1.png").arg(name) << QSize(250, 350) << false;
        for (const QString& name : kButtons)
            for (const QString& look : kLooks)
                QTest::newRow(qPrintable(name + "_" + look))
                    << QStringLiteral(":/buttons/%1_%2.png").arg(name, look) << QSize(32, 32) << false;
        QTest::newRow("hand") << ":/cursors/hand.png" << QSize(32, 32) << true;
        QTest::newRow("star24") << ":/icons/star24.png" << QSize(24, 24) << true;
        QTest::newRow("star32") << ":/icons/star32.png" << QSize(32, 32) << true;
        QTest::newRow("star48") << ":/icons/star48.png" << QSize(48, 48) << true;
        QTest::newRow("star64") << ":/icons/star64.png" << QSize(64, 64) << true;
        QTest::newRow("star_grey") << ":/icons/star_grey.png" << QSize(32, 32) << true;
        QTest::newRow("star_grey64") << ":/icons/star_grey64.png" << QSize(64, 64) << true;
        QTest::newRow("goldfish") << ":/icons/goldfish.png" << QSize(32, 32) << true;
        QTest::newRow("goldfish64") << ":/icons/goldfish64.png" << QSize(64, 64) << true;
        QTest::newRow("velmora") << ":/icons/velmora.png" << QSize(256, 256) << true;
    }

    void everyPictureLoadsWithItsSize()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, alpha);
        // Loads straight from the Qt resource system; a missing resource gives a null image, which
        // the check below reports by path.
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
        QCOMPARE(image.hasAlphaChannel(), alpha);
        // Only the top-left pixel is checked for full transparency.
        if (alpha) // an icon's corners show whatever lies behind it
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    // Every picture comes at 1x and at 2x, and the 2x one is the same drawing:
    // scaled down it matches the 1x one closely, much more closely than the
    // 1x picture next to it in the list (another drawing of the same kind).
    void everyPictureHasItsTwinAtTwiceThePixels_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("other");
        // Only the pictures from windowPictures() are covered here. The tray icons have their own
        // size pairs, checked in trayIconsAtTwiceTheSizeAreTheSameDrawing.
        const QStringList paths = windowPictures();
        for (int i = 0; i < paths.size(); ++i)
            QTest::newRow(qPrintable(paths[i])) << paths[i] << paths[(i + 1) % paths.size()];
    }

    void everyPictureHasItsTwinAtTwiceThePixels()
    {
        QFETCH(QString, path);
        QFETCH(QString, other);
        const QImage single(path);
        const QImage twice(twinOf(path));
        QVERIFY2(!single.isNull() && !twice.isNull(), qPrintable(path));
        QCOMPARE(twice.size(), single.size() * 2);
        QCOMPARE(twice.hasAlphaChannel(), single.hasAlphaChannel());
        // A smooth downscale ignoring aspect ratio brings the 2x picture to the 1x size, so the
        // two can be compared pixel by pixel.
        const QImage down = twice.scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double same = meanDifference(single, down);
        // The mean per-channel difference must stay under 6 on the 0 to 255 scale.
        QVERIFY2(same < 6, qPrintable(QStringLiteral("mean difference %1").arg(same)));
        // The neighbour is loaded at its own size and scaled to this picture's size, so it can be
        // compared even when its dimensions differ.
        const QImage another = QImage(other).scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double different = meanDifference(another, down);
        // The drawing must be more than three times as far from its neighbour as from its own 1x
        // picture. For example, a difference of 2.0 demands more than 6.0 against the neighbour.
        QVERIFY2(different > same * 3,
                 qPrintable(QStringLiteral("%1 against another drawing's %2").arg(same).arg(different)));
        // and it is not the 1x picture blown up: it has detail of its own
        const QImage blownUp = single.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Both sides are converted to one format so that equality depends only on the pixels, not
        // on how each file happened to be stored.
        QVERIFY2(twice.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                     != blownUp.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 qPrintable(path));
    }

    void backgroundIsACardOnPureBlack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("scale");
        // Two rows per background, 1x and 2x: 22 rows in all.
        for (const QString& name : kBackgrounds)
            for (int scale : {1, 2})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x").arg(name).arg(scale))) << name << scale;
    }

    void backgroundIsACardOnPureBlack()
    {
        QFETCH(QString, name);
        QFETCH(int, scale);
        // A scale of 2 selects the "@2x" file.
        const QImage image = background(name, scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale));
        QCOMPARE(image.size(), QSize(250, 350) * scale);
        // The rounded corners of the 241 x 344 window and the unseen strips beyond it.
        for (const QPoint& p : {QPoint(0, 0), QPoint(240, 0), QPoint(0, 343), QPoint(240, 343), QPoint(1, 1),
                                QPoint(239, 342), QPoint(245, 100), QPoint(100, 347)})
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const QPoint q = p * scale + QPoint(dx, dy);
                    QVERIFY2(pureBlack(image.pixel(q)), qPrintable(QStringLiteral("(%1, %2)").arg(q.x()).arg(q.y())));
                }
        // Anywhere on the card away from its rounded corners, a pure black pixel
        // would be a hole in the window.
        for (const QRect& body : {QRect(0, 14, 241, 316), QRect(14, 0, 213, 344)}) {
            // Maps 1x coordinates to the file's pixels; at 2x, QRect(0, 14, 241, 316) becomes
            // QRect(0, 28, 482, 632).
            const QRect pixels(body.topLeft() * scale, body.size() * scale);
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x)
                    QVERIFY2(!pureBlack(image.pixel(x, y)),
                             qPrintable(QStringLiteral("hole at (%1, %2)").arg(x).arg(y)));
        }
    }

    void labelsSitOnLightPanelAndDarkBand_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<bool>("light");
        for (const QString& name : kBackgrounds) {
            // On the nowruz background the speaker box sits lower (95 instead of 88) and the
            // contributor box higher (201 instead of 208).
            const bool nowruz = name == QLatin1String("nowruz");
            // Captures name by reference and adds a row named like "spring0 speaker".
            const auto row = [&](const char* label, QRect box, bool light) {
                QTest::newRow(qPrintable(name + " " + label)) << name << box << light;
            };
            // Boxes are in 1x pixels. The date is the only label expected on a dark band; every
            // other label needs a light ground.
            row("speaker", QRect(32, nowruz ? 95 : 88, 169, 17), true);
            row("saying", QRect(32, 112, 185, 73), true);
            row("contributor", QRect(40, nowruz ? 201 : 208, 169, 17), true);
            row("date", QRect(16, 261, 225, 17), false);
            row("countdown", QRect(16, 320, 25, 17), true);
        }
    }

    void labelsSitOnLightPanelAndDarkBand()
    {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        QFETCH(bool, light);
        // Only the 1x background is measured.
        const QImage image = background(name);
        if (light) {
            // Dark text needs a light ground, nearly everywhere in the box.
            const Luminance l = measure(image, box, [](int level) { return level >= 190; });
            QVERIFY2(l.mean >= 220, qPrintable(QString::number(l.mean)));
            QVERIFY2(l.share >= 0.97, qPrintable(QString::number(l.share)));
        } else {
            // White text needs a dark band; the gold rosettes at its ends are allowed.
            const Luminance l = measure(image, box, [](int level) { return level <= 110; });
            QVERIFY2(l.mean <= 90, qPrintable(QString::number(l.mean)));
            QVERIFY2(l.share >= 0.85, qPrintable(QString::number(l.share)));
        }
    }

    void buttonsBlendIntoTheBoxOfEveryBackground_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("1x") << 1;
        QTest::newRow("2x") << 2;
    }

    void buttonsBlendIntoTheBoxOfEveryBackground()
    {
        // The box behind the buttons is one flat colour, the same on every
        // background, and every look of every button has it at its corners.
        QFETCH(int, scale);
        // Empty at 1x and "@2x" at 2x; used for both the backgrounds and the buttons.
        const QString at = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        // The reference colour is the default background's 1x pixel at the first button's
        // top-left. Every background, at each scale, must stay within 1 per channel of it over all
        // four 32 x 32 button areas.
        const QRgb box = background(QStringLiteral("default")).pixel(kButtonLeft[0], kButtonTop);
        for (const QString& name : kBackgrounds) {
            const QImage image = background(name, at);
            // Each 1x button area is scaled; at 2x, the first button covers x 82 to 145 and y 592
            // to 655.
            for (int left : kButtonLeft)
                for (int y = kButtonTop * scale; y < (kButtonTop + 32) * scale; ++y)
                    for (int x = left * scale; x < (left + 32) * scale; ++x)
                        QVERIFY2(distance(image.pixel(x, y), box) <= 1,
                                 qPrintable(QStringLiteral("%1 at (%2, %3)").arg(name).arg(x).arg(y)));
        }
        // Index of the last pixel: 31 at 1x, 63 at 2x.
        const int last = 32 * scale - 1;
        for (const QString& name : kButtons)
            for (const QString& look : kLooks) {
                const QImage image = button(name, look, at);
                QCOMPARE(image.size(), QSize(32, 32) * scale);
                for (const QPoint& p : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
                    QVERIFY2(distance(image.pixel(p), box) <= 2, qPrintable(name + "_" + look + at));
            }
    }

    void highlightedIsBrighterAndPressedDarker_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : kButtons)
            QTest::newRow(qPrintable(name)) << name;
    }

    void highlightedIsBrighterAndPressedDarker()
    {
        QFETCH(QString, name);
        const QRect all(0, 0, 32, 32);
        // Accepts every pixel, so only the mean of measure() is used here.
        const auto any = [](int) { return true; };
        const double normal = measure(button(name, "norm"), all, any).mean;
        // The highlighted look's mean grey must exceed the normal one's by more than 3, and the
        // pressed look's must fall more than 3 below it.
        QVERIFY(measure(button(name, "hl"), all, any).mean > normal + 3);
        QVERIFY(measure(button(name, "press"), all, any).mean < normal - 3);
        // Each look shows a drawing, not just the box.
        const QRgb box = button(name, "norm").pixel(0, 0);
        // The whole normal button must average more than 10 grey levels darker than its box
        // colour, so it shows a drawing rather than only the box.
        QVERIFY(normal < qGray(box) - 10);
    }

    void handCursorPointsWithItsFingertip()
    {
        // Not data-driven: both scales are checked in one run, loading the "@2x" file for scale 2.
        for (int scale : {1, 2}) {
            const QImage hand(scale == 1 ? QStringLiteral(":/cursors/hand.png")
                                         : QStringLiteral(":/cursors/hand@2x.png"));
            QCOMPARE(hand.size(), QSize(32, 32) * scale);
            // The hot spot (12, 5) is on the fingertip, the topmost part of the hand.
            QVERIFY(qAlpha(hand.pixel(12 * scale, 5 * scale)) == 255);
            // The top 4 rows (8 at 2x) must be nearly transparent, with alpha under 64, so nothing
            // of the hand lies above the fingertip.
            for (int y = 0; y < 4 * scale; ++y)
                for (int x = 0; x < 32 * scale; ++x)
                    QVERIFY2(qAlpha(hand.pixel(x, y)) < 64, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }

    // A tray icon's 2x picture, scaled down, is its 1x picture: the same drawing.
    void trayIconsAtTwiceTheSizeAreTheSameDrawing_data()
    {
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("twice");
        QTest::newRow("star") << ":/icons/star32.png"
                              << ":/icons/star64.png";
        QTest::newRow("grey star") << ":/icons/star_grey.png"
                                   << ":/icons/star_grey64.png";
        QTest::newRow("goldfish") << ":/icons/goldfish.png"
                                  << ":/icons/goldfish64.png";
    }
    void trayIconsAtTwiceTheSizeAreTheSameDrawing()
    {
        // Compared premultiplied: what a fully transparent pixel holds does not show.
        QFETCH(QString, single);
        QFETCH(QString, twice);
        const QImage small = QImage(single).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The 64 x 64 file is smoothly scaled down to 32 x 32 before premultiplying, so it can be
        // compared pixel by pixel with the 32 x 32 one.
        const QImage large = QImage(twice)
                                 .scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Both loops below index each image with small's dimensions, so the sizes must match.
        QCOMPARE(large.size(), small.size());
        qint64 difference = 0;
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x) {
                const QRgb a = small.pixel(x, y), b = large.pixel(x, y);
                difference += qAbs(qAlpha(a) - qAlpha(b)) + qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b))
                              + qAbs(qBlue(a) - qBlue(b));
            }
        const double mean = double(difference) / (4.0 * small.width() * small.height());
        // The allowed mean difference here is 8, looser than the 6 used for window pictures.
        QVERIFY2(mean < 8, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
        // and not the same drawing as another icon
        const QImage other =
            QImage(single == QStringLiteral(":/icons/goldfish.png") ? QStringLiteral(":/icons/star32.png")
                                                                    : QStringLiteral(":/icons/goldfish.png"))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        qint64 otherDifference = 0;
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x) {
                const QRgb a = other.pixel(x, y), b = large.pixel(x, y);
                otherDifference += qAbs(qAlpha(a) - qAlpha(b)) + qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b))
                                   + qAbs(qBlue(a) - qBlue(b));
            }
        // As in the window-picture test, the other icon must differ more than three times as much.
        QVERIFY(double(otherDifference) / (4.0 * small.width() * small.height()) > mean * 3);
    }

    void trayStarsAreGoldenAndTheSwitchedOffOneGrey()
    {
        // Each star and velmora must be opaque at its centre, with red exceeding blue by more than
        // 80.
        for (const char* path : {":/icons/star24.png", ":/icons/star32.png", ":/icons/star48.png", ":/icons/star64.png",
                                 ":/icons/velmora.png"}) {
            const QImage star(QString::fromLatin1(path));
            // Integer halves pick the centre pixel; for the 24 x 24 star that is (12, 12).
            const QRgb centre = star.pixel(star.width() / 2, star.height() / 2);
            QVERIFY2(qAlpha(centre) == 255 && qRed(centre) > qBlue(centre) + 80, path);
        }
        const QImage grey(QStringLiteral(":/icons/star_grey.png"));
        int opaque = 0;
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x) {
                const QRgb p = grey.pixel(x, y);
                // Every pixel, transparent or not, must have equal red, green and blue.
                QVERIFY(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
                opaque += qAlpha(p) == 255 ? 1 : 0;
            }
        // The star icon is 32 x 32, i.e. 1024 pixels, so more than 200 fully opaque pixels means a
        // real shape is drawn.
        QVERIFY(opaque > 200); // the star, not an empty square
    }
};

QTEST_GUILESS_MAIN(ArtTest)
#include "tst_art.moc"
