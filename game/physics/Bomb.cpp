/*
 * Adds to the shared explosive behaviour what is particular to a bomb: its crazy-traps scaling,
 * what it hides when it blows, and its removal afterwards. The values saved in Start are the base
 * that Update returns to when the switch goes off.
 */
#include "game/physics/Bomb.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/physics/RunLink.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Bomb) {}

void Bomb::Awake() {
    Explosive::Awake();
    // Outside a run (the replay) a bomb stays where its template put it.
    if (!RunLink::Current()) {
        // A kinematic body is not moved by gravity or contacts.
        if (Rigidbody* body = GetComponent<Rigidbody>()) body->isKinematic = true;
    }
}

void Bomb::Start() {
    _oldBlowForce = _blowForce;
    _oldBlowRadius = _blowRadius;
    _crazy.Reset();
}

void Bomb::Update() {
    _crazy.Follow(
        [this] {
            // With a force of 100 and a radius of 15 the switch gives 200 and 22.5.
            _blowForce *= 2.0f;
            _blowRadius *= 1.5f;
        },
        [this] {
            _blowForce = _oldBlowForce;
            _blowRadius = _oldBlowRadius;
        });
    // Runs after the switch is followed, so the base update works with this frame's force and
    // radius.
    Explosive::Update();
}

bool Bomb::SoftTrigger(const Collision& collision) {
    return _isTNT && collision.gameObject && collision.gameObject->CompareTag(TrapRun::kPlayerTag);
}

void Bomb::HideOnBlow() {
    HideSprites();
    if (Renderer* own = GetComponent<Renderer>(); own && !dynamic_cast<ParticleSystem*>(own)) Hide(own);
    // The first picture of the bomb or its children; the blast effect is a renderer too, and
    // stays on.
    for (Renderer* r : GetComponentsInChildren<Renderer>(true)) {
        if (dynamic_cast<ParticleSystem*>(r)) continue;
        Hide(r);
        break;
    }
    if (Collider* own = GetComponent<Collider>()) Hide(own);
    // The object outlives its picture until the blast is over, so its body is taken out of the
    // simulation to keep it from falling or being pushed meanwhile.
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->isKinematic = true;
    for (Collider* c : GetComponentsInChildren<Collider>(true)) Hide(c);
}

bool Bomb::Chain(GameObject* object, float force) {
    return ChainKind<Bomb>(object, force);
}

void Bomb::AfterBlast() {
    Object::Destroy(GetGameObject());
}

}  // namespace zorvane
