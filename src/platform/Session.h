#pragma once

#include <QString>

namespace platform {

// On a Wayland session a client cannot place its own windows, so the pop-up
// could not rise from the corner of the work area: the program runs through
// XWayland when it is there, and says so on standard error when it is not.
// Call before the application object exists.
void ChooseWindowSystem();

// The folder of the running program, the same as the application object's
// applicationDirPath() but available before that object exists.
QString ProgramFolder();

} // namespace platform
