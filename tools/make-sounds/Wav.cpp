#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

void put16(std::string& out, std::uint16_t v)
{
    out += char(v & 0xFF);
    out += char(v >> 8);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, std::uint16_t(v & 0xFFFF));
    put16(out, std::uint16_t(v >> 16));
}

} // namespace

bool writeWav(const std::string& path, const synth::Buffer& samples, int rate)
{
    constexpr std::uint16_t channels = 1, bits = 16;
    const auto dataBytes = std::uint32_t(samples.size() * channels * bits / 8);
    std::string file;
    file += "RIFF";
    put32(file, 36 + dataBytes);
    file += "WAVEfmt ";
    put32(file, 16);
    put16(file, 1); // PCM
    put16(file, channels);
    put32(file, std::uint32_t(rate));
    put32(file, std::uint32_t(rate) * channels * bits / 8);
    put16(file, channels * bits / 8);
    put16(file, bits);
    file += "data";
    put32(file, dataBytes);
    for (double s : samples)
        put16(file, std::uint16_t(std::int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32767))));

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), std::streamsize(file.size()));
    return bool(out.flush());
}
