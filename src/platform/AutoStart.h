#pragma once

#include "Seam.h"

#include <QString>

// Starting the program when the user logs in. On Linux desktops this is the
// user's autostart entry $XDG_CONFIG_HOME/autostart/<name>.desktop (the
// config folder defaults to ~/.config); its Exec line names the program.
//
// None of the three reports an error: an entry that cannot be written or
// removed leaves things as they were, and GetAutoStart tells the truth the
// next time it is asked.
namespace platform {

class AutoStartStore {
public:
    virtual ~AutoStartStore() = default;
    // The program registered under `name`, or empty when there is none.
    virtual QString get(const QString& name) = 0;
    virtual void set(const QString& name, const QString& executablePath) = 0;
    virtual void clear(const QString& name) = 0;
};

Seam<AutoStartStore>& autoStartSeam();

// The registered program's full path; empty when not registered (no entry, an
// unreadable one, not an application, hidden or switched off).
QString GetAutoStart(const QString& name);
// Registers `executablePath` under `name`, replacing an earlier entry.
void SetAutoStart(const QString& name, const QString& executablePath);
// Removes the registration; nothing happens when there is none.
void ClearAutoStart(const QString& name);

// The program at `executablePath` starts at log-in when `on`, else not:
// registered under its own name, or that registration removed. False when it
// was to be registered and the store does not name it afterwards (a folder
// that cannot be written, a path no entry can name).
bool ApplyAutoStart(const QString& executablePath, bool on);
// Whether a program is registered under the name of the one at `executablePath`.
bool AutoStartIsOn(const QString& executablePath);

// The name a program registers under: its file name without the extension.
QString AutoStartName(const QString& executablePath);

// The autostart entry's file for `name`; empty for a name that is not a
// plain file name.
QString AutoStartEntryPath(const QString& name);

} // namespace platform
