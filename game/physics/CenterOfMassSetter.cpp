/*
 * Reparents the marker under this object first and only then reads its local position for the
 * body, so the two steps cannot swap; a missing marker changes nothing.
 */
#include "game/physics/CenterOfMassSetter.h"

#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(CenterOfMassSetter) {
    t.Field("_center", &CenterOfMassSetter::_center);
}

void CenterOfMassSetter::Awake() {
    Transform* center = _center.Get();
    if (!center) return;
    center->SetParent(GetTransform(), true);
    if (auto* body = GetComponent<Rigidbody>()) body->SetCenterOfMass(center->LocalPosition());
}

}  // namespace zorvane
