// The language setup guide: stepping through its four pictures, the window
// fitted to each, and the start-at-log-in box.
#include "langguide/frmInstallFarsiLang.h"
#include "platform/AutoStart.h"
#include "support/StandIns.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

const QString kProgram = QStringLiteral("/opt/velmora/velmora");

// The autostart entries go to a folder of the test's own.
class ConfigFolder {
public:
    ConfigFolder() : previous_(qgetenv("XDG_CONFIG_HOME")) { qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit()); }
    ~ConfigFolder() { qputenv("XDG_CONFIG_HOME", previous_); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

QString Registered() { return platform::GetAutoStart(QStringLiteral("velmora")); }

// Whether the caption drawn on the button starts, at its left, with one tip
// (as "<" does) rather than with two ends (as ">" does).
bool CaptionPointsLeft(QWidget* button)
{
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inside = image.rect().adjusted(6, 6, -6, -6);
    auto ink = [&](int x, int y) { return qGray(image.pixel(x, y)) < 96; };
    int left = inside.right() + 1, top = inside.bottom() + 1, bottom = inside.top() - 1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (ink(x, y)) {
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    int tipTop = inside.bottom() + 1, tipBottom = inside.top() - 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= left + 1; ++x)
            if (ink(x, y)) {
                tipTop = std::min(tipTop, y);
                tipBottom = std::max(tipBottom, y);
            }
    return bottom > top && (tipBottom - tipTop) * 2 < bottom - top;
}

} // namespace

class LangGuideTest : public QObject {
    Q_OBJECT

private slots:
    void theStepPicturesAreBuiltIn()
    {
        ConfigFolder config;
        frmInstallFarsiLang guide(kProgram);
        for (const QPixmap& step : guide.Steps) {
            QVERIFY(!step.isNull());
            QVERIFY(step.width() >= 300 && step.height() >= 200);
        }
    }

    void loadShowsStepOne()
    {
        ConfigFolder config;
        frmInstallFarsiLang guide(kProgram);
        QCOMPARE(guide.windowTitle(), QStringLiteral("Install Farsi Language"));
        QCOMPARE(guide.CurrentStep(), 0);
        QCOMPARE(guide.lblSteps->text(), QStringLiteral("Step 1"));
        QCOMPARE(guide.imgStep->pixmap().cacheKey(), guide.Steps[0].cacheKey());
        QCOMPARE(guide.imgStep->pos(), QPoint(8, 56)); // 120 and 840 twips at 96 dpi
        QCOMPARE(guide.cmdPre->text(), QStringLiteral("<<"));
        QCOMPARE(guide.cmdNext->text(), QStringLiteral(">>"));
        QCOMPARE(guide.chkAutomatic->text(), QStringLiteral("Auto Start"));
        QVERIFY(guide.isModal());
    }

    // The program runs right to left; the guide's row reads left to right.
    void theButtonsPointTheirWay()
    {
        ConfigFolder config;
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        frmInstallFarsiLang guide(kProgram);
        const bool preLeft = CaptionPointsLeft(guide.cmdPre);
        const bool nextLeft = CaptionPointsLeft(guide.cmdNext);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(guide.cmdPre->x() < guide.cmdNext->x());
        QVERIFY(guide.cmdNext->x() < guide.chkAutomatic->x());
        QVERIFY2(preLeft, "<< shows as >>");
        QVERIFY2(!nextLeft, ">> shows as <<");
    }

