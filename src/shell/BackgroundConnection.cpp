#include "BackgroundConnection.h"

#include "content/ConnectionText.h"

DataControl OpenProgramConnection(const QString& programFolder)
{
    DataControl data;
    try {
        data.Open(content::ProgramConnectionText(programFolder));
    } catch (const DataError&) {
        // Reported when a saying is asked for.
    }
    return data;
}

std::future<DataControl> OpenConnectionInBackground(const QString& programFolder)
{
    return std::async(std::launch::async, OpenProgramConnection, programFolder);
}
