#pragma once
// The text of an effect's replay event (blood, dust): the strength, then "_x;y;z" for each
// point, numbers in the general format with at most 7 significant digits. Body parts and
// grounds write it when they show an effect and read it back when playback calls them.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace zorvane::EffectPoints {

std::string Text(float strength, const std::vector<zv::Vector3>& points);

struct Parsed {
    float strength = 0;
    std::vector<zv::Vector3> points;
    // The pieces that were not "x;y;z" (left out of `points`).
    std::vector<std::string> badPieces;
};
// Nothing when the strength is not a number.
std::optional<Parsed> Parse(const std::string& text);

}  // namespace zorvane::EffectPoints