    // Each press, in order, and the step shown after it.
    void stepsWrapAround_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("forward through all and round") << ">>>>>>>>" << QList<int>{2, 3, 4, 1};
        QTest::newRow("back from the first") << "<<<<<<<<" << QList<int>{4, 3, 2, 1};
        QTest::newRow("to and fro") << ">><<<<>>" << QList<int>{2, 1, 4, 1};
    }
    void stepsWrapAround()
    {
        QFETCH(QString, presses);
        QFETCH(QList<int>, steps);
        ConfigFolder config;
        frmInstallFarsiLang guide(kProgram);
        for (int i = 0; i < steps.size(); ++i) {
            QPushButton* button = presses.mid(2 * i, 2) == QLatin1String(">>") ? guide.cmdNext : guide.cmdPre;
            QTest::mouseClick(button, Qt::LeftButton);
            const int shown = steps[i];
            QCOMPARE(guide.CurrentStep(), shown - 1);
            QCOMPARE(guide.lblSteps->text(), QStringLiteral("Step %1").arg(shown));
            QCOMPARE(guide.imgStep->pixmap().cacheKey(), guide.Steps[shown - 1].cacheKey());
        }
    }

    // The outer size after a step change: the picture, 315 twips wider and
    // 1410 twips taller, at the screen's dpi.
    void windowFitsThePicture_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QSize>("extra");
        QTest::newRow("96 dpi") << 96.0 << QSize(21, 94);
        QTest::newRow("120 dpi") << 120.0 << QSize(26, 118); // 26.25 and 117.5 pixels
        QTest::newRow("144 dpi") << 144.0 << QSize(32, 141); // 31.5 and 141 pixels
    }
    void windowFitsThePicture()
    {
        QFETCH(double, dpi);
        QFETCH(QSize, extra);
        ConfigFolder config;
        testing::FixedScreen screen;
        screen.dpi = dpi;
        platform::ScopedSeam<platform::ScreenInfo> seam(platform::screenSeam(), screen);
        frmInstallFarsiLang guide(kProgram);
        guide.show();
        for (int step = 2; step <= 5; ++step) {
            guide.cmdNext_Click();
            const QSize picture = guide.Steps[(step - 1) % 4].size();
            QCOMPARE(guide.imgStep->size(), picture);
            QCOMPARE(guide.frameGeometry().size(), picture + extra);
            // The whole picture stays inside.
            QVERIFY(guide.rect().contains(guide.imgStep->geometry()));
        }
        guide.cmdPre_Click();
        QCOMPARE(guide.frameGeometry().size(), guide.Steps[3].size() + extra);
    }

    void anExistingRegistrationIsWrittenAgainWithTheCurrentPath()
    {
        ConfigFolder config;
        platform::SetAutoStart(QStringLiteral("velmora"), QStringLiteral("/old/place/velmora"));
        frmInstallFarsiLang guide(kProgram);
        QVERIFY(guide.chkAutomatic->isChecked());
        QCOMPARE(Registered(), kProgram);
    }

    void withoutRegistrationTheBoxIsClearAndNothingIsWritten()
    {
        ConfigFolder config;
        frmInstallFarsiLang guide(kProgram);
        QVERIFY(!guide.chkAutomatic->isChecked());
        QVERIFY(Registered().isEmpty());
        QVERIFY(!QFileInfo::exists(platform::AutoStartEntryPath(QStringLiteral("velmora"))));
    }

    void theBoxRegistersAndUnregisters()
    {
        ConfigFolder config;
        frmInstallFarsiLang guide(QStringLiteral("/opt/velmora/velmora.bin"));
        guide.show();
        QTest::mouseClick(guide.chkAutomatic, Qt::LeftButton);
        QVERIFY(guide.chkAutomatic->isChecked());
        // Registered under the program's name without its extension.
        QCOMPARE(Registered(), QStringLiteral("/opt/velmora/velmora.bin"));
        QTest::mouseClick(guide.chkAutomatic, Qt::LeftButton);
        QVERIFY(!guide.chkAutomatic->isChecked());
        QVERIFY(Registered().isEmpty());
        QVERIFY(!QFileInfo::exists(platform::AutoStartEntryPath(QStringLiteral("velmora"))));
        QTest::mouseClick(guide.chkAutomatic, Qt::LeftButton);
        QCOMPARE(Registered(), QStringLiteral("/opt/velmora/velmora.bin"));
    }
};

QTEST_MAIN(LangGuideTest)
#include "tst_langguide.moc"
