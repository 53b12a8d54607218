/*
 * Each frame this puts its own transform at the target's position plus the offset, and stays put
 * while there is no target.
 */
#include "game/scenes/CameraPoint.h"

#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(CameraPoint) {
    t.Field("target", &CameraPoint::target).Field("offset", &CameraPoint::offset);
}

void CameraPoint::Update() {
    if (Transform* t = target.Get()) GetTransform()->SetPosition(t->Position() + offset);
}

}  // namespace zorvane
