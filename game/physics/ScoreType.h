#pragma once

namespace zorvane {

// The kinds of points of a run.
enum class ScoreType {
    Regular = 0,  // hits of doll parts
    BoneBreak = 1,
    Dismembered = 2,   // a limb torn off
    VehicleBreak = 3,  // a vehicle part broken off
    Air = 4,           // air-time bonus
    Flip = 5,
};

inline constexpr int kScoreTypeCount = 6;

}  // namespace zorvane
