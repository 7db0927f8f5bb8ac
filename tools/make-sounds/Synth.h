#pragma once

#include <vector>

// A small additive synthesizer: every note is a sum of sine partials, each
// with its own level and exponential decay, under a short attack.
namespace synth {

using Buffer = std::vector<double>;

struct Partial {
    double ratio; // frequency as a multiple of the note's frequency
    double level;
    double decay; // seconds for the partial to fall to 1/e
};

struct Note {
    double start;     // seconds from the start of the sound
    double frequency; // Hz
    double level;
    double attack; // seconds of the linear rise
    std::vector<Partial> partials;
};

// Adds the note into `out` (sampled at `rate`), as far as the buffer reaches.
void addNote(Buffer& out, int rate, const Note& note);

// Adds a short burst of soft noise (a hammer or a fingertip) at `start`.
void addTick(Buffer& out, int rate, double start, double length, double level);

// Scales the sound so that its loudest sample is `peak` (0 < peak < 1).
void normalize(Buffer& out, double peak);

// Lets the last `seconds` of the sound die away smoothly to silence.
void fadeOut(Buffer& out, int rate, double seconds);

} // namespace synth
