/*
 * Rewrites the body's angular velocity on each physics step, so friction or a hit cannot slow the
 * spin for good. The per-frame update settles the speed first, tripled or restored by the switch,
 * and derives the sound's pitch from it.
 */
#include "game/physics/AngularVelocity.h"

#include <cmath>

#include "engine/core/ObjectTree.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/TimeScaleDependedAudio.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(AngularVelocity) {
    t.Field("_velocity", &AngularVelocity::_velocity)
        .Property("Velocity", &AngularVelocity::Velocity, &AngularVelocity::SetVelocity)
        .Field("_audio", &AngularVelocity::_audio);
}

void AngularVelocity::Awake() {
    _rigidbody = GetComponent<zv::Rigidbody>();
    if (!_audio) _audio = GetComponentInChildren<TimeScaleDependedAudio>(true);
}

void AngularVelocity::Start() {
    _oldVelocity = _velocity;
    _crazy.Reset();
}

void AngularVelocity::Update() {
    _crazy.Follow([this] { _velocity *= 3.0f; }, [this] { _velocity = _oldVelocity; });
    // The sign only gives the direction of spin, so -8 and 8 both give a pitch of 2.
    if (TimeScaleDependedAudio* audio = _audio.Get()) audio->Pitch = std::fabs(_velocity) * 0.25f;
}

void AngularVelocity::FixedUpdate() {
    if (zv::Rigidbody* body = _rigidbody.Get()) body->SetAngularVelocity({0, 0, _velocity});
}

}  // namespace zorvane
