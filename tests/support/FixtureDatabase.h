#pragma once

#include <QString>
#include <QStringList>

// Small encrypted databases for tests, written straight through SQLCipher.
namespace testing {

inline const QString kFixturePassword = QStringLiteral("%Q!4kLu#Tp7e,_/&8~=");

// Creates `file` (replacing it) keyed with `password` and runs `statements`.
bool MakeDatabase(const QString& file, const QStringList& statements, const QString& password = kFixturePassword);

// The content schema with the given rows: `sayings` as "id, talkid, 'stored', Regid, show" value lists etc.
QStringList ContentSchema();

} // namespace testing
