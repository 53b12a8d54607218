/*
 * The bomb gets one downward push when it starts, and each collision then stops its trail effect
 * and kicks what it met. A hit on the player throws the whole doll, far harder for the last bomb,
 * while other bodies are tossed upward. Nothing marks the bomb as spent, so a further collision
 * kicks again.
 */
#include "game/physics/RainBomb.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/RunLink.h"
#include "game/physics/TrapRun.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(RainBomb) {
    t.Field("IsLastBomb", &RainBomb::IsLastBomb).Field("BombFX", &RainBomb::BombFX).Field("FallSpeed", &RainBomb::FallSpeed);
}

void RainBomb::Start() {
    // Despite its name, FallSpeed is a force applied once, so the speed gained depends on the
    // body's mass.
    if (zv::Rigidbody* body = GetComponent<zv::Rigidbody>()) body->AddForce({0, -static_cast<float>(FallSpeed), 0});
    if (IsLastBomb) {
        if (GameObject* fx = BombFX.Get()) fx->GetTransform()->SetLocalScale({2, 2, 2});
    }
}

void RainBomb::OnCollisionEnter(const Collision& collision) {
    if (GameObject* fx = BombFX.Get()) {
        // Comes before the checks below, so the trail ends on whatever is touched, fixed geometry
        // included.
        if (ParticleSystem* trail = fx->GetComponent<ParticleSystem>()) trail->Stop();
    }
    GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag(TrapRun::kPlayerTag)) {
        // The kick goes to the doll that was hit (in a scene with two dolls, not always the
        // run's own), and to the run's doll when the tagged object is no doll part.
        DollPart* part = TrapRun::PartOf(other);
        RunLink* game = RunLink::Current();
        Doll* doll = part && part->Doll() ? part->Doll() : (game ? game->Doll() : nullptr);
        if (!doll) return;
        if (IsLastBomb) {
            // This range is positive throughout and at least 20 times the strongest ordinary kick,
            // whose range of -5000 to 5000 can take either sign or come out near nothing.
            doll->AddRandomForce(100000, 120000);
            Log::Message("Add Random Force");
        } else {
            doll->AddRandomForce(-5000, 5000);
        }
    } else if (collision.rigidbody) {
        const int x = Random::Range(-3000, 3000);
        // The upward part is fixed and only the sideways part varies, so the toss leans at most
        // about 31 degrees from straight up.
        collision.rigidbody->AddForce({static_cast<float>(x), 5000, 0});
    }
}

}  // namespace zorvane
