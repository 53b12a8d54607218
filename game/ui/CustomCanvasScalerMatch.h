#pragma once
// Chooses how a canvas scales by the screen's shape: screens wider than the reference match
// one way, narrower ones the other, and ones of the reference's shape keep the scaler's own
// value.
#include "engine/core/Component.h"

namespace zorvane {

class CustomCanvasScalerMatch : public zv::Component {
    ZV_COMPONENT(CustomCanvasScalerMatch, zv::Component)
  public:
    int _standartWidth = 1920;
    int _standartHeight = 1080;
    float _lessStandartMatch = 0.0f;
    float _overStandartMatch = 1.0f;

    // The match for a camera of that aspect ratio, or `current` when it is near the reference's.
    float MatchFor(float aspect, float current) const;

    void Awake() override;
};

}  // namespace zorvane
