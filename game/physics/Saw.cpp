/*
 * Drives a blade from two sides: Update turns it, counts down the cutting sound's minimum time and
 * sets the pitch, while the collision callbacks push and damage what touches it through Cut. Both
 * sides share the speed and force, and _time, which blocks a change of sound while above zero.
 * Start has to store the starting speed and force first, as Update compares against them.
 */
#include "game/physics/Saw.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/GameData.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/RunLink.h"
#include "game/physics/TimeScaleDependedAudio.h"
#include "game/physics/TrapRun.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Saw) {
    t.Field("_damageMultiplier", &Saw::_damageMultiplier)
        .Field("_rotate", &Saw::_rotate)
        .Field("_rotateSpeed", &Saw::_rotateSpeed)
        .Property("RotateSpeed", &Saw::RotateSpeed, &Saw::SetRotateSpeed)
        .Field("_force", &Saw::_force)
        .Field("_audio", &Saw::_audio)
        .Field("_idleSound", &Saw::_idleSound)
        .Field("_activeSound", &Saw::_activeSound)
        .Field("_activeSoundMinTime", &Saw::_activeSoundMinTime)
        .Method("PlayActive", &Saw::PlayActive)
        .Method("PlayIdle", &Saw::PlayIdle);
}

TimeScaleDependedAudio* Saw::Audio() {
    // The search runs at most once, so a saw without audio does not search its children again
    // every frame.
    if (!_audio && !_audioLookedUp) {
        _audioLookedUp = true;
        _audio = GetComponentInChildren<TimeScaleDependedAudio>(true);
    }
    return _audio.Get();
}

void Saw::Start() {
    _oldRotateSpeed = _rotateSpeed;
    _oldForce = _force;
    if (TimeScaleDependedAudio* audio = Audio()) {
        if (AudioSource* source = audio->AudioSource()) source->loop = true;
    }
    StartSequence(FirstIdle());
}

// Saws of a level do not all start their sound at once.
Sequence Saw::FirstIdle() {
    co_await WaitSeconds(Random::Range(0.0f, 0.5f));
    PlayIdle();
}

void Saw::Update() {
    if (GameData::isCrazyTrap) {
        // Equality with the stored values keeps the tripling from repeating each frame: -1200 and
        // 100 become -3600 and 300, which no longer match.
        if (_rotateSpeed == _oldRotateSpeed && _force == _oldForce) {
            _rotateSpeed *= 3.0f;
            _force *= 3.0f;
        }
    } else if (_rotateSpeed != _oldRotateSpeed && _force != _oldForce) {
        _rotateSpeed = _oldRotateSpeed;
        _force = _oldForce;
    }
    const float dt = Time::DeltaTime();
    if (Transform* blade = _rotate.Get()) blade->Rotate({0, 0, _rotateSpeed * dt});
    if (_time > 0) {
        _time -= dt;
        // Also when it lands on 0 exactly (0.1 s in steps of 0.02 can), or the cutting sound
        // would never give way to the running one.
        if (_time <= 0) {
            _time = 0;
            PlayIdle();
        }
    }
    if (TimeScaleDependedAudio* audio = Audio()) {
        // Pitch 1 at the default speed, 2 at three times that speed, none standing.
        const float a = std::fabs(_rotateSpeed) / 1200.0f;
        audio->Pitch = a > 0 ? a + (1.0f - a) * 0.5f : 0.0f;
    }
}

void Saw::OnCollisionEnter(const Collision& collision) {
    PlayActive();
    Cut(collision, true);
}

void Saw::OnCollisionStay(const Collision& collision) {
    // With the time scale at 0 the contact does no further cutting.
    if (Time::TimeScale() > 0) Cut(collision, false);
}

void Saw::OnCollisionExit(const Collision&) {
    PlayIdle();
}

void Saw::Cut(const Collision& collision, bool first) {
    zv::Rigidbody* body = collision.rigidbody;
    if (!body || collision.contacts.empty()) return;
    const ContactPoint& contact = collision.contacts.front();
    const Vector3 n = contact.normal;
    // The contact normal turned a quarter clockwise, which gives the blade's edge direction: (0,
    // 1) becomes (1, 0). A normal with no x or y part leaves a zero vector and so no push.
    const Vector3 along{n.y, -n.x, 0};
    const Vector3 unit = along.Magnitude() > 1e-5f ? along.Normalized() : Vector3{};
    // The sign of the speed picks the direction. With normal (0, 1), speed -1200 and force 100,
    // the push is (-100, 0, 0) and the torque below is +100.
    _tempForce = unit * (_rotateSpeed >= 0 ? _force : -_force);
    body->AddForce(_tempForce);
    body->AddTorque({0, 0, _rotateSpeed <= 0 ? _force : -_force});

    DollPart* part = collision.gameObject ? TrapRun::PartOf(collision.gameObject) : nullptr;
    if (!part) return;
    _part = part;
    const Doll* doll = part->Doll();
    const float minDamage = doll ? static_cast<float>(doll->MinDamage) : 0.0f;
    // Impact speed times the multiplier, plus the doll's minimum, with the fraction dropped: 7.9 *
    // 1 + 3 gives 10.
    const int damage = static_cast<int>(collision.relativeVelocity.Magnitude() * _damageMultiplier + minDamage);
    part->Damage(damage, {contact.point}, 3.0f);
    if (first) TrapRun::AddGoalProgress(GoalType::Saws);
}

void Saw::RecordSound(const char* method) {
    if (ReplayManager* recorder = RunLink::Recorder()) {
        recorder->AddEvent(ReplayManager::GetGameObjectPath(GetTransform()), method,
                           MethodArg{recorder->RecordTime()});
    }
}

void Saw::PlayActive(float) {
    // New contacts within the minimum time neither restart the cutting sound nor lengthen it.
    if (_time > 0) return;
    _time = _activeSoundMinTime;
    if (TimeScaleDependedAudio* audio = Audio()) {
        if (AudioSource* source = audio->AudioSource()) {
            source->SetClip(_activeSound);
            TrapRun::PlaySound(source);
        }
    }
    RecordSound("PlayActive");
}

void Saw::PlayIdle(float) {
    // A contact that ends early is ignored here; Update calls again when _time runs out. With a
    // minimum of 0.1 s, an exit after 0.04 s brings the idle sound back about 0.06 s later.
    if (_time > 0) return;
    if (TimeScaleDependedAudio* audio = Audio()) {
        if (AudioSource* source = audio->AudioSource()) {
            source->SetClip(_idleSound);
            TrapRun::PlaySound(source);
        }
    }
    RecordSound("PlayIdle");
}

}  // namespace zorvane
