#include "Sounds.h"

#include <cmath>

namespace sounds {

using synth::Buffer;
using synth::Note;
using synth::Partial;

namespace {

Buffer silence(double seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0); }

// One santur stroke: a pair of strings a few cents apart, with the slightly
// stretched overtones of a struck metal string.
void addStroke(Buffer& out, double start, double frequency, double level)
{
    for (double cents : {-2.5, 2.5}) {
        Note string{start, frequency * std::pow(2.0, cents / 1200), level, 0.002, {}};
        for (int n = 1; n <= 8; ++n) {
            const double stretch = std::sqrt(1 + 0.0003 * n * n);
            string.partials.push_back({n * stretch, 1.0 / std::pow(n, 1.3), 0.9 / (0.6 + 0.4 * n)});
        }
        synth::addNote(out, kRate, string);
    }
    synth::addTick(out, kRate, start, 0.004, level * 0.25);
}

} // namespace

Buffer click()
{
    Buffer out = silence(0.06);
    synth::addNote(out, kRate, {0, 1650, 1.0, 0.0005, {{1, 1.0, 0.006}, {2.3, 0.35, 0.003}}});
    synth::addNote(out, kRate, {0, 420, 0.6, 0.001, {{1, 1.0, 0.012}}});
    synth::addTick(out, kRate, 0, 0.003, 0.5);
    synth::normalize(out, 0.4);
    synth::fadeOut(out, kRate, 0.02);
    return out;
}

Buffer bell()
{
    Buffer out = silence(1.8);
    // Partials of a small hand bell: a hum below the strike note and the
    // bright inharmonic tierce, quint and nominal above it.
    const std::vector<Partial> partials = {{0.5, 0.25, 1.2},  {1.0, 1.0, 0.9},    {1.19, 0.35, 0.6}, {1.5, 0.3, 0.5},
                                           {2.0, 0.45, 0.45}, {2.74, 0.15, 0.25}, {3.76, 0.07, 0.15}};
    synth::addNote(out, kRate, {0, 880, 1.0, 0.003, partials});
    // A faint second bell a few hertz off gives the ring its slow beat.
    synth::addNote(out, kRate, {0, 881.3, 0.3, 0.003, {{1.0, 1.0, 1.0}}});
    synth::addTick(out, kRate, 0, 0.003, 0.2);
    synth::normalize(out, 0.7);
    synth::fadeOut(out, kRate, 0.4);
    return out;
}

Buffer santur()
{
    Buffer out = silence(1.9);
    // Shur on D: D, E koron (a quarter tone flat), F, G, A; run down from A.
    const double d4 = 293.66;
    auto step = [d4](double semitones) { return d4 * std::pow(2.0, semitones / 12); };
    const double run[] = {step(7), step(5), step(3), step(1.5), step(0)};
    double t = 0;
    for (double f : run) {
        addStroke(out, t, f, 0.8);
        t += 0.15;
    }
    // The closing octave, held with the santur's light tremolo (riz).
    for (int i = 0; i < 5; ++i) {
        const double level = 0.55 - 0.08 * i;
        addStroke(out, t + 0.07 * i, step(0), level);
        addStroke(out, t + 0.07 * i + 0.035, step(12), level * 0.7);
    }
    synth::normalize(out, 0.7);
    synth::fadeOut(out, kRate, 0.6);
    return out;
}

Buffer chime()
{
    Buffer out = silence(1.2);
    const std::vector<Partial> glass = {{1, 1.0, 0.45}, {2, 0.18, 0.25}, {3, 0.05, 0.15}, {4.2, 0.03, 0.08}};
    synth::addNote(out, kRate, {0.0, 783.99, 0.8, 0.006, glass});   // G5
    synth::addNote(out, kRate, {0.16, 1046.50, 1.0, 0.006, glass}); // C6
    synth::normalize(out, 0.6);
    synth::fadeOut(out, kRate, 0.35);
    return out;
}

std::vector<Sound> all()
{
    return {{"click", click()}, {"bell.wav", bell()}, {"santur.wav", santur()}, {"chime.wav", chime()}};
}

} // namespace sounds
