#include "Sources.h"

#include <QTest>

using namespace dbtool;

class SourcesTest : public QObject {
    Q_OBJECT
private slots:
    void goodSourcesParse()
    {
        QList<SourceError> errors;
        Sources s;
        s.speakers =
            ParseNames(QStringLiteral("# header\n\n1 | سعدى\n 2|حافظ \n"), QStringLiteral("speakers.txt"), errors);
        s.contributors = ParseNames(QStringLiteral("1 | محمدعلى فروغى\n"), QStringLiteral("contributors.txt"), errors);
        s.sayings = ParseSayings(QStringLiteral("10 | 1 | 1 | بني آدم اعضاي يکديگرند\n11 | 2 | 1 | دوش\n"),
                                 QStringLiteral("sayings.txt"), errors);
        s.settings = ParseSettings(QStringLiteral("music = bell.wav\nTimeShow = 20\nTimeNext=1800\n"
                                                  "MasalFontColor = #FF0000\nnowfontcolor = 255\n"),
                                   QStringLiteral("settings.txt"), errors);
        Validate(s, errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).toString()));
        QCOMPARE(s.speakers.size(), 2);
        QCOMPARE(s.speakers[1].name, QStringLiteral(u"حافظ"));
        QCOMPARE(s.speakers[1].line, 4);
        QCOMPARE(s.sayings[0].id, 10);
        QCOMPARE(s.settings.music, QStringLiteral("bell.wav"));
        QCOMPARE(s.settings.timeNext, 1800);
        QCOMPARE(s.settings.colours[0], 255.0f); // red sits in the low byte
        QCOMPARE(s.settings.colours[3], 255.0f);
    }

    void badLinesFailWithFileAndLine_data()
    {
        QTest::addColumn<QString>("speakers");
        QTest::addColumn<QString>("sayings");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("expected"); // start of the first error
        const QString sp = QStringLiteral("1 | a\n2 | b\n");
        QTest::newRow("missing field") << sp << QStringLiteral("1 | 1 | 1 | x\n2 | 1 | y\n") << QString()
                                       << QStringLiteral("sayings.txt:2: expected 4 fields");
        QTest::newRow("extra separator") << sp << QStringLiteral("1 | 1 | 1 | x | y\n") << QString()
                                         << QStringLiteral("sayings.txt:1: expected 4 fields");
        QTest::newRow("id not a number") << sp << QStringLiteral("x | 1 | 1 | t\n") << QString()
                                         << QStringLiteral("sayings.txt:1: id 'x'");
        QTest::newRow("id out of 16 bits")
            << sp << QStringLiteral("32768 | 1 | 1 | t\n") << QString() << QStringLiteral("sayings.txt:1: id '32768'");
        QTest::newRow("id zero") << QStringLiteral("0 | a\n") << QString() << QString()
                                 << QStringLiteral("speakers.txt:1: id '0'");
        QTest::newRow("empty saying") << sp << QStringLiteral("1 | 1 | 1 |   \n") << QString()
                                      << QStringLiteral("sayings.txt:1: the saying is empty");
        QTest::newRow("duplicate speaker id") << QStringLiteral("1 | a\n\n1 | b\n") << QString() << QString()
                                              << QStringLiteral("speakers.txt:3: id 1 already used on line 1");
        QTest::newRow("duplicate saying id") << sp << QStringLiteral("5 | 1 | 1 | x\n5 | 1 | 1 | y\n") << QString()
                                             << QStringLiteral("sayings.txt:2: id 5 already used on line 1");
        QTest::newRow("unknown speaker") << sp << QStringLiteral("1 | 3 | 1 | x\n") << QString()
                                         << QStringLiteral("sayings.txt:1: speaker id 3");
        QTest::newRow("unknown contributor") << sp << QStringLiteral("1 | 1 | 9 | x\n") << QString()
                                             << QStringLiteral("sayings.txt:1: contributor id 9");
        QTest::newRow("same saying, other spacing and marks")
            << sp << QStringLiteral(u"1 | 1 | 1 | کار نيکو کردن\n2 | 2 | 1 | کارِ نيکو، کردن!\n") << QString()
            << QStringLiteral("sayings.txt:2: the same saying as on line 1");
        QTest::newRow("same saying, other yeh")
            << sp << QStringLiteral(u"1 | 1 | 1 | نيکي\n2 | 1 | 1 | نیکی\n") << QString()
            << QStringLiteral("sayings.txt:2: the same saying as on line 1");
        QTest::newRow("same saying, alef maksura and Arabic kaf")
            << sp
            << QStringLiteral(
                   u"1 | 1 | 1 | عيسى به دين خود\n2 | 1 | 1 | عيسي به دين خود\n3 | 1 | 1 | کار\n4 | 1 | 1 | كار\n")
            << QString() << QStringLiteral("sayings.txt:2: the same saying as on line 1");
        QTest::newRow("unknown setting") << sp << QString() << QStringLiteral("Volume = 3\n")
                                         << QStringLiteral("settings.txt:1: unknown setting");
        QTest::newRow("bad colour") << sp << QString() << QStringLiteral("TalkFontColor = #12345\n")
                                    << QStringLiteral("settings.txt:1: TalkFontColor must be");
        QTest::newRow("music with a path") << sp << QString() << QStringLiteral("music = ../x.wav\n")
                                           << QStringLiteral("settings.txt:1: music must be");
    }
    void badLinesFailWithFileAndLine()
    {
        QFETCH(QString, speakers);
        QFETCH(QString, sayings);
        QFETCH(QString, settings);
        QFETCH(QString, expected);
        QList<SourceError> errors;
        Sources s;
        s.speakers = ParseNames(speakers, QLatin1String(SpeakersFile), errors);
        s.contributors = ParseNames(QStringLiteral("1 | c\n"), QLatin1String(ContributorsFile), errors);
        s.sayings = ParseSayings(sayings, QLatin1String(SayingsFile), errors);
        s.settings = ParseSettings(settings, QLatin1String(SettingsFile), errors);
        Validate(s, errors);
        QVERIFY(!errors.isEmpty());
        QVERIFY2(errors.first().toString().startsWith(expected), qPrintable(errors.first().toString()));
    }
};

QTEST_GUILESS_MAIN(SourcesTest)
#include "tst_sources.moc"
