#pragma once
// Lets the player grab a body of a doll with the pointer and drag it about in the sandbox,
// while the sandbox's character-control switch is on (GameData::isCharacterControllable).
// The drag works through the body's velocity, which pulls it toward the pointer like a stiff
// spring and is damped a little every frame, so the world keeps acting on the body; letting
// go stops it dead. The grab area (a sphere) and the "hold" label show only while dragging
// is allowed; the label stays upright however the body turns.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace zv {
class GameObject;
class Rigidbody;
class SphereCollider;
}  // namespace zv

namespace zorvane {

class TouchMoving : public zv::Component {
    ZV_COMPONENT(TouchMoving, zv::Component)
  public:
    // How hard the body is pulled toward the pointer: its velocity is this times the distance.
    static constexpr float kPull = 10.0f;
    // Share of the velocity taken away per second while dragging.
    static constexpr float kDamping = 5.0f;

    // Set in the template.
    zv::Ref<zv::SphereCollider> _sphereCollider;
    zv::Ref<zv::GameObject> _holdText;

    zv::Ref<zv::Rigidbody> rb;
    bool isDragging = false;
    zv::Vector3 offset;

    static bool DraggingAllowed();
    // The pointer's place in the world at the body's depth.
    zv::Vector3 PointerWorldPosition() const;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

  private:
    void MarkForWindowTests(bool allowed);
};

}  // namespace zorvane
