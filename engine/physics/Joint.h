#pragma once
// A constraint between the body on this object and a connected body, or a fixed point of the
// world when there is none. The joint takes its rest pose (the relative pose the bodies have
// when it is enabled, or when connectedBody, the anchors, the axis or enableCollision change)
// and holds the bodies to it. It breaks when the force or torque it carries in a step exceeds
// breakForce or breakTorque: the components of its object receive OnJointBreak with that
// force and the joint is destroyed. A joint needs a Rigidbody on its object and adds one if
// there is none.
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace zv {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct JointState;
class JointRows;
}  // namespace detail

class Joint : public Component {
    ZV_COMPONENT(Joint, Component)
  public:
    Joint();
    ~Joint() override;

    // --- settings (template fields of the same names) ---
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;           // in this object's own (scaled) space
    Vector3 connectedAnchor;  // in the connected body's space, or the world's when there is none
    // Puts connectedAnchor where the anchor is when the rest pose is taken.
    bool autoConfigureConnectedAnchor = true;
    Vector3 axis{0, 0, 1};  // in this object's space; the plane's normal by default
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    bool enableCollision = false;  // whether the two bodies collide with each other
    // Kept for templates; the solver has no separate preprocessing stage.
    bool enablePreprocessing = true;

    // The force and torque (about the anchor) the joint applied to this body in the last step.
    Vector3 CurrentForce() const;
    Vector3 CurrentTorque() const;
    // The joint's own body.
    Rigidbody* Body() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- used by the physics world ---
    // Rows of the constraint for the coming solve.
    virtual void BuildRows(detail::JointRows& rows) const = 0;
    detail::JointState& State() const { return *_state; }

  private:
    std::unique_ptr<detail::JointState> _state;
    PhysicsWorld* _world = nullptr;
    mutable Ref<Rigidbody> _body;  // found once; looked up again when it goes
};

}  // namespace zv
