/*
 * A burst is a sequence that starts the object's particle system and stops it half a second later.
 * Collision callbacks arrive apart from that sequence and turn a particle hit into a push on a
 * doll or on another body.
 */
#include "game/physics/ThunderBow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/RunLink.h"
#include "game/physics/TrapRun.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ThunderBow) {
    t.Method("StartThunderFX", &ThunderBow::StartThunderFX);
}

void ThunderBow::StartThunderFX() {
    StartSequence(Burst());
}

Sequence ThunderBow::Burst() {
    ParticleSystem* bolts = GetComponent<ParticleSystem>();
    // A call during a burst ends here, so it neither restarts nor lengthens the one under way.
    if (!bolts || bolts->IsPlaying()) co_return;
    bolts->Play();
    Log::Debug("Shoot");
    co_await WaitSeconds(0.5);
    // Looked up again because the component may have gone during the wait, which would leave the
    // old pointer dangling.
    if ((bolts = GetComponent<ParticleSystem>())) bolts->Stop();
}

void ThunderBow::OnParticleCollision(GameObject* other) {
    if (!other) return;
    Log::Debug(other->Name());
    if (other->CompareTag(TrapRun::kPlayerTag)) {
        // The doll the bolt struck: in a scene with two dolls it need not be the run's own.
        DollPart* part = TrapRun::PartOf(other);
        RunLink* game = RunLink::Current();
        Doll* doll = part ? part->Doll() : (game ? game->Doll() : nullptr);
        if (doll) doll->AddForceToDoll();
    } else if (zv::Rigidbody* body = other->GetComponent<zv::Rigidbody>()) {
        body->AddForce({0, 120000, 0});
    }
}

}  // namespace zorvane
