#pragma once

// On a Wayland session a client cannot place its own windows, so the pop-up
// could not rise from the corner of the work area: the program runs through
// XWayland when it is there, and says so on standard error when it is not.
// Call before the application object exists.
namespace platform {

void ChooseWindowSystem();

} // namespace platform
