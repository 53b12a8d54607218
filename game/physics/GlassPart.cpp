/*
 * Holds a rigidbody kinematic from Start on and gives it over to the physics in a collision,
 * playing a sound through the linked RandomAudio when one is set.
 */
#include "game/physics/GlassPart.h"

#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/RandomAudio.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(GlassPart) {
    t.Field("BrokenGlassSounds", &GlassPart::BrokenGlassSounds);
}

void GlassPart::Start() {
    m_rb = GetComponent<zv::Rigidbody>();
    if (zv::Rigidbody* body = m_rb.Get()) {
        body->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
        body->isKinematic = true;
    }
}

void GlassPart::OnCollisionEnter(const Collision&) {
    zv::Rigidbody* body = m_rb.Get();
    // With no body found in Start, a collision gives neither a fall nor a sound.
    if (!body) return;
    body->isKinematic = false;
    body->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
    if (RandomAudio* sound = BrokenGlassSounds.Get()) sound->Play(Random::Range(0.1f, 0.5f));
}

}  // namespace zorvane
