#pragma once

#include "Synth.h"

#include <string>

// Writes `samples` (-1 .. 1) as a 16-bit PCM mono WAV file. Returns false
// when the file cannot be written.
bool writeWav(const std::string& path, const synth::Buffer& samples, int rate);
