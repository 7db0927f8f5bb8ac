#pragma once

#include "Sources.h"

#include <QByteArray>
#include <optional>

namespace dbtool {

// A number that changes whenever the text sources or the scrambling key change;
// kept in the database's user_version so that an unchanged build leaves the
// user's counters and settings alone.
qint32 SourceStamp(const QString& folder);
std::optional<qint32> ReadStamp(const QString& databaseFile, const QString& password);

// Writes a new DATA.mdb from the sources: every text scrambled, the file
// encrypted with the password. The file is written beside the target and moved
// over it only when complete. Texts that cannot be stored are errors with
// their file and line, and nothing is written then.
bool WriteDatabase(const Sources& sources, const QString& databaseFile, const QString& password, qint32 stamp,
                   QList<SourceError>& errors);

enum class BuildOutcome { Written, UpToDate, Failed };

// The build step: reads the sources of `dataFolder`, and writes `databaseFile`
// unless it was built from the same sources (or `force`).
BuildOutcome Build(const QString& dataFolder, const QString& databaseFile, const QString& password, bool force,
                   Sources& sources, QList<SourceError>& errors);

} // namespace dbtool
