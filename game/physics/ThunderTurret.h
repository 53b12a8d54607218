#pragma once
// A thunder turret: it turns toward the doll and, while the doll is within its radius, fires
// one lightning burst after another from its bow. It aims and fires only in the game scene,
// whether or not the run has started. The crazy-traps switch doubles its reach while it is on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/physics/TrapRun.h"

namespace zv {
class Transform;
}

namespace zorvane {

class ThunderBow;

class ThunderTurret : public zv::Component {
    ZV_COMPONENT(ThunderTurret, zv::Component)
  public:
    float Radius() const { return _radius; }
    bool InRadius() const { return _inRadius; }

    void Start() override;
    void Update() override;

  private:
    zv::Ref<zv::Transform> _transform;
    bool _inRadius = false;
    zv::Ref<ThunderBow> _thunderBow;
    float _radius = 10;
    float _oldRadius = 10;
    TrapRun::CrazySwitch _crazy;
};

}  // namespace zorvane
