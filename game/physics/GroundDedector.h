#pragma once
// Ground contact of a body, and the graph of joints between bodies that carry one: the
// doll's parts, and the parts and wheels of a vehicle. Every physics step the doll asks,
// from its root part, whether any detector it can reach through unbroken joints (or through
// a body it rests on) touches the ground.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Joint;
class Rigidbody;
}  // namespace zv

namespace zorvane {

class GroundDedector : public zv::Component {
    ZV_COMPONENT(GroundDedector, zv::Component)
  public:
    // One joint between two detectors. Links are numbered -1, -2, -3 ... in the order they
    // are made, so their numbers never meet the (positive) object ids in a search list.
    class GdLink {
      public:
        GdLink(zv::Joint* joint, GroundDedector* parent, GroundDedector* child);
        int Id() const { return _id; }
        zv::Joint* Joint() const;
        GroundDedector* Parent() const { return _parent.Get(); }
        GroundDedector* Child() const { return _child.Get(); }
        // The joint no longer exists (the physics world destroys a joint that breaks).
        bool IsBroken() const;

      private:
        static inline int _lastId = 0;
        int _id;
        zv::Ref<zv::Joint> _joint;
        zv::Ref<GroundDedector> _parent;
        zv::Ref<GroundDedector> _child;
    };

    zv::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    bool TouchGround() const { return _touchGround; }
    GroundDedector* Collided() const { return _collided.Get(); }
    const std::vector<std::shared_ptr<GdLink>>& Links() const { return _links; }

    // The grounded search from this detector, with its own scratch list.
    bool CheckForGrounded();
    // The grounded search: true when `detector` or anything reachable from it through unbroken
    // links (or through the detector it last touched in the air) touches the ground. Each
    // detector and each link is visited at most once; `checkedIds` collects what was visited.
    static bool Check(GroundDedector* detector, std::vector<int>& checkedIds);

    // Creation: takes the body and links this object's joint to its parent's detector.
    void Awake() override;
    void OnCollisionEnter(const zv::Collision& collision) override;
    void OnCollisionExit(const zv::Collision& collision) override;

    // For tests and set-up code that places detectors by hand.
    void SetTouchGround(bool touch) { _touchGround = touch; }
    void SetCollided(GroundDedector* other) { _collided = other; }

  private:
    zv::Ref<zv::Rigidbody> _rigidbody;
    bool _touchGround = false;
    std::vector<std::shared_ptr<GdLink>> _links;
    std::vector<int> _checkedIds;
    zv::Ref<GroundDedector> _collided;
};

}  // namespace zorvane
