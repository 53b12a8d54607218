#pragma once
// A homing missile: it flies along its own forward (z) axis at its own speed, turning toward
// the doll, and sticks and hurts like an arrow; its warhead blows after the warhead's delay.
// Its flight is started by the template (the launcher of a missile turret).
#include "engine/core/Quaternion.h"
#include "game/physics/Projectile.h"

namespace zorvane {

class FollowPlayer : public Projectile {
    ZV_COMPONENT(FollowPlayer, Projectile)
  public:
    float speed = 5;
    float rotateSpeed = 0.03f;

    // The turn of one frame toward `target`: about the axis from the forward axis toward the
    // target, by the angle between them x rotateSpeed x frame time (degrees).
    static zv::Quaternion Steer(const zv::Quaternion& rotation, const zv::Vector3& position,
                                const zv::Vector3& target, float rotateSpeed, float deltaTime);

  protected:
    void Fly(float deltaTime) override;
    bool LogsContacts() const override { return false; }
};

}  // namespace zorvane
