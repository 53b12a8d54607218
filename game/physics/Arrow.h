#pragma once
// An arrow of a launcher or a turret: it flies straight along its own -x axis, optionally
// turning toward the doll. The crazy-traps switch makes it five times as fast while it is
// on, and so five times as hard-hitting.
#include "game/physics/Projectile.h"
#include "game/physics/TrapRun.h"

namespace zorvane {

class Arrow : public Projectile {
    ZV_COMPONENT(Arrow, Projectile)
  public:
    float OldSpeed() const { return _oldSpeed; }

    void Start() override;

  protected:
    void FollowCrazySwitch() override;

  private:
    float _oldSpeed = 200;
    TrapRun::CrazySwitch _crazy;
};

}  // namespace zorvane
