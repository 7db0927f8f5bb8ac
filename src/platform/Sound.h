#pragma once

#include "Seam.h"

#include <QString>

// Playing a WAV file without waiting for it. A new sound replaces the one
// playing; an empty path, a missing or unreadable file, a machine without an
// audio device or a missing player module give silence, never an error. The
// player (Qt Multimedia) is a module loaded on the first sound once the
// windows shown with it are on the screen; later sounds start at the event
// loop's next turn.
namespace platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& path) = 0;
};

Seam<SoundPlayer>& soundSeam();

void PlayWave(const QString& path);

} // namespace platform
