#include "PopupFixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace popuptest;
using Look = SkinnedButton::Look;

class PopupButtonsTest : public QObject {
    Q_OBJECT

    static QList<SkinnedButton*> Buttons(frmVelmora& p) { return {p.pic_down, p.pic_new, p.pic_about, p.pic_setting}; }
    static QList<Look> Looks(frmVelmora& p)
    {
        QList<Look> looks;
        for (SkinnedButton* b : Buttons(p))
            looks << b->CurrentLook();
        return looks;
    }
    static const inline QList<Look> AllNormal{Look::Normal, Look::Normal, Look::Normal, Look::Normal};
    static const inline QString Click = ProgramFolder + QStringLiteral("/Sounds/click");

private slots:
    void initTestCase() { QVERIFY(platform::LoadBundledFonts()); }

    void buttonsSitOnTheBottomBoxWithTheirTips()
    {
        Stage stage;
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        const QList<std::pair<QString, QString>> expected = {
            {QStringLiteral("pic_down"), QStringLiteral(u"بستن")},
            {QStringLiteral("pic_new"), QStringLiteral(u"جدید")},
            {QStringLiteral("pic_about"), QStringLiteral(u"درباره برنامه")},
            {QStringLiteral("pic_setting"), QStringLiteral(u"تنظیمات")},
        };
        const int lefts[] = {41, 88, 136, 184};
        for (int i = 0; i < 4; ++i) {
            auto* button = popup.findChild<SkinnedButton*>(expected[i].first);
            QVERIFY(button);
            QCOMPARE(button->geometry(), QRect(lefts[i], 296, 32, 32));
            QCOMPARE(button->toolTip(), expected[i].second);
            if (PicturesPresent()) {
                QCOMPARE(button->cursor().hotSpot(), QPoint(12, 5));
                QCOMPARE(button->cursor().pixmap().size(), QSize(32, 32));
            }
        }
        QVERIFY(popup.testAttribute(Qt::WA_AlwaysShowToolTips)); // the pop-up is never active
    }

    // Hover highlights when no mouse button is held, a left press shows the
    // pressed look and clicks, the background puts every look back.
    void threeLooks()
    {
        Stage stage;
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        SlideIn(popup);
        for (int i = 0; i < 4; ++i) {
            SkinnedButton* button = Buttons(popup)[i];
            MoveOver(button, Qt::LeftButton);
            QCOMPARE(button->CurrentLook(), Look::Normal);
            MoveOver(button);
            QCOMPARE(button->CurrentLook(), Look::Hover);
            if (button != popup.pic_down && button != popup.pic_new) { // those two send the pop-up away
                PressOn(button, Qt::LeftButton);
                QCOMPARE(button->CurrentLook(), Look::Pressed);
                SendMouse(button, QEvent::MouseButtonRelease, button->rect().center(), Qt::LeftButton, Qt::NoButton);
                QCOMPARE(button->CurrentLook(), Look::Pressed); // no release handling
            }
        }
        QCOMPARE(Looks(popup), (QList<Look>{Look::Hover, Look::Hover, Look::Pressed, Look::Pressed}));
        // Over a label: nothing changes.
        MoveOver(popup.lblVelmora);
        MoveOver(popup.lblWait);
        QCOMPARE(Looks(popup), (QList<Look>{Look::Hover, Look::Hover, Look::Pressed, Look::Pressed}));
        // Over the background, held button or not: all normal.
        SendMouse(&popup, QEvent::MouseMove, QPoint(120, 40), Qt::NoButton, Qt::RightButton);
        QCOMPARE(Looks(popup), AllNormal);
        QCOMPARE(stage.sound.played, (QStringList{Click, Click}));
    }

