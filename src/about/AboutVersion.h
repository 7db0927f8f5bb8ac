#pragma once

#include <QString>

namespace about {

// "نگارش " and the three numbers of a version, major.minor.revision, each in
// decimal without leading zeros. A number that cannot be read counts as 0.
QString VersionText(const QString& major, const QString& minor, const QString& revision);

// The same for the program's own version.
QString ProgramVersionText();

} // namespace about
