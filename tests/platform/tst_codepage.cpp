// The program's own Windows-1256 table against the system's converter (ICU,
// through Qt): every byte, every character of the basic plane.
#include "platform/Codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class CodepageTest : public QObject {
    Q_OBJECT

private slots:
    void everyByteReadsAsTheSystemReadsIt()
    {
        QStringDecoder system("windows-1256");
        QVERIFY(system.isValid());
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            QCOMPARE(platform::FromAnsi(byte), system.decode(byte));
        }
        QCOMPARE(platform::FromAnsi(QByteArray()), QString());
    }

    void everyCharacterWritesAsTheSystemWritesIt()
    {
        int held = 0;
        for (int u = 0; u < 0x10000; ++u) {
            const QChar c{char16_t(u)};
            if (c.isSurrogate())
                continue;
            QStringEncoder system("windows-1256");
            const QByteArray theirs = system.encode(QString(c));
            const bool systemHolds = !system.hasError() && theirs.size() == 1;
            bool complete = false;
            const QByteArray ours = platform::ToAnsi(QString(c), &complete);
            QVERIFY2(complete == systemHolds, qPrintable(QString::number(u, 16)));
            QCOMPARE(ours, systemHolds ? theirs : QByteArray("?"));
            held += complete;
        }
        QCOMPARE(held, 256);
    }

    void textsOutsideTheCodePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::newRow("Persian and ASCII") << QStringLiteral(u"پند 12") << QByteArray("\x81\xe4\xcf 12") << true;
        QTest::newRow("Persian yeh is not held") << QStringLiteral(u"کی") << QByteArray("\x98?") << false;
        QTest::newRow("a pair is one character") << QStringLiteral(u"a\U0001F600b") << QByteArray("a?b") << false;
        QTest::newRow("a lone half keeps what follows") << (QStringLiteral(u"a") + QChar(0xD83D) + QChar(u'b'))
                                                       << QByteArray("a?b") << false;
        QTest::newRow("a half at the end") << (QStringLiteral(u"a") + QChar(0xD83D)) << QByteArray("a?") << false;
        QTest::newRow("empty") << QString() << QByteArray() << true;
    }

    void textsOutsideTheCodePage()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, complete);
        bool whole = !complete;
        QCOMPARE(platform::ToAnsi(text, &whole), bytes);
        QCOMPARE(whole, complete);
    }

    void persianSurvivesTheTrip() { QVERIFY(platform::PersianRoundTrip()); }
};

QTEST_GUILESS_MAIN(CodepageTest)
#include "tst_codepage.moc"
