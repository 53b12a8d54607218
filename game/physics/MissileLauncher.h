#pragma once
// The launch of a missile turret's homing missiles: the template binds their flight to the
// run's push. A set time after the push the missiles below it leave one by one, an interval
// apart.
#include "engine/core/Component.h"
#include "game/physics/TrapRun.h"

namespace zorvane {

class MissileLauncher : public zv::Component {
    ZV_COMPONENT(MissileLauncher, zv::Component)
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    zv::Sequence Launch();

    float _delay = 1;
    float _interval = 1.5f;
    TrapRun::DismountListener _push;
};

}  // namespace zorvane
