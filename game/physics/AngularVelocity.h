#pragma once
// A rotor: a body kept spinning about z at a set speed (radians per second), its sound
// rising with the speed. The crazy-traps switch triples the speed while it is on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/physics/TrapRun.h"

namespace zv {
class Rigidbody;
}

namespace zorvane {

class TimeScaleDependedAudio;

class AngularVelocity : public zv::Component {
    ZV_COMPONENT(AngularVelocity, zv::Component)
  public:
    float Velocity() const { return _velocity; }
    void SetVelocity(float velocity) { _velocity = velocity; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    zv::Ref<zv::Rigidbody> _rigidbody;
    float _velocity = 0;
    zv::Ref<TimeScaleDependedAudio> _audio;
    float _oldVelocity = 0;
    TrapRun::CrazySwitch _crazy;
};

}  // namespace zorvane
