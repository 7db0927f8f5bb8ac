#pragma once

#include <QString>
#include <QStringList>

// Small encrypted databases for tests, written straight through SQLCipher.
namespace testing {

inline const QString kFixturePassword = QStringLiteral("%Q!4kLu#Tp7e,_/&8~=");

// Creates `file` (replacing it) keyed with `password` and runs `statements`.
bool MakeDatabase(const QString& file, const QStringList& statements, const QString& password = kFixturePassword);

// The tables of DATA.mdb, without rows.
QStringList ContentSchema();

// A text as an SQL string literal (quotes doubled), for fixture statements.
QString SqlLiteral(QString text);

// Writes `text` as UTF-8 into `path`, replacing it; a test cannot go on without it.
void WriteTextFile(const QString& path, const QString& text);

} // namespace testing