    void onlyTheLeftButtonPresses_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("mouseButton");
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("button %d, right", i) << i << int(Qt::RightButton);
            QTest::addRow("button %d, middle", i) << i << int(Qt::MiddleButton);
        }
    }
    void onlyTheLeftButtonPresses()
    {
        QFETCH(int, index);
        QFETCH(int, mouseButton);
        Stage stage;
        frmVelmora popup(ProgramFolder, stage.state);
        QSignalSpy about(&popup, &frmVelmora::aboutRequested);
        QSignalSpy settings(&popup, &frmVelmora::settingsRequested);
        QSignalSpy tray(&popup, &frmVelmora::trayItemsEnabled);
        popup.Load();
        SlideIn(popup);
        stage.sound.played.clear();
        tray.clear();
        PressOn(Buttons(popup)[index], Qt::MouseButton(mouseButton));
        QCOMPARE(Looks(popup), AllNormal);
        QVERIFY(stage.sound.played.isEmpty());
        QVERIFY(!popup.Timer_down->isActive());
        QVERIFY(!stage.state.NewSayingRequested);
        QCOMPARE(about.count() + settings.count() + tray.count(), 0);
    }

    void newSendsThePopupAwayAndAsksForTheNextSaying()
    {
        Stage stage;
        frmVelmora popup(ProgramFolder, stage.state);
        QSignalSpy tray(&popup, &frmVelmora::trayItemsEnabled);
        QSignalSpy restart(&popup, &frmVelmora::restartCountdown);
        popup.Load();
        for (int tick = 0; tick < 100; ++tick)
            popup.Timer_up_Timer(); // still sliding in
        PressOn(popup.pic_new, Qt::LeftButton);
        QCOMPARE(popup.pic_new->CurrentLook(), Look::Pressed);
        QVERIFY(!popup.Timer_up->isActive());
        QVERIFY(popup.Timer_down->isActive());
        QVERIFY(stage.state.NewSayingRequested);
        QCOMPARE(tray.count(), 2);
        QCOMPARE(tray.at(1).at(0).toBool(), false);
        // Pressing again only clicks.
        PressOn(popup.pic_new, Qt::LeftButton);
        QCOMPARE(stage.sound.played.count(Click), 2);
        QVERIFY(popup.Timer_down->isActive() && !popup.Timer_up->isActive());
        while (popup.IsLoaded())
            popup.Timer_down_Timer();
        QCOMPARE(restart.count(), 1);
        QVERIFY(!stage.state.NewSayingRequested);
    }

    void aboutAndSettingsOpenTheirWindowsAndThePopupCarriesOn()
    {
        Stage stage;
        stage.state.settings.TimeShow = 10;
        frmVelmora popup(ProgramFolder, stage.state);
        QSignalSpy about(&popup, &frmVelmora::aboutRequested);
        QSignalSpy settings(&popup, &frmVelmora::settingsRequested);
        popup.Load();
        SlideIn(popup);
        PressOn(popup.pic_about, Qt::LeftButton);
        PressOn(popup.pic_setting, Qt::LeftButton);
        QCOMPARE(about.count(), 1);
        QCOMPARE(settings.count(), 1);
        QVERIFY(popup.Timer_Wait->isActive());
        QVERIFY(!popup.Timer_down->isActive());
        QCOMPARE(stage.sound.played, (QStringList{Click, Click}));
    }

    // The background drags only between the slides, with the left button.
    void draggingOnlyBetweenTheSlides()
    {
        Stage stage;
        stage.state.settings.TimeShow = 10;
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        const QPoint grip(120, 20);
        auto drag = [&](Qt::MouseButton button) {
            const QPoint before = popup.pos();
            SendMouse(&popup, QEvent::MouseButtonPress, grip, button, button);
            SendMouse(&popup, QEvent::MouseMove, grip + QPoint(-30, -40), Qt::NoButton, button);
            SendMouse(&popup, QEvent::MouseButtonRelease, grip + QPoint(-30, -40), button, Qt::NoButton);
            return popup.pos() - before;
        };
        popup.Timer_up_Timer();
        QCOMPARE(drag(Qt::LeftButton), QPoint(0, 0)); // sliding in
        QVERIFY(!popup.MovedByUser);
        SlideIn(popup);
        QCOMPARE(drag(Qt::RightButton), QPoint(0, 0));
        QVERIFY(!popup.MovedByUser);
        // Presses on a label are not the background.
        SendMouse(popup.lblVelmora, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(!popup.MovedByUser);
        SendMouse(popup.lblVelmora, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(drag(Qt::LeftButton), QPoint(-30, -40)); // during the countdown
        QVERIFY(popup.MovedByUser);
        popup.SlideAway();
        popup.Timer_down_Timer();
        const bool moved = popup.MovedByUser;
        QCOMPARE(drag(Qt::LeftButton), QPoint(0, 0)); // sliding out
        QCOMPARE(popup.MovedByUser, moved);
    }

    void aPressWithoutMovingStillCountsAsMoved()
    {
        Stage stage;
        frmVelmora popup(ProgramFolder, stage.state);
        popup.Load();
        SlideIn(popup);
        const QPoint at = popup.pos();
        SendMouse(&popup, QEvent::MouseButtonPress, QPoint(120, 20), Qt::LeftButton, Qt::LeftButton);
        SendMouse(&popup, QEvent::MouseButtonRelease, QPoint(120, 20), Qt::LeftButton, Qt::NoButton);
        QVERIFY(popup.MovedByUser);
        QCOMPARE(popup.pos(), at);
        // A move after the release does not drag.
        SendMouse(&popup, QEvent::MouseMove, QPoint(60, 60), Qt::NoButton, Qt::NoButton);
        QCOMPARE(popup.pos(), at);
    }
};

QTEST_MAIN(PopupButtonsTest)
#include "tst_popup_buttons.moc"
