/*
 * Builds the complete file in memory, a 44-byte header and then the samples, and writes it out in
 * one go. Bytes are split by shifting, so the order is little-endian on any host. The data goes to
 * a temporary name first and is renamed once written.
 */
#include "tools/sounds/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace sounds {

bool WriteWav(const std::string& file, const Buffer& samples) {
    std::string bytes;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put16 = [&](uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xff));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    bytes += "RIFF";
    // Counts what follows this field: the 36 header bytes left plus the samples.
    put32(36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    bytes += "data";
    put32(dataBytes);
    for (float v : samples) {
        const float c = std::clamp(v, -1.0f, 1.0f);
        // Going through int16_t keeps the sign bits: -0.5 becomes -16384, stored as 0xC000.
        put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    const std::string tmp = file + ".tmp";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    return std::rename(tmp.c_str(), file.c_str()) == 0;
}

}  // namespace sounds
