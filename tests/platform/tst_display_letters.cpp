// What the program draws shows Persian letter forms, while the texts it holds
// keep the code page's Arabic yeh and kaf.
#include "platform/DisplayLetters.h"
#include "platform/MessageBoxes.h"
#include "platform/Tray.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

using namespace platform;

namespace {

// True when no Arabic yeh or kaf is left in the text.
bool PersianOnly(const QString& text) { return !text.contains(QChar(0x064A)) && !text.contains(QChar(0x0643)); }

} // namespace

class DisplayLettersTest : public QObject {
    Q_OBJECT

private slots:
    void forDisplay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Arabic yeh at the end, in the middle and at the start of words.
        QTest::newRow("yeh") << QStringLiteral(u"كسي ديدي يار") << QStringLiteral(u"کسی دیدی یار");
        QTest::newRow("kaf") << QStringLiteral(u"كتاب حكيم") << QStringLiteral(u"کتاب حکیم");
        // The program's own texts write a final Persian yeh as alef maksura; so
        // does Arabic ("على", "موسى"): it is drawn as it stands.
        QTest::newRow("alef maksura untouched") << QStringLiteral(u"براى موسى على") << QStringLiteral(u"براى موسى على");
        QTest::newRow("digits untouched") << QStringLiteral(u"1403 ۱۴۰۳ ١٤٠٣") << QStringLiteral(u"1403 ۱۴۰۳ ١٤٠٣");
        QTest::newRow("mixed text") << QStringLiteral(u"امروز يكشنبه 27 ارديبهشت ماه 1386 - Velmora: ى ی ک ئ")
                                    << QStringLiteral(u"امروز یکشنبه 27 اردیبهشت ماه 1386 - Velmora: ى ی ک ئ");
        QTest::newRow("empty") << QString() << QString();
    }
    void forDisplay()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const QString before = stored;
        QCOMPARE(ForDisplay(stored), shown);
        QCOMPARE(stored, before); // the held text is left as it was
        QCOMPARE(ForDisplay(shown), shown);
    }

    // The desktop's own message box: text, title and buttons.
    void messageBoxShowsPersianForms()
    {
        QString text, title;
        QStringList buttons;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            box->button(QMessageBox::No)->click();
        });
        const MessageAnswer answer =
            ShowMessage(QStringLiteral(u"آيا مىخواهيد برنامه را غير فعال كنيد؟"),
                        QStringLiteral(u"غير فعال کردن برنامه"), MessageIcon::Question, MessageButtons::YesNo);
        QCOMPARE(answer, MessageAnswer::No);
        QCOMPARE(text, QStringLiteral(u"آیا مىخواهید برنامه را غیر فعال کنید؟"));
        QCOMPARE(title, QStringLiteral(u"غیر فعال کردن برنامه"));
        QVERIFY(buttons.contains(QStringLiteral(u"خیر")));
        for (const QString& b : buttons)
            QVERIFY2(PersianOnly(b), qPrintable(b));
    }

    // The tray's own icon: its tip.
    void trayTipShowsPersianForms()
    {
        QPixmap star(16, 16);
        star.fill(Qt::yellow);
        TrayAdd(QStringLiteral(u"امروز يكشنبه 1 دى ماه 1403"), QIcon(star));
        auto* icon = qApp->findChild<QSystemTrayIcon*>();
        QVERIFY(icon);
        QCOMPARE(icon->toolTip(), QStringLiteral(u"امروز یکشنبه 1 دى ماه 1403"));
        TrayRemove();
    }
};

QTEST_MAIN(DisplayLettersTest)
#include "tst_display_letters.moc"
