#pragma once
// What the tool makes: each clip by its file name and the recipe that makes it.
#include <string>
#include <vector>

#include "tools/sounds/Synth.h"

namespace sounds {

struct Recipe {
    std::string name;  // file name without ".wav"
    Buffer (*make)();
};

const std::vector<Recipe>& EffectRecipes();
const std::vector<Recipe>& MusicRecipes();

// A simple room: a few combs and all-passes (Schroeder), mixed in at `wet`.
void Reverb(Buffer& b, float wet, float size = 1.0f);

}  // namespace sounds
