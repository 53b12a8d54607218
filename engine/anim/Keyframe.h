#pragma once
// One key of an animation curve: a value at a time, with the slopes the curve leaves and
// enters it by, and optional tangent weights.
#include <cstdint>

namespace zv {

// Which tangents of a key use their weights (the others act as weight 1/3).
enum class WeightedMode {
    None = 0,
    In = 1,
    Out = 2,
    Both = 3,
};

struct Keyframe {
    static constexpr float kDefaultWeight = 1.0f / 3.0f;

    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) arriving at and leaving the key; an infinite one holds
    // the earlier value flat up to the next key (a step).
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    // Share of the segment's length that a weighted tangent reaches along time.
    float inWeight = kDefaultWeight;
    float outWeight = kDefaultWeight;
    WeightedMode weightedMode = WeightedMode::None;
    // The tangents follow the neighbouring keys (set by AnimationCurve::AddKey(time, value)).
    bool smooth = false;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_, float inWeight_,
                       float outWeight_)
        : time(time_),
          value(value_),
          inTangent(inTangent_),
          outTangent(outTangent_),
          inWeight(inWeight_),
          outWeight(outWeight_),
          weightedMode(WeightedMode::Both) {}

    bool operator==(const Keyframe&) const = default;
};

}  // namespace zv
