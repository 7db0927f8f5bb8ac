#pragma once

#include "Synth.h"

#include <string>
#include <vector>

// The sounds shipped in the program's Sounds folder.
namespace sounds {

inline constexpr int kRate = 44100;

struct Sound {
    std::string fileName; // as it appears in Sounds/
    synth::Buffer samples;
};

// The soft click of the pop-up's buttons (the file "click", no extension).
synth::Buffer click();
// A small bell struck once.
synth::Buffer bell();
// A hammered santur running down the Shur scale, ending in a short tremolo.
synth::Buffer santur();
// A gentle rising two-note chime.
synth::Buffer chime();

std::vector<Sound> all();

} // namespace sounds
