#include "FixtureDatabase.h"

#include "content/Cipher.h"

#include <QFile>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace testing {

bool MakeDatabase(const QString& file, const QStringList& statements, const QString& password)
{
    QFile::remove(file);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK
        && content::KeyDatabase(db, password.toUtf8());
    for (const QString& sql : statements)
        ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    return ok;
}

QStringList ContentSchema()
{
    return {
        QStringLiteral("CREATE TABLE setting (music TEXT, TimeShow INTEGER, TimeNext INTEGER, MasalFontColor REAL,"
                       " TalkFontColor REAL, RegFontColor REAL, NowFontColor REAL)"),
        QStringLiteral("CREATE TABLE Talks (id INTEGER PRIMARY KEY, talk TEXT, Flag TEXT)"),
        QStringLiteral("CREATE TABLE Reg (id INTEGER PRIMARY KEY, Name TEXT)"),
        QStringLiteral("CREATE TABLE vel_mora (id INTEGER PRIMARY KEY, talkid INTEGER, masal TEXT, Regid INTEGER,"
                       " show INTEGER)"),
    };
}

QString SqlLiteral(QString text)
{
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

void WriteTextFile(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(text.toUtf8());
}

} // namespace testing
