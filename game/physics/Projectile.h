#pragma once
// What arrows, rockets and homing missiles share: they lie idle (their collider off) until
// shot, fly at the doll, stick into the first thing they touch (through a new fixed joint,
// to the world when it has no body), push it and hurt a doll part. Wheels, saws, trigger
// zones, other arrows and things on the projectile's own layer are flown through. A
// projectile may carry a warhead (a Bomb on its own object), set off when it sticks.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace zv {
class AudioSource;
class Collider;
class Rigidbody;
class Transform;
}  // namespace zv

namespace zorvane {

class Bomb;

class Projectile : public zv::Component {
    ZV_COMPONENT(Projectile, zv::Component)
  public:
    // Starts the flight: the collider on, the start point taken, the shot heard.
    void Shoot();
    void PlayShootSound();
    void PlayHitSound();

    bool IsFlying() const { return _isFlying; }
    float Speed() const { return _speed; }
    zv::Vector3 ShootPosition() const { return _shootPosition; }
    zorvane::Bomb* Warhead() const { return _bomb.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(zv::Collider* other) override;

    // The smoothing step of the turn toward a target: the share of the angle left that one
    // frame turns (a critically damped step from rest, 0 when `aimSpeed` is 0).
    static float AimShare(float deltaTime, float aimSpeed);

  protected:
    // Crazy traps (arrows only).
    virtual void FollowCrazySwitch() {}
    // One frame of flight, once it is known to fly.
    virtual void Fly(float deltaTime);
    // The point to turn toward (none: no turn).
    virtual zv::Transform* AimTarget() const;
    // An arrow and a homing missile blow a bomb they fly into, and vanish.
    virtual bool BlowsBombsItHits() const { return true; }
    // Whether the projectile stops being a trigger when it sticks into `other`.
    virtual bool TurnsSolid(const zv::Collider& other) const {
        (void)other;
        return true;
    }
    virtual bool LogsContacts() const { return true; }
    // The straight flight along the projectile's own -x axis, turning toward its target when
    // it aims, and the look-ahead ray that sticks a body-less projectile into fixed geometry.
    void FlyStraight(float deltaTime);
    void Attach(zv::Collider* other);

    zv::Ref<zv::Transform> _transform;
    zv::Vector3 _shootPosition;
    zv::RaycastHit _hit;
    zv::Ref<zv::Rigidbody> _rigidbody;
    bool _isFlying = false;
    std::string _path;
    zv::Ref<zorvane::Bomb> _bomb;
    float _speed = 200;
    bool _autoAim = false;
    float _autoAimSpeed = 0;
    float _forceMultiplier = 1;
    float _damageMultiplier = 1;
    zv::Ref<zv::AudioSource> _shootSound;
    zv::Ref<zv::AudioSource> _hitSound;
};

}  // namespace zorvane
