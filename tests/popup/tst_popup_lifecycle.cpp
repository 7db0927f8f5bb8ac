#include "PopupFixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace popuptest;

// At 96 dpi on a 1024 x 738 work area the pop-up rests 7 px inside the right
// edge and on the bottom edge; a slide step of 20 twips is one pixel once the
// height is read back.
constexpr int RestLeft = 776;
constexpr int RestTop = 738 - 344;

class PopupLifeCycleTest : public QObject {
    Q_OBJECT

    // Counts the countdown down to its end; the texts it showed on the way.
    static QStringList CountDown(frmVelmora& popup)
    {
        QStringList shown;
        for (int guard = 0; popup.Timer_Wait->isActive() && guard < 100; ++guard) {
            popup.Timer_Wait_Timer();
            shown << popup.lblWait->text();
        }
        return shown;
    }

    static void SlideOut(frmVelmora& popup)
    {
        for (int guard = 0; popup.IsLoaded() && guard < 10000; ++guard)
            popup.Timer_down_Timer();
    }

private slots:
    void initTestCase() { QVERIFY(platform::LoadBundledFonts()); }

    void slideInGrowsUpwardTickByTick_data()
    {
        QTest::addColumn<int>("timeShow");
        QTest::addColumn<bool>("counts");
        QTest::newRow("stays until closed") << 0 << false;
        QTest::newRow("five seconds") << 5 << true;
    }
    void slideInGrowsUpwardTickByTick()
    {
        QFETCH(int, timeShow);
        QFETCH(bool, counts);
        Stage stage;
        stage.state.settings.TimeShow = qint16(timeShow);
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        // Each tick grows the window by one pixel from its top, the top taken
        // from the height before the step: the lower edge one pixel below the
        // work area's bottom while it grows.
        for (int tick = 1; tick < 343; ++tick) {
            QVERIFY(popup.Timer_up->isActive());
            QVERIFY(!popup.Timer_Wait->isActive());
            popup.Timer_up_Timer();
            QCOMPARE(Box(&popup), QRect(RestLeft, 738 - tick, 241, tick + 1));
        }
        // The last step comes to rest on the work area's bottom.
        popup.Timer_up_Timer();
        QCOMPARE(Box(&popup), QRect(RestLeft, RestTop, 241, 344));
        QVERIFY(!popup.Timer_up->isActive());
        QCOMPARE(popup.Timer_Wait->isActive(), counts);
        QCOMPARE(popup.Timer_Wait->interval(), 1000);
        QVERIFY(!popup.Timer_down->isActive());
        QVERIFY(stage.state.PopupShowing);
    }

    void countdownEndsInTheSlideOut_data()
    {
        QTest::addColumn<int>("timeShow");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("one second") << 1 << QStringList{""};
        QTest::newRow("three seconds") << 3 << QStringList{"2", "1", ""};
    }
    void countdownEndsInTheSlideOut()
    {
        QFETCH(int, timeShow);
        QFETCH(QStringList, shown);
        Stage stage;
        stage.state.settings.TimeShow = qint16(timeShow);
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        SlideIn(popup);
        QCOMPARE(popup.lblWait->text(), QString::number(timeShow));
        // "0" starts the slide-out and gives way to the empty text at once.
        QCOMPARE(CountDown(popup), shown);
        QVERIFY(!popup.Timer_Wait->isActive());
        QVERIFY(popup.Timer_down->isActive());
        QCOMPARE(popup.Timer_down->interval(), 15);
        QVERIFY(popup.IsLoaded());
    }

    void countdownOfZeroWrittenFromOutsideStartsTheSlideOut()
    {
        Stage stage;
        stage.state.settings.TimeShow = 30;
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        SlideIn(popup);
        popup.lblWait->setText(QStringLiteral("0"));
        popup.lblWait_Change();
        QVERIFY(popup.Timer_down->isActive());
        QVERIFY(!popup.Timer_Wait->isActive());
        QCOMPARE(popup.lblWait->text(), QString());
    }

    void withoutCountdownThePopupStays()
    {
        Stage stage;
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        SlideIn(popup);
        QVERIFY(!popup.Timer_Wait->isActive());
        QVERIFY(!popup.Timer_down->isActive());
        QCOMPARE(popup.lblWait->text(), QString());
    }

    void slideOutShrinksDownwardToTheUnload()
    {
        Stage stage;
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        SlideIn(popup);
        QCOMPARE(Box(&popup), QRect(RestLeft, RestTop, 241, 344));
        popup.SlideAway();
        // The lower edge one pixel (20 twips) above the work area's bottom.
        for (int tick = 1; tick <= 343; ++tick) {
            QVERIFY(popup.IsLoaded());
            popup.Timer_down_Timer();
            QCOMPARE(Box(&popup), QRect(RestLeft, 393 + tick, 241, 344 - tick));
        }
        QVERIFY(!popup.IsLoaded());
        QVERIFY(!popup.Timer_down->isActive());
        QVERIFY(!stage.state.PopupShowing);
    }

