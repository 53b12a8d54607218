#pragma once
// The standard easing curves: progress in [0, 1] mapped to eased progress (0 -> 0, 1 -> 1;
// Back and Elastic overshoot on the way).
#include <optional>
#include <string>
#include <string_view>

namespace zv {

enum class Ease {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    // Back and forth between the start and the end, a number of legs (3 unless set).
    Flash,
    FlashIn,
    FlashOut,
    FlashInOut,
};

class Easing {
  public:
    static constexpr float kBackOvershoot = 1.70158f;
    static constexpr float kElasticPeriod = 0.3f;
    static constexpr int kFlashLegs = 3;

    // `overshoot`: Back's overshoot, Elastic's amplitude (at least 1) or the number of
    // Flash legs; `period`: Elastic's period. Unset ones take the standard values.
    static float Evaluate(Ease ease, float t, std::optional<float> overshoot = std::nullopt,
                          std::optional<float> period = std::nullopt);

    // "CubicIn", "InCubic", "easeInCubic", "cubic-in", "back out", "exponential-out" ...
    // (case and separators ignored). Nothing for an unknown name.
    static std::optional<Ease> FromName(std::string_view name);
    // The canonical name, e.g. "CubicIn".
    static const char* Name(Ease ease);
};

}  // namespace zv
