#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace synth {

void addNote(Buffer& out, int rate, const Note& note)
{
    const auto first = static_cast<size_t>(std::max(0.0, note.start * rate));
    for (const Partial& p : note.partials) {
        const double w = 2 * std::numbers::pi * note.frequency * p.ratio / rate;
        if (w >= std::numbers::pi) // above the Nyquist frequency: leave it out
            continue;
        for (size_t i = first; i < out.size(); ++i) {
            const double t = double(i - first) / rate;
            const double rise = note.attack > 0 ? std::min(1.0, t / note.attack) : 1.0;
            const double envelope = rise * std::exp(-t / p.decay);
            if (envelope < 1e-5 && t > note.attack)
                break;
            out[i] += note.level * p.level * envelope * std::sin(w * double(i - first));
        }
    }
}

void addTick(Buffer& out, int rate, double start, double length, double level)
{
    // A fixed generator keeps the files the same from one build to the next.
    std::uint32_t state = 0x9E3779B9u;
    double low = 0;
    const auto first = static_cast<size_t>(start * rate);
    const auto count = static_cast<size_t>(length * rate);
    const double rise = 0.0003 * rate; // a short rise, so that even a tick starts from silence
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const double white = double(state >> 8) / double(1u << 24) * 2 - 1;
        low += 0.35 * (white - low); // soften the hiss
        const double t = double(i) / double(count);
        out[first + i] += level * low * (1 - t) * (1 - t) * std::min(1.0, double(i) / rise);
    }
}

void normalize(Buffer& out, double peak)
{
    double loudest = 0;
    for (double s : out)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (double& s : out)
            s *= peak / loudest;
}

void fadeOut(Buffer& out, int rate, double seconds)
{
    const auto count = std::min(out.size(), static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / double(count); // 0 at the fade's start
        const double gain = 0.5 * (1 + std::cos(std::numbers::pi * t));
        out[out.size() - count + i] *= gain;
    }
    if (!out.empty())
        out.back() = 0;
}

} // namespace synth
