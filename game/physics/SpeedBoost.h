#pragma once
// A boost pad: every part of a vehicle that enters it gets one push along the pad, the
// harder the heavier the part.
#include "engine/core/Component.h"

namespace zorvane {

class SpeedBoost : public zv::Component {
    ZV_COMPONENT(SpeedBoost, zv::Component)
  public:
    float BoostForce() const { return _force; }

    void OnTriggerEnter(zv::Collider* other) override;

  private:
    float _force = 1000;
};

}  // namespace zorvane
