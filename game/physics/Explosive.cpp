/*
 * Takes an explosive from its trigger to the aftermath. Contacts and outside calls pass through
 * DoBlow and a delay, the run's push can start a separate timer, and both end in Blow, which shows
 * the effects and may start the Blast sequence. `_isBlowed` bars a second scheduling and
 * `_hasBlown` a second blast. Derived kinds add their own hiding, chaining and aftermath through
 * the virtual hooks.
 */
#include "game/physics/Explosive.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/physics/DollPart.h"
#include "game/physics/RunLink.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Explosive) {
    t.Field("_blowParticles", &Explosive::_blowParticles)
        .Field("_sound", &Explosive::_sound)
        .Field("_triggerForce", &Explosive::_triggerForce)
        .Field("_blowForce", &Explosive::_blowForce)
        .Field("_blowRadius", &Explosive::_blowRadius)
        .Field("_blowTime", &Explosive::_blowTime)
        .Field("_blowDelay", &Explosive::_blowDelay)
        .Field("_blowTimer", &Explosive::_blowTimer)
        .Field("_cameraShake", &Explosive::_cameraShake)
        .Field("_isTNT", &Explosive::_isTNT)
        .Field("bombSprite", &Explosive::bombSprite)
        .Field("SurikenRed", &Explosive::SurikenRed)
        .Field("SurikenWhite", &Explosive::SurikenWhite)
        .Field("_isBlowCouroutine", &Explosive::_isBlowCouroutine)
        .Method("Blow", &Explosive::Blow)
        .Method("BlowDelayed", &Explosive::BlowDelayed)
        .Method("ReplayReset", &Explosive::ReplayReset);
}

float Explosive::ChainDelay() {
    return Random::Range(0.08f, 0.12f);
}

float Explosive::PassShare(float elapsed, float blowTime) {
    return Mathf::Clamp01(elapsed / blowTime);
}

// ---------------------------------------------------------------------------------------------
// Creation

void Explosive::Awake() {
    _pitch = Random::Range(0.8f, 1.2f);
    if (AudioSource* sound = _sound.Get()) sound->SetEnabled(App::UserData().Sound().Value());
    // The timer counts from the run's push.
    _push.Listen([this] {
        // A timer of 0 or less means the push starts no countdown.
        if (_blowTimer > 0) StartSequence(Timer());
    });
}

void Explosive::OnDestroy() {
    // The listener captures `this`, so it must be gone before the object is.
    _push.Remove();
}

// ---------------------------------------------------------------------------------------------
// Every frame

void Explosive::Update() {
    // Slow motion lowers the blast.
    if (AudioSource* sound = _sound.Get()) {
        const float pitch = Time::TimeScale() * _pitch;
        if (sound->pitch != pitch) sound->pitch = pitch;
    }
}

// ---------------------------------------------------------------------------------------------
// Triggers

void Explosive::OnCollisionEnter(const Collision& collision) {
    if (_isBlowed) return;
    // The threshold is compared with the relative speed of the contact, and an equal value is
    // enough. A softer contact that the kind accepts waits a fixed second instead of the set
    // delay.
    if (collision.relativeVelocity.Magnitude() >= _triggerForce) {
        DoBlow(_blowDelay);
    } else if (SoftTrigger(collision)) {
        DoBlow(1.0f);
    }
}

void Explosive::BlowDelayed() {
    DoBlow(_blowDelay);
}

void Explosive::DoBlow(float delay) {
    if (_isBlowed) return;
    // Set when the blow is scheduled, not when it happens, so contacts during the delay cannot
    // queue another and ChainKind passes this explosive over.
    _isBlowed = true;
    StartSequence(Delayed(delay));
}

Sequence Explosive::Delayed(float delay) {
    co_await WaitSeconds(delay);
    Blow(0);
}

// Straight to the blow: the timer skips the contact delay.
Sequence Explosive::Timer() {
    co_await WaitSeconds(_blowTimer);
    // Gives way to a blow that is already scheduled, even if that one is still waiting out its
    // delay.
    if (!_isBlowed) Blow(0);
}

// ---------------------------------------------------------------------------------------------
// The blow

void Explosive::Hide(Component* component) {
    // Only components that were on are recorded; otherwise ReplayReset would switch on things that
    // were already off before the blow.
    if (!component || !component->Enabled()) return;
    component->SetEnabled(false);
    _hidden.emplace_back(component);
}

void Explosive::HideSprites() {
    for (const Ref<SpriteRenderer>* sprite : {&bombSprite, &SurikenRed, &SurikenWhite}) Hide(sprite->Get());
}