    // Dragged by the user, then closed: down to the resting place first, then
    // shrinking where it stands.
    void draggedPopupSlidesBackBeforeShrinking_data()
    {
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<int>("movesDown");
        QTest::newRow("100 px up, 50 px left") << QPoint(-50, -100) << 100;
        QTest::newRow("one pixel up") << QPoint(0, -1) << 1;
        QTest::newRow("sideways only") << QPoint(-50, 0) << 0;
        QTest::newRow("below its resting place") << QPoint(0, 30) << 0;
    }
    void draggedPopupSlidesBackBeforeShrinking()
    {
        QFETCH(QPoint, drag);
        QFETCH(int, movesDown);
        Stage stage;
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        SlideIn(popup);
        const QPoint grip(120, 40); // the title band: background, no label
        SendMouse(&popup, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        SendMouse(&popup, QEvent::MouseMove, grip + drag, Qt::NoButton, Qt::LeftButton);
        SendMouse(&popup, QEvent::MouseButtonRelease, grip + drag, Qt::LeftButton, Qt::NoButton);
        QVERIFY(popup.MovedByUser);
        const QPoint dragged(RestLeft + drag.x(), RestTop + drag.y());
        QCOMPARE(Box(&popup), QRect(dragged, QSize(241, 344)));

        popup.pic_down_MouseDown(Qt::LeftButton);
        for (int tick = 1; tick <= movesDown; ++tick) {
            popup.Timer_down_Timer();
            QCOMPARE(Box(&popup), QRect(dragged.x(), dragged.y() + tick, 241, 344));
            QVERIFY(popup.MovedByUser);
        }
        for (int tick = 1; tick <= 343; ++tick) {
            popup.Timer_down_Timer();
            QCOMPARE(Box(&popup), QRect(dragged.x(), 393 + tick, 241, 344 - tick));
            QVERIFY(!popup.MovedByUser);
        }
        QVERIFY(!popup.IsLoaded());
    }

    void unloadRestartsTheCountdownOnlyForANewSaying_data()
    {
        QTest::addColumn<bool>("newSaying");
        QTest::newRow("closed") << false;
        QTest::newRow("new saying asked for") << true;
    }
    void unloadRestartsTheCountdownOnlyForANewSaying()
    {
        QFETCH(bool, newSaying);
        Stage stage;
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        SlideIn(popup);
        QStringList order;
        connect(&popup, &frmVelmora::restartCountdown, this, [&] {
            order << QStringLiteral("restart");
            QVERIFY(!stage.state.NewSayingRequested); // cleared first
            QVERIFY(stage.state.PopupShowing);        // cleared after
        });
        stage.state.NewSayingRequested = newSaying;
        popup.SlideAway();
        SlideOut(popup);
        QCOMPARE(order, newSaying ? QStringList{QStringLiteral("restart")} : QStringList{});
        QVERIFY(!stage.state.NewSayingRequested);
        QVERIFY(!stage.state.PopupShowing);
        QVERIFY(popup.isHidden());
    }

    void closeDuringTheSlideInTurnsIntoTheSlideOut()
    {
        Stage stage;
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        for (int tick = 0; tick < 40; ++tick)
            popup.Timer_up_Timer();
        QCOMPARE(popup.height(), 41);
        popup.pic_down_MouseDown(Qt::LeftButton);
        QVERIFY(!popup.Timer_up->isActive());
        QVERIFY(popup.Timer_down->isActive());
        // Shrinks from the height reached, and never grows again.
        int last = popup.height();
        while (popup.IsLoaded()) {
            popup.Timer_down_Timer();
            QVERIFY(popup.height() < last || !popup.IsLoaded());
            last = popup.height();
        }
        QVERIFY(!stage.state.PopupShowing);
    }

    void countdownRunsBesideAnEarlySlideOutAndEndsWithTheUnload()
    {
        Stage stage;
        stage.state.settings.TimeShow = 30;
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        SlideIn(popup);
        popup.Timer_Wait_Timer();
        popup.pic_down_MouseDown(Qt::LeftButton);
        QVERIFY(popup.Timer_Wait->isActive());
        popup.Timer_Wait_Timer();
        QCOMPARE(popup.lblWait->text(), QStringLiteral("28"));
        SlideOut(popup);
        // The countdown ends with its pop-up and never ticks into the next one.
        QVERIFY(!popup.Timer_Wait->isActive());
        stage.state.settings.TimeShow = 0;
        popup.Load();
        QCOMPARE(popup.lblWait->text(), QString());
        QVERIFY(!popup.Timer_Wait->isActive());
    }

    void aNewLoadStartsFresh()
    {
        Stage stage;
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        SlideIn(popup);
        popup.MovedByUser = true;
        popup.pic_new_MouseDown(Qt::LeftButton);
        SlideOut(popup);
        stage.state.CurrentSaying.Speaker = QStringLiteral(u"حافظ");
        popup.Load();
        QVERIFY(popup.IsLoaded());
        QVERIFY(!popup.MovedByUser);
        QCOMPARE(popup.pic_new->CurrentLook(), SkinnedButton::Look::Normal);
        QCOMPARE(popup.lblTalk->text(), QStringLiteral(u"حافظ:"));
        QCOMPARE(Box(&popup), QRect(RestLeft, 737, 241, 1));
        QVERIFY(popup.Timer_up->isActive());
        QVERIFY(!popup.Timer_down->isActive());
        QVERIFY(stage.state.PopupShowing);
    }

    void closedFromOutsideItUnloads()
    {
        Stage stage;
        frmVelmora popup(ProgramFolder, stage.state);
        QSignalSpy restart(&popup, &frmVelmora::restartCountdown);
        popup.Load();
        SlideIn(popup);
        stage.state.NewSayingRequested = true;
        QVERIFY(popup.close());
        QVERIFY(!popup.IsLoaded());
        QVERIFY(!stage.state.PopupShowing);
        QCOMPARE(restart.count(), 1);
        QVERIFY(!popup.Timer_up->isActive() && !popup.Timer_Wait->isActive() && !popup.Timer_down->isActive());
    }
};

QTEST_MAIN(PopupLifeCycleTest)
#include "tst_popup_lifecycle.moc"
