#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <functional>

namespace dbtool {

struct CheckReport {
    int sayings = 0, speakers = 0, contributors = 0;
    qint64 shows = 0; // all show counters added up
    QStringList problems; // empty when every row decodes and every reference holds
};

// Opens an existing DATA.mdb and checks that every stored text decodes and
// every speaker and contributor id of a saying names an existing row.
CheckReport CheckDatabase(const QString& databaseFile, const QString& password);

// Calls `line` with every saying decoded, in the sources' own format:
// "id | speaker id | contributor id | text". Returns the problems met.
QStringList ListSayings(const QString& databaseFile, const QString& password,
                        const std::function<void(const QString&)>& line);

} // namespace dbtool
