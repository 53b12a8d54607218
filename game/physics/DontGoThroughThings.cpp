#include "game/physics/DontGoThroughThings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(DontGoThroughThings) {
    t.Field("layerMask", &DontGoThroughThings::layerMask).Field("skinWidth", &DontGoThroughThings::skinWidth);
}

void DontGoThroughThings::Awake() {
    myRigidbody = GetComponent<zv::Rigidbody>();
    previousPosition = myRigidbody ? myRigidbody->Position() : GetTransform()->Position();
    if (Collider* collider = GetComponent<Collider>()) {
        const Vector3 e = collider->GetBounds().extents;
        minimumExtent = std::min({e.x, e.y, e.z});
    }
    partialExtent = minimumExtent * (1.0f - skinWidth);
    sqrMinimumExtent = minimumExtent * minimumExtent;
}

void DontGoThroughThings::FixedUpdate() {
    zv::Rigidbody* body = myRigidbody.Get();
    if (!body) return;
    if (body->isKinematic) {
        // A kinematic body goes where the game puts it (a pose, a start point); the guard
        // follows, so the first free step is not measured from where the body was made and
        // the body is not pulled back through whatever lies between. The transform is read,
        // since a body placed this frame reaches the physics world only at the step.
        previousPosition = GetTransform()->Position();
        return;
    }
    const Vector3 movement = body->Position() - previousPosition;
    const float sqrLength = movement.SqrMagnitude();
    if (sqrLength > sqrMinimumExtent) {
        const float length = std::sqrt(sqrLength);
        RaycastHit hit;
        // Triggers are never gone through: only solid surfaces stop the body.
        if (Physics::Raycast(previousPosition, movement, hit, length, layerMask,
                             QueryTriggerInteraction::Ignore)) {
            body->SetPosition(hit.point - (movement / length) * partialExtent);
            Corrected(GetGameObject());
        }
    }
    previousPosition = body->Position();
}

}  // namespace zorvane
