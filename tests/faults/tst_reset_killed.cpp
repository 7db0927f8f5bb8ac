#include "content/ConnectionText.h"
#include "content/DataControl.h"
#include "support/FixtureDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The counter reset is one transaction: a process killed in its middle leaves
// a database with every counter as it was, never some old and some new.
class ResetKilledTest : public QObject {
    Q_OBJECT

    static constexpr int Sayings = 300;
    QTemporaryDir dir_;

    QString file() const { return dir_.filePath(QStringLiteral("DATA.mdb")); }
    QString journal() const { return file() + QStringLiteral("-journal"); }

    // Every saying at the ceiling, with texts long enough to fill many pages.
    void makeDatabase()
    {
        QStringList sql = testing::ContentSchema();
        sql << QStringLiteral("BEGIN") << testing::ManySayingsRows(Sayings, [](int) { return 32767; })
            << QStringLiteral("COMMIT");
        QVERIFY(testing::MakeDatabase(file(), sql));
    }

    // The counters that occur, in increasing order.
    QList<int> distinctCounts()
    {
        DataControl data;
        data.Open(content::ConnectionTextForFile(file(), testing::kFixturePassword));
        data.Query(QStringLiteral("select distinct show from vel_mora order by show"));
        QList<int> out;
        for (; !data.Eof(); data.MoveNext())
            out << data.Value(0).toInt();
        return out;
    }

    void startVictim(QProcess& victim, int stopAfter)
    {
        victim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/faults_reset_victim"),
                     {file(), testing::kFixturePassword, QString::number(stopAfter)});
        QVERIFY(victim.waitForStarted());
    }

private slots:
    void aResetKilledHalfWayLeavesEveryCounterAsItWas()
    {
        makeDatabase();
        const QByteArray before = testing::FileBytes(file());

        QProcess victim;
        startVictim(victim, Sayings / 2);
        QVERIFY2(victim.waitForReadyRead(60000), victim.readAllStandardError().constData());
        QCOMPARE(victim.readLine().trimmed(), "updated " + QByteArray::number(Sayings / 2));
        victim.kill();
        QVERIFY(victim.waitForFinished());
        QCOMPARE(victim.exitStatus(), QProcess::CrashExit);

        // Killed with some new pages already in the file and the old ones in the journal.
        QVERIFY(testing::FileBytes(file()) != before);
        QVERIFY(QFileInfo(journal()).size() > 0);

        QCOMPARE(distinctCounts(), QList<int>{32767});
        QVERIFY(testing::FileBytes(journal()).isEmpty()); // rolled back and done with

        // The database goes on working: a reset left to finish starts every counter again.
        QProcess again;
        startVictim(again, 0);
        QVERIFY(again.waitForFinished(60000));
        QCOMPARE(again.exitStatus(), QProcess::NormalExit);
        QCOMPARE(again.exitCode(), 0);
        QCOMPARE(again.readAllStandardOutput().trimmed(), QByteArray("done"));
        QCOMPARE(distinctCounts(), QList<int>{0});
    }
};

QTEST_GUILESS_MAIN(ResetKilledTest)
#include "tst_reset_killed.moc"
