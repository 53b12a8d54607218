/*
 * Looks up the object named "head" once in Start and offers its transform as the aim target, or
 * null once it is gone, while solidity is decided by object name.
 */
#include "game/physics/RocketArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/physics/Collider.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(RocketArrow) {}

void RocketArrow::Start() {
    Projectile::Start();
    _head = GameObject::Find("head");
}

Transform* RocketArrow::AimTarget() const {
    GameObject* head = _head.Get();
    return head ? head->GetTransform() : nullptr;
}

bool RocketArrow::TurnsSolid(const Collider& other) const {
    return other.GetGameObject()->Name().find("Doll") != std::string::npos;
}

}  // namespace zorvane
