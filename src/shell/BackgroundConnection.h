#pragma once

#include "content/DataControl.h"

#include <QString>
#include <future>

// Opening the content database derives its key, the longest single step of
// start-up: it runs on a worker thread while the application object connects
// to the display and the windows are built. Opening only reads, so starting it
// early changes nothing when start-up stops before the connection is needed
// (another instance, no DATA.mdb). A failed opening gives a closed data
// control, as opening in place would. It may be called before the application
// object exists, from the thread that will create it.
std::future<DataControl> OpenConnectionInBackground(const QString& programFolder);

// The connection of the program folder opened in place: the password from
// velmora.ini, errors left to be reported when a saying is asked for.
DataControl OpenProgramConnection(const QString& programFolder);
