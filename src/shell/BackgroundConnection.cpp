#include "BackgroundConnection.h"

#include "content/ConnectionText.h"
#include "platform/IniFile.h"

#include <QDir>

DataControl OpenProgramConnection(const QString& programFolder)
{
    const QString ini = QDir(programFolder).filePath(QStringLiteral("velmora.ini"));
    const QString password =
        platform::ReadIniValue(ini, QStringLiteral("database"), QStringLiteral("password")).value_or(QString());
    DataControl data;
    try {
        data.Open(content::ConnectionText(programFolder, password));
    } catch (const DataError&) {
        // Reported when a saying is asked for.
    }
    return data;
}

std::future<DataControl> OpenConnectionInBackground(const QString& programFolder)
{
    return std::async(std::launch::async, OpenProgramConnection, programFolder);
}
