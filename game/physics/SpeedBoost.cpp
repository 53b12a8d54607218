#include "game/physics/SpeedBoost.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/VehiclePart.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(SpeedBoost) {
    t.Field("_force", &SpeedBoost::_force);
}

void SpeedBoost::OnTriggerEnter(Collider* other) {
    if (!other) return;
    VehiclePart* part = other->GetGameObject()->GetComponent<VehiclePart>();
    zv::Rigidbody* body = part ? part->Rigidbody() : nullptr;
    if (!body) return;
    // The point transform, as for wind: the pad's position, rotation and scale apply.
    body->AddForce(GetTransform()->TransformPoint({_force + body->mass * 200.0f, 0, 0}));
}

}  // namespace zorvane
