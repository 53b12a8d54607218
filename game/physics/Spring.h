#pragma once
// A springboard: when something lands on it, its spring goes soft for a moment (the board
// gives way) and then stiff (it throws what lies on it), and only then takes a new landing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class SpringJoint;
}

namespace zorvane {

class Spring : public zv::Component {
    ZV_COMPONENT(Spring, zv::Component)
  public:
    float MinSpring = 50;
    float MaxSpring = 5000;
    float TimeLast = 0.3f;

    zv::SpringJoint* SpringJoint() const { return _springJoint.Get(); }
    bool IsSpringing() const { return _isSpringing; }

    void Start() override;
    void OnCollisionEnter(const zv::Collision& collision) override;

  private:
    zv::Sequence Bounce();

    zv::Ref<zv::SpringJoint> _springJoint;
    bool _isSpringing = false;
};

}  // namespace zorvane
