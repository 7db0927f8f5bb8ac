#pragma once

#include "Sources.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class DataControl;

// A user's own sayings added to an existing DATA.mdb. The user's file is UTF-8
// text with one saying a line, by names rather than ids:
//   speaker | contributor | text
// Blank lines and lines starting with '#' are skipped.
namespace dbtool {

struct ImportRecord {
    int line = 0;
    QString speaker, contributor, text;
};

QList<ImportRecord> ParseImport(const QString& text, const QString& file, QList<SourceError>& errors);

// Two names are one when they differ only in the spaces around and between
// their words and in the yeh and kaf letters (ي ى ی, ك ک).
QString NameKey(const QString& name);

// Every text of an open database, decoded.
struct StoredTexts {
    struct Saying {
        qint16 id = 0, speakerId = 0, contributorId = 0;
        QString text;
    };
    QHash<qint16, QString> speakers, contributors;
    QList<Saying> sayings;
};

// Reads and decodes the three tables; a row that does not decode is a problem
// ("Talks 3: ...") and is left out. Database errors throw DataError.
StoredTexts ReadStoredTexts(DataControl& data, QStringList& problems);

struct ImportCounts {
    int sayings = 0, speakers = 0, contributors = 0; // rows added to each table
    QString toString() const;                        // "3 sayings added, 1 new speaker, 0 new contributors"
};

// Adds every saying of `sayingsFile` to `databaseFile`: new ids after the
// highest ones in use, the show counter at the table's least count so that the
// new sayings come next, speakers and contributors found by name or added.
// A saying already in the database or on an earlier line is an error (compared
// as SayingKey compares, and without regard to the yeh and kaf letters).
// Everything is checked first (each error with the file and line) and then
// written in one transaction: on any error nothing at all is written.
bool ImportSayings(const QString& sayingsFile, const QString& databaseFile, const QString& password,
                   ImportCounts& added, QList<SourceError>& errors);

} // namespace dbtool
