#pragma once
// A bumper: a body that touches it is pushed away from its centre over a few physics steps,
// harder the farther from the centre it touched. The crazy-traps switch makes it five times
// as strong while it is on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsEnums.h"
#include "game/physics/TrapRun.h"

namespace zv {
class Rigidbody;
}

namespace zorvane {

class Bouncy : public zv::Component {
    ZV_COMPONENT(Bouncy, zv::Component)
  public:
    zv::Vector3 LastForce() const { return _force; }
    float BounceForce() const { return _bounceForce; }
    int BounceFrames() const { return _bounceFrames; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const zv::Collision& collision) override;

  private:
    zv::Sequence Push(zv::Ref<zv::Rigidbody> body, zv::Vector3 force);

    zv::Vector3 _force;
    float _bounceForce = 3000;
    zv::ForceMode _forceMode = zv::ForceMode::Force;
    int _bounceFrames = 5;
    float _oldBounceForce = 3000;
    TrapRun::CrazySwitch _crazy;
};

}  // namespace zorvane
