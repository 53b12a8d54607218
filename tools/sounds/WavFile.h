#pragma once
#include <string>

#include "tools/sounds/Synth.h"

namespace sounds {

// Writes 16-bit mono PCM at kRate; false when the file cannot be written.
bool WriteWav(const std::string& file, const Buffer& samples);

}  // namespace sounds
