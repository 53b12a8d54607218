/*
 * Lowers the object's z angle each frame by speed times the unscaled frame time: 240 over half a
 * second is 120 degrees.
 */
#include "game/ui/SearchSpinner.h"

#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace zorvane {

ZV_REGISTER(SearchSpinner) {
    t.Field("speed", &SearchSpinner::speed);
}

void SearchSpinner::Update() {
    zv::Transform* t = GetTransform();
    zv::Vector3 angles = t->LocalEulerAngles();
    angles.z -= speed * zv::Time::UnscaledDeltaTime();
    t->SetLocalEulerAngles(angles);
}

}  // namespace zorvane
