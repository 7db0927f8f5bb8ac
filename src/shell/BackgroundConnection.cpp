#include "BackgroundConnection.h"

#include "content/ConnectionText.h"

#include <QThread>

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
    // The first thread to touch Qt's objects counts as its main thread, and
    // the worker's file objects must not be first: the caller claims it here.
    QThread::currentThread();
    return std::async(std::launch::async, OpenProgramConnection, programFolder);
}
