/*
 * Places objects at one set position: Awake moves its own object there, while Init copies the
 * template named by Doll and moves the copy, doing nothing when no copy results.
 */
#include "game/physics/DollInitPos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(DollInitPos) {
    t.Field("Doll", &DollInitPos::Doll)
        .Field("Vehicle", &DollInitPos::Vehicle)
        .Field("posInit", &DollInitPos::posInit)
        .Method("Init", &DollInitPos::Init);
}

void DollInitPos::Awake() {
    GetTransform()->SetPosition(posInit);
}

void DollInitPos::Init() {
    if (GameObject* doll = Resources::Instantiate(Doll)) doll->GetTransform()->SetPosition(posInit);
}

}  // namespace zorvane
