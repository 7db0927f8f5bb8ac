#pragma once

#include <QMap>
#include <QString>

// The connection text every data control opens: one text of "name=value;"
// pieces naming the database file and its password. A value holding ';', '='
// or a quote is written in double quotes, a quote inside doubled.
namespace content {

QString ConnectionText(const QString& programFolder, const QString& password);
// The connection text of the program folder's DATA.mdb with the password of
// `[database] password` in its velmora.ini (empty when there is none).
QString ProgramConnectionText(const QString& programFolder);
QString ConnectionTextForFile(const QString& databaseFile, const QString& password);

// Pieces by lower-case name; a malformed text gives what could be read.
QMap<QString, QString> ParseConnectionText(const QString& text);

inline constexpr const char* DataSourceKey = "data source";
inline constexpr const char* PasswordKey = "jet oledb:database password";

} // namespace content
