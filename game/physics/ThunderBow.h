#pragma once
// The bow of a thunder turret, on an object whose particles (the lightning) collide with the
// world: a burst lasts half a second, and a bolt that strikes a doll part throws that doll
// up and scores a hit; one that strikes another body throws the body up.
#include "engine/core/Component.h"

namespace zv {
class ParticleSystem;
}

namespace zorvane {

class ThunderBow : public zv::Component {
    ZV_COMPONENT(ThunderBow, zv::Component)
  public:
    // One burst, unless one is under way.
    void StartThunderFX();

    void OnParticleCollision(zv::GameObject* other) override;

  private:
    zv::Sequence Burst();
};

}  // namespace zorvane
