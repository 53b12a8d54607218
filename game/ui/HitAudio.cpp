#include "game/ui/HitAudio.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(HitAudio) {
    t.Field("_minForceToSound", &HitAudio::_minForceToSound)
        .Field("_maxForceToSound", &HitAudio::_maxForceToSound);
}

namespace {
// The doll's parts live in the physics world, which builds on the sounds; they are known here
// by their registered type name.
bool IsDollPart(const GameObject* g) {
    return g && g->GetComponent("DollPart") != nullptr;
}
}  // namespace

void HitAudio::OnCollisionEnter(const Collision& collision) {
    if (IsDollPart(collision.gameObject)) return;
    if (collision.rigidbody && IsDollPart(collision.rigidbody->GetGameObject())) return;
    const float speed = collision.relativeVelocity.Magnitude();
    if (speed < _minForceToSound) return;
    Play(speed / _maxForceToSound);
}

}  // namespace zorvane
