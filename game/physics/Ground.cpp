/*
 * Turns a hard collision with a rigidbody into dust at its contact points and, when RunLink has a
 * recorder, stores the same dust as a text event under this object's path. ShowDust is the
 * playback side: it parses such a text and emits the dust again without measuring a collision.
 * Start takes the path, so it has to run before an event is recorded.
 */
#include "game/physics/Ground.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/Bomb.h"
#include "game/physics/EffectPoints.h"
#include "game/physics/ParticleElement.h"
#include "game/physics/ParticlesManager.h"
#include "game/physics/RunLink.h"
#include "game/physics/TrapRun.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Ground) {
    t.Field("_particleName", &Ground::_particleName)
        .Field("_minForceToParticle", &Ground::_minForceToParticle)
        .Method("ShowDust", &Ground::ShowDust);
}

// The sum is truncated, not rounded: 20.6 + 5.9 gives 26, which still raises dust at the default
// minimum of 26 because only a lower speed is refused.
int Ground::ImpactSpeed(float relativeSpeed, float bodySpeed) {
    return static_cast<int>(relativeSpeed + bodySpeed);
}

// For speed 40 and mass 2 the strength is 40 x 2.5 / 200 = 0.5, or 0.05 for a bomb.
float Ground::DustStrength(int impactSpeed, float mass, bool isBomb) {
    const float strength = static_cast<float>(impactSpeed) * (mass * 0.75f + 1.0f) / 200.0f;
    return isBomb ? strength * 0.1f : strength;
}

void Ground::Start() {
    _path = ReplayManager::GetGameObjectPath(GetTransform());
}

void Ground::OnCollisionEnter(const Collision& collision) {
    const zv::Rigidbody* body = collision.rigidbody;
    if (!body) return;
    ParticleElement* dust = ParticlesManager::Get(_particleName);
    if (!dust) return;
    const int s = ImpactSpeed(collision.relativeVelocity.Magnitude(), body->Velocity().Magnitude());
    if (_minForceToParticle > static_cast<float>(s)) return;
    const bool isBomb = collision.gameObject && collision.gameObject->GetComponent<Bomb>();
    const float strength = DustStrength(s, body->mass, isBomb);
    std::vector<Vector3> points;
    for (size_t i = 0; i < collision.contacts.size() && i < 3; ++i) {
        points.push_back(collision.contacts[i].point);
        dust->Emit(collision.contacts[i].point, 0, strength);
    }
    if (RunLink::Recorder()) TrapRun::RecordEvent(_path, "ShowDust", MethodArg{EffectPoints::Text(strength, points)});
}

void Ground::ShowDust(const std::string& parameters) {
    ParticleElement* dust = ParticlesManager::Get(_particleName);
    if (!dust) return;
    const std::optional<EffectPoints::Parsed> parsed = EffectPoints::Parse(parameters);
    if (!parsed) {
        Log::Warning("ShowDust: the strength of \"" + parameters + "\" is not a number");
        return;
    }
    for (const Vector3& p : parsed->points) dust->Emit(p, 0, parsed->strength);
}

}  // namespace zorvane
