#include "content/ConnectionText.h"
#include "content/DataControl.h"
#include "support/FixtureDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <future>

using testing::kFixturePassword;

class DataControlTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString file() const { return dir_.filePath(QStringLiteral("DATA.mdb")); }
    QString connection(const QString& password = kFixturePassword) const
    {
        return content::ConnectionText(dir_.path(), password);
    }

private slots:
    void init()
    {
        QStringList sql = testing::ContentSchema();
        sql << QStringLiteral("INSERT INTO setting VALUES ('bell.wav', 20, 1800, 255, 65280, 16711680, 0)")
            << QStringLiteral("INSERT INTO vel_mora VALUES (1, 1, 'a', 1, 4), (2, 1, 'b', 1, 2), (3, 1, 'c', 1, 2),"
                              " (4, 1, NULL, 1, NULL)");
        QVERIFY(testing::MakeDatabase(file(), sql));
    }

    void columnNamesMatchWithoutRegardToCase()
    {
        DataControl data;
        data.Open(connection());
        data.Query(QStringLiteral("select  music, Timeshow, TimeNext, TalkFontColor, MasalFontColor, RegFontcolor,"
                                  "nowFontColor from setting "));
        QCOMPARE(data.ColumnCount(), 7);
        QCOMPARE(data.Value(0).toString(), QStringLiteral("bell.wav"));
        QCOMPARE(data.Value(1).toInt(), 20);
        QCOMPARE(data.Value(3).toDouble(), 65280.0);
        QCOMPARE(data.Value(5).toDouble(), 16711680.0);
        data.SetField(QStringLiteral("timeshow"), 30);
        QCOMPARE(data.Value(1).toInt(), 30);
    }

    void valuesAreTextNumberOrNull()
    {
        DataControl data;
        data.Open(connection());
        data.Query(QStringLiteral("SELECT id, talkid, masal, Regid, show FROM vel_mora where id=?"), {4});
        QCOMPARE(data.Value(0).typeId(), QMetaType::LongLong);
        QVERIFY(data.Value(2).isNull());
        QVERIFY(data.Value(4).isNull());
        data.Query(QStringLiteral("SELECT masal FROM vel_mora where id=?"), {1});
        QCOMPARE(data.Value(0).typeId(), QMetaType::QString);
        data.Query(QStringLiteral("select Min(show) from vel_mora"));
        QCOMPARE(data.Value(0).toInt(), 2);
    }

    void movesOverTheResult()
    {
        DataControl data;
        data.Open(connection());
        data.Query(QStringLiteral("SELECT id FROM vel_mora ORDER BY id"));
        QCOMPARE(data.Value(0).toInt(), 1);
        data.Move(2);
        QCOMPARE(data.Value(0).toInt(), 3);
        data.Move(0);
        QCOMPARE(data.Value(0).toInt(), 3);
        data.MoveNext();
        QCOMPARE(data.Value(0).toInt(), 4);
        data.MoveNext();
        QVERIFY(data.Eof());
        QVERIFY_THROWS_EXCEPTION(DataError, data.Value(0));
        data.MoveFirst();
        QCOMPARE(data.Value(0).toInt(), 1);
        QCOMPARE(data.RecordCount(), 4);
        data.Move(10);
        QVERIFY(data.Eof());

        data.Query(QStringLiteral("SELECT id FROM vel_mora where show=?"), {99});
        QVERIFY(data.Eof());
        QCOMPARE(data.RecordCount(), 0);
    }

    void storedFieldSurvivesReopening()
    {
        {
            DataControl data;
            data.Open(connection());
            data.Query(QStringLiteral("select * from vel_mora where id=?"), {2});
            data.SetField(QStringLiteral("show"), 3);
            QCOMPARE(data.Value(4).toInt(), 3);
        }
        DataControl data;
        data.Open(connection());
        data.Query(QStringLiteral("select show from vel_mora where id=?"), {2});
        QCOMPARE(data.Value(0).toInt(), 3);
    }

    // A connection opened on a worker thread is handed over by moving it:
    // the new owner has the connection and its current row, the old one nothing.
    void aMovedConnectionCarriesOn()
    {
        DataControl opened = std::async(std::launch::async, [this] {
                                 DataControl data;
                                 data.Open(connection());
                                 data.Query(QStringLiteral("select id, show from vel_mora order by id"));
                                 data.MoveNext();
                                 return data;
                             }).get();
        QVERIFY(opened.IsOpen());
        QCOMPARE(opened.FileName(), file());
        QCOMPARE(opened.Value(0).toInt(), 2);
        opened.SetField(QStringLiteral("show"), 9);

        DataControl taker;
        taker = std::move(opened);
        QVERIFY(!opened.IsOpen());
        QVERIFY(opened.Eof());
        QVERIFY_THROWS_EXCEPTION(DataError, opened.Query(QStringLiteral("select 1")));
        taker.MoveNext();
        QCOMPARE(taker.Value(0).toInt(), 3);
        taker.Query(QStringLiteral("select show from vel_mora where id=?"), {2});
        QCOMPARE(taker.Value(0).toInt(), 9);
    }

    void everyRowOfAResultCanBeWrittenInOneTransaction()
    {
        DataControl data;
        data.Open(connection());
        data.BeginTransaction();
        data.Query(QStringLiteral("select show from vel_mora"));
        int rows = 0;
        for (data.MoveFirst(); !data.Eof(); data.MoveNext(), ++rows)
            data.SetField(QStringLiteral("show"), 0);
        QCOMPARE(rows, 4);
        data.Rollback();
        data.Query(QStringLiteral("select count(id) from vel_mora where show=?"), {0});
        QCOMPARE(data.Value(0).toInt(), 0);

        data.BeginTransaction();
        data.Query(QStringLiteral("select show from vel_mora"));
        for (data.MoveFirst(); !data.Eof(); data.MoveNext())
            data.SetField(QStringLiteral("show"), 0);
        data.Commit();
        data.Query(QStringLiteral("select count(id) from vel_mora where show=?"), {0});
        QCOMPARE(data.Value(0).toInt(), 4);
    }

    void writesThatCannotBeStoredAreRefused()
    {
        DataControl data;
        data.Open(connection());
        data.Query(QStringLiteral("select Min(show) from vel_mora"));
        try {
            data.SetField(QStringLiteral("show"), 1);
            QFAIL("an aggregate was written back");
        } catch (const DataError& e) {
            QCOMPARE(e.kind(), DataError::Kind::NotUpdatable);
        }
        data.Query(QStringLiteral("select * from vel_mora where id=?"), {1});
        try {
            data.SetField(QStringLiteral("show\" = 0 --"), 1);
            QFAIL("an unknown column was written");
        } catch (const DataError& e) {
            QCOMPARE(e.kind(), DataError::Kind::UnknownColumn);
        }
        data.Query(QStringLiteral("select show from vel_mora"));
        QCOMPARE(data.RecordCount(), 4); // nothing was changed by the attempts
        QVERIFY_THROWS_EXCEPTION(DataError, data.Query(QStringLiteral("select nothing from nowhere")));
    }

    void textParametersAreBoundNotPasted()
    {
        DataControl data;
        data.Open(connection());
        data.Query(QStringLiteral("select count(id) from vel_mora where masal=?"), {QStringLiteral("a' OR '1'='1")});
        QCOMPARE(data.Value(0).toInt(), 0);
    }

    void unusableDatabasesAreRefusedAtOpening_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("kind");
        QTest::newRow("missing file") << QByteArray() << kFixturePassword << int(DataError::Kind::Missing);
        QTest::newRow("wrong password") << QByteArray("fixture") << QStringLiteral("not the password")
                                        << int(DataError::Kind::NotADatabase);
        QTest::newRow("random bytes") << QByteArray(4096, '\x5a') << kFixturePassword
                                      << int(DataError::Kind::NotADatabase);
        QTest::newRow("0 bytes") << QByteArray("empty") << kFixturePassword << int(DataError::Kind::Empty);
    }
    void unusableDatabasesAreRefusedAtOpening()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, password);
        QFETCH(int, kind);
        QFile f(file());
        if (content.isEmpty()) {
            QFile::remove(file());
        } else if (content == "empty") {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.close();
        } else if (content != "fixture") {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
            f.close();
        }
        const QByteArray before = QFile::exists(file()) ? (f.open(QIODevice::ReadOnly), f.readAll()) : QByteArray();
        f.close();

        DataControl data;
        try {
            data.Open(connection(password));
            QFAIL("opened");
        } catch (const DataError& e) {
            QCOMPARE(int(e.kind()), kind);
        }
        QVERIFY(!data.IsOpen());
        QVERIFY_THROWS_EXCEPTION(DataError, data.Query(QStringLiteral("select Min(show) from vel_mora")));
        if (!before.isEmpty() || content == "empty") { // nothing was written to the file
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
    }

    void connectionTextKeepsAnyPassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("shipped") << kFixturePassword;
        QTest::newRow("semicolon and quotes") << QStringLiteral("a;b\"c'd=e");
        QTest::newRow("spaces around") << QStringLiteral("  padded ");
    }
    void connectionTextKeepsAnyPassword()
    {
        QFETCH(QString, password);
        const auto pieces = content::ParseConnectionText(content::ConnectionText(QStringLiteral("/x;y/z"), password));
        QCOMPARE(pieces.value(QLatin1String(content::PasswordKey)), password);
        QCOMPARE(pieces.value(QLatin1String(content::DataSourceKey)), QStringLiteral("/x;y/z/DATA.mdb"));
    }
};

QTEST_GUILESS_MAIN(DataControlTest)
#include "tst_datacontrol.moc"
