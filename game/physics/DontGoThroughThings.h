#pragma once
// Keeps a fast body from passing through a thin collider between two physics steps: when the
// body moved further than its smallest half-extent in a step, a ray along the move finds what
// it went through and the body is put back just short of it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace zv {
class GameObject;
class Rigidbody;
}  // namespace zv

namespace zorvane {

class DontGoThroughThings : public zv::Component {
    ZV_COMPONENT(DontGoThroughThings, zv::Component)
  public:
    int layerMask = -1;
    // Share of minimumExtent by which a body that is put back still reaches into the surface.
    float skinWidth = 0.1f;
    float minimumExtent = 0;
    float partialExtent = 0;
    float sqrMinimumExtent = 0;
    zv::Vector3 previousPosition;
    zv::Ref<zv::Rigidbody> myRigidbody;

    // Raised with the body's object each time one is put back (the sandbox listens).
    static inline zv::Event<zv::GameObject*> Corrected;

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace zorvane
