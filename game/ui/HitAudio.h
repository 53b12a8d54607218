#pragma once
// A contact sound whose loudness follows the impact speed: silent below the minimum speed,
// full volume at the maximum, louder still beyond it. The doll's parts make their own sounds,
// so contacts with them are silent here.
#include "game/physics/RandomAudio.h"

namespace zorvane {

class HitAudio : public RandomAudio {
    ZV_COMPONENT(HitAudio, RandomAudio)
  public:
    void OnCollisionEnter(const zv::Collision& collision) override;

  private:
    float _minForceToSound = 10.0f;
    float _maxForceToSound = 30.0f;
};

}  // namespace zorvane