void Explosive::ReplayReset() {
    // A blow that is merely scheduled is not undone here: its flag and its waiting sequence stay.
    if (!_hasBlown) return;
    _hasBlown = false;
    _isBlowed = false;
    for (const Ref<Component>& c : _hidden) {
        if (Component* component = c.Get()) component->SetEnabled(true);
    }
    _hidden.clear();
    if (ParticleSystem* effect = _blowParticles.Get()) effect->Stop(true, true);
}

void Explosive::Blow(float blowTime) {
    (void)blowTime;
    // Whatever sets it off again (an arrow, a neighbour's blast, a replay event) finds it
    // blown: one blast, one goal step, one sound.
    if (_hasBlown) return;
    _hasBlown = true;
    // Blow can be called without DoBlow, so the scheduling flag is set here too; it stops the
    // timer and later contacts.
    _isBlowed = true;
    HideOnBlow();
    if (Joint* joint = GetComponent<Joint>()) Object::Destroy(joint);
    // A replay that jumps past the blow shows the bomb gone, without the bang.
    const bool quiet = ReplayManager::IsApplyingQuietly();
    if (ParticleSystem* effect = _blowParticles.Get()) {
        if (!quiet) effect->Play(true);
    } else {
        Log::Warning("Explosive " + GetGameObject()->Name() + " has no blast effect; it blows without one");
    }
    if (!quiet) TrapRun::PlaySound(_sound.Get());
    // With the defaults: 0.4 s and 0.15.
    if (!quiet) TrapRun::ShakeCamera(_blowTime * 4.0f, _cameraShake * _blowForce * 0.0015f);
    // Without a current run or the `_isBlowCouroutine` setting, the effects still show but nothing
    // is pushed or hurt, and AfterBlast is not reached.
    if (RunLink::Current() || _isBlowCouroutine) StartSequence(Blast());
    if (_isTNT) TrapRun::AddGoalProgress(GoalType::TNT);
    if (ReplayManager* recorder = RunLink::Recorder()) {
        // The event name must match the "Blow" method registered at the top. The record time fills
        // the argument, which Blow ignores.
        recorder->AddEvent(ReplayManager::GetGameObjectPath(GetTransform()), "Blow",
                           MethodArg{recorder->RecordTime()});
    }
}

float Explosive::EffectSeconds() const {
    const ParticleSystem* effect = _blowParticles.Get();
    return effect ? effect->duration : 0.0f;
}

// One pass per physics step while the elapsed time, a single-precision sum of steps, stays
// below the blast's length: with 0.1 s and 0.02 s steps the sum of five steps is just under
// 0.1, so there are six passes (t = 0, 0.2, 0.4, 0.6, 0.8 and just under 1).
Sequence Explosive::Blast() {
    float elapsed = 0;
    // Taken once, so the sphere stays centred where the blast began even if the object moves
    // afterwards.
    _pos = GetTransform()->Position();
    _blastPasses = 0;
    // Held as a Ref and resolved again for each comparison, because the sequence is suspended
    // between passes and the body may be gone by then.
    const Ref<Rigidbody> own(GetComponent<Rigidbody>());
    while (elapsed < _blowTime) {
        const float t = PassShare(elapsed, _blowTime);
        // The radius grows as the strength falls: with the default settings, t = 0.4 gives a
        // radius of about 6 and a strength of about 60.
        _radius = t * _blowRadius;
        ++_blastPasses;
        for (Collider* collider : Physics::OverlapSphere(_pos, _radius)) {
            Rigidbody* body = collider->AttachedRigidbody();
            if (!body || body == own.Get()) continue;
            _force = _blowForce * (1.0f - t);
            body->AddExplosionForce(_force, _pos, _radius, 0.25f, ForceMode::Impulse);
            GameObject* object = body->GetGameObject();
            // Comes after the push, so a chained explosive is thrown as well as set off; only the
            // damage is skipped.
            if (Chain(object, _force)) continue;
            if (DollPart* part = object->GetComponent<DollPart>()) {
                // Half the strength, cut to a whole number: 25.5 gives 12.
                part->Damage(static_cast<int>(_force * 0.5f), {part->GetTransform()->Position()}, 1.0f);
            }
        }
        elapsed += Time::FixedDeltaTime();
        co_await NextPhysicsStep();
    }
    // Holds AfterBlast back for the length of the effect, so that what a kind does there does not
    // cut it short.
    co_await WaitSeconds(EffectSeconds());
    AfterBlast();
}

}  // namespace zorvane
