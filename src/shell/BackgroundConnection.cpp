#include "BackgroundConnection.h"

#include "content/ConnectionText.h"
#include "content/ShippedMerge.h"
#include "platform/Fonts.h"

#include <QThread>
#include <stdexcept>

namespace {

// Brings a newer shipped content into the user's copy; false when it could
// not be done (the copy is then as it was).
bool mergeShipped(const platform::Places& places, DataControl& user)
{
    try {
        DataControl shipped;
        shipped.Open(content::ShippedConnectionText(places));
        if (content::ContentStamp(shipped) != content::ContentStamp(user))
            content::MergeShipped(user, shipped);
        return true;
    } catch (const DataError&) {
    } catch (const std::invalid_argument&) {
    }
    return false;
}

} // namespace

ProgramData OpenProgramConnection(const platform::Places& places)
{
    ProgramData opened;
    opened.copy = platform::PrepareUserDatabase(places);
    try {
        opened.data.Open(content::ProgramConnectionText(places));
    } catch (const DataError&) {
        return opened; // reported when a saying is asked for
    }
    if (places.installed)
        opened.mergeFailed = !mergeShipped(places, opened.data);
    return opened;
}

std::future<ProgramData> OpenConnectionInBackground(const platform::Places& places)
{
    // The first thread to touch Qt's objects counts as its main thread, and
    // the worker's file objects must not be first: the caller claims it here.
    QThread::currentThread();
    return std::async(std::launch::async, [places] {
        ProgramData opened = OpenProgramConnection(places);
        // Then what the first text on screen needs, which waits for nothing
        // of the display.
        platform::PrepareFontConfiguration();
        return opened;
    });
}
