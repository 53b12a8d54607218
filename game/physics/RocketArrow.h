#pragma once
// A rocket of the missile rain: the arrow's flight with a warhead, turning toward the doll's
// head when it aims. It sticks into what it touches (staying a trigger unless that is the
// doll's root) and sets its warhead off.
#include "game/physics/Projectile.h"

namespace zv {
class GameObject;
}

namespace zorvane {

class RocketArrow : public Projectile {
    ZV_COMPONENT(RocketArrow, Projectile)
  public:
    zv::GameObject* Head() const { return _head.Get(); }

    void Start() override;

  protected:
    zv::Transform* AimTarget() const override;
    bool BlowsBombsItHits() const override { return false; }
    bool TurnsSolid(const zv::Collider& other) const override;

  private:
    zv::Ref<zv::GameObject> _head;
};

}  // namespace zorvane
