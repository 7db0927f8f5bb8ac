#pragma once

#include "Settings.h"

#include <QString>

// The values the windows of the program share for the process's life.
struct SayingTexts {
    QString Saying;
    QString Speaker;
    QString Contributor;
};

struct SharedState {
    Settings settings;          // the settings row in memory
    SayingTexts CurrentSaying;  // the texts of the saying last chosen
    bool PopupShowing = false;       // a pop-up finished its load and is not unloaded yet
    bool NewSayingRequested = false; // a new saying was asked for while a pop-up showed
    bool SettingsChanged = false;    // the settings window just stored new settings
};

// The one instance. Tests put it back with `Shared() = SharedState{}`.
SharedState& Shared();
