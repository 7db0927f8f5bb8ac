// Built with the name of a library that does not exist: without SQLCipher the
// database functions fail as SQLite's own do on a file that cannot be opened,
// and nothing crashes.
#include "content/SqlCipherLibrary.h"

#include <QTemporaryDir>
#include <QTest>

class SqlCipherMissingTest : public QObject {
    Q_OBJECT

private slots:
    void openingFailsAndTheRestReportsMisuse()
    {
        QVERIFY(!content::SqlCipherAvailable());
        QTemporaryDir dir;
        sqlite3* db = reinterpret_cast<sqlite3*>(&dir); // must be overwritten
        const QByteArray path = dir.filePath(QStringLiteral("x.db")).toLocal8Bit();
        QCOMPARE(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                 SQLITE_CANTOPEN);
        QCOMPARE(db, nullptr);
        QVERIFY(QByteArray(sqlite3_errmsg(db)).contains("could not be opened"));
        QCOMPARE(sqlite3_close_v2(db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "SELECT 1", nullptr, nullptr, nullptr), SQLITE_MISUSE);
        sqlite3_stmt* statement = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "SELECT 1", -1, &statement, nullptr), SQLITE_MISUSE);
        QCOMPARE(sqlite3_step(statement), SQLITE_MISUSE);
        QCOMPARE(sqlite3_column_text(statement, 0), nullptr);
        QCOMPARE(sqlite3_column_int64(statement, 0), 0);
        QVERIFY(!QFile::exists(QString::fromLocal8Bit(path)));
    }
};

QTEST_GUILESS_MAIN(SqlCipherMissingTest)
#include "tst_sqlcipher_missing.moc"
