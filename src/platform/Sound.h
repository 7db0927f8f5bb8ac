#pragma once

#include "Seam.h"

#include <QString>

// Playing a WAV file without waiting for it. A new sound replaces the one
// playing; an empty path, a missing or unreadable file, or a machine without
// an audio device give silence, never an error.
namespace platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& path) = 0;
};

Seam<SoundPlayer>& soundSeam();

void PlayWave(const QString& path);

} // namespace platform
