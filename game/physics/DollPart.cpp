/*
 * Turns blows to one body part into score, sound, colour, bone and blood, and notices when its
 * hinge is gone. Awake stores the template's colours and spring, to which later calls return; Init
 * must give the doll before Start, which prepares the tear blood. Contacts pass through
 * OnCollisionEnter to Damage, which shows the effects, records them for replay and raises Hit.
 * FixedUpdate watches the hinge and raises Tear once. Replay calls the registered methods by name
 * to draw the same effects without scoring.
 */
#include "game/physics/DollPart.h"

#include <cmath>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/data/GameData.h"
#include "game/physics/ArchivementFeed.h"
#include "game/physics/Doll.h"
#include "game/physics/DontGoThroughThings.h"
#include "game/physics/EffectPoints.h"
#include "game/physics/ParticleElement.h"
#include "game/physics/ParticlesManager.h"
#include "game/physics/RandomAudio.h"
#include "game/physics/RunLink.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

// The method names must match the strings recorded by Damage and CheckTear, because replay finds
// the effects by name.
ZV_REGISTER(DollPart) {
    t.Field("_desc", &DollPart::_desc)
        .Field("_damageMultiplier", &DollPart::_damageMultiplier)
        .Field("_bone", &DollPart::_bone)
        .Field("_bodyHit", &DollPart::_bodyHit)
        .Field("_boneBreak", &DollPart::_boneBreak)
        .Method("ShowDamage", &DollPart::ShowDamage)
        .Method("ShowBone", &DollPart::ShowBone)
        .Method("ShowTear", &DollPart::ShowTear)
        // A replay jumping back before a hit takes its colour and bone off again.
        .Method("ReplayReset", &DollPart::ClearColorAndBoneVisibility);
}

// ---------------------------------------------------------------------------------------------
// Life

void DollPart::Awake() {
    GroundDedector::Awake();
    _spriteRenderer = GetComponent<SpriteRenderer>();
    if (_spriteRenderer) _color = _spriteRenderer->color;
    SpriteRenderer* bone = _bone.Get();
    if (!bone) return;  // no bone: no joint kept, no springs, no tear
    bone->SetEnabled(false);
    _boneColor = bone->color;
    _joint = GetComponent<HingeJoint>();
    HingeJoint* joint = _joint.Get();
    if (!joint) return;
    _useSpring = joint->useSpring;
    _spring = joint->spring;
    // The hinge gives way at 85 percent of the template's limits: 1000 becomes 850.
    joint->breakForce *= 0.85f;
    joint->breakTorque *= 0.85f;
}

void DollPart::Init(zorvane::Doll* doll) {
    _doll = doll;
    if (doll) GetTransform()->SetParent(doll->GetTransform(), true);
}

void DollPart::Start() {
    _path = ReplayManager::GetGameObjectPath(GetTransform());
    zorvane::Doll* doll = _doll.Get();
    // The effect made here also arms CheckTear, which ignores a part without _tearBlood.
    if (_joint && doll && !doll->TearBloodPrefab.empty()) MakeTearBlood();
}

// Makes two effects facing opposite ways, one moving with the part and one with the body it hangs
// from. A part at 30 degrees gets 210 for its own and 30 for the other; a "Leg" swaps them. It is
// done while the hinge exists, since the connected body is read from it.
void DollPart::MakeTearBlood() {
    const Template* effect = Resources::Load(_doll->TearBloodPrefab);
    if (!effect) return;
    HingeJoint* joint = _joint.Get();
    Transform* self = GetTransform();
    const float angle = self->EulerAngles().z;
    const bool leg = _desc == "Leg";
    const auto make = [&](const std::string& name, float zAngle, Transform* parent) -> ParticleSystem* {
        GameObject* go = effect->Instantiate();
        if (!go) return nullptr;
        go->SetName(name);
        go->GetTransform()->SetPositionAndRotation(self->Position(), Quaternion::Euler({0, 0, zAngle}));
        if (parent) go->GetTransform()->SetParent(parent, true);
        return go->GetComponentInChildren<ParticleSystem>(true);
    };
    _tearBlood = make("tear blood", leg ? angle : angle + 180.0f, self);
    Transform* parentPart = joint && joint->connectedBody ? joint->connectedBody->GetTransform() : nullptr;
    _parentTearBlood =
        make(GetGameObject()->Name() + " tear blood", leg ? angle + 180.0f : angle, parentPart);
}

void DollPart::OnDestroy() {
    if (SpriteRenderer* sprite = _spriteRenderer.Get()) Tweens::Kill(sprite);
    if (SpriteRenderer* bone = _bone.Get()) Tweens::Kill(bone);
}

// ---------------------------------------------------------------------------------------------
// Damage

void DollPart::OnCollisionEnter(const Collision& collision) {
    GroundDedector::OnCollisionEnter(collision);
    if (!_doll) return;
    // Only relative speed counts, and the fraction is cut off: a speed of 9.9 gives 14.85 and so
    // damage 14.
    const int damage = static_cast<int>(collision.relativeVelocity.Magnitude() * 1.5f);
    std::vector<Vector3> points;
    points.reserve(collision.contacts.size());
    for (const ContactPoint& p : collision.contacts) points.push_back(p.point);
    Damage(damage, points, 1.0f);
}

// Raw damage decides the sounds, the bone and the minimum, while damage times the multiplier
// decides the blood and is what Hit reports. With DamageToBrake 100 and MinDamage 10, a raw 80 on
// a part with multiplier 1.5 shows no bone but scores 120 and bleeds.
void DollPart::Damage(int damage, const std::vector<Vector3>& positions, float bloodAmount) {
    zorvane::Doll* doll = _doll.Get();
    if (!doll || doll->IsTeared(GetGameObject()->Name())) return;
    const float toBreak = static_cast<float>(doll->DamageToBrake);

    // Damage equal to DamageToBrake plays at 0.6, and below about a sixth of it the hit is silent.
    const float hitVolume = static_cast<float>(damage) * 0.6f / toBreak;
    if (hitVolume > 0.1f && _bodyHit) _bodyHit->Play(hitVolume);

    if (damage > doll->DamageToBrake) {
        if (_boneBreak) _boneBreak->Play(static_cast<float>(damage) * 0.4f / toBreak);
        ShowBone();
        RecordEvent("ShowBone", nullptr);
        if (FeedsArchivements()) GameData::breakBoneTime(GameData::breakBoneTime() + 1);
    }

    if (damage < doll->MinDamage) return;
    ShowHitColor();
    const int score = Mathf::RoundToInt(_damageMultiplier * static_cast<float>(damage));

    std::string parameters;
    if (score > doll->DamageToBrake) {
        if (ParticleElement* blood = ParticlesManager::Get(doll->BloodParticlesName)) {
            // The multiplier enters twice, since the score already holds it. With BloodStrenght
            // 100, amount 1, score 200 and multiplier 1 the strength is 100 x 200 x 2 / 10000 = 4.
            const float strength = doll->BloodStrenght * bloodAmount * static_cast<float>(score) *
                                   (_damageMultiplier + 1.0f) / 10000.0f;
            for (const Vector3& p : positions) blood->Emit(p, 0.0f, strength);
            parameters = DamageText(strength, positions);
        }
        Log::Message("Damage To Brake Doll");
    }
    // Recorded even without blood; the empty text then makes replay show only the colour.
    RecordEvent("ShowDamage", &parameters);
    Hit(this, score);
}

std::string DollPart::DamageText(float strength, const std::vector<Vector3>& positions) {
    return EffectPoints::Text(strength, positions);
}

void DollPart::RecordEvent(const std::string& method, const std::string* parameter) {
    if (ReplayManager* recorder = RunLink::Recorder()) {
        recorder->AddEvent(_path, method, parameter ? MethodArg(*parameter) : MethodArg{});
    }
}

// ---------------------------------------------------------------------------------------------
// Effects

void DollPart::ShowHitColor() {
    SpriteRenderer* sprite = _spriteRenderer.Get();
    zorvane::Doll* doll = _doll.Get();
    if (!sprite || !doll) return;
    sprite->color = doll->DamageColor;
    Tweens::Kill(sprite);
    // Fades to the colour stored in Awake, not the current one, so hits in quick succession do not
    // leave the part tinted.
    Tweens::ColorOf(sprite, _color, doll->HitFadeTime).SetDelay(doll->HitBlinkTime).SetEase(Ease::ExpoOut);
}

// Replay's half of Damage: the strength comes from the recorded text, so nothing is scored and Hit
// is not raised.
void DollPart::ShowDamage(const std::string& parameters) {
    ShowHitColor();
    if (parameters.empty()) return;
    const std::optional<EffectPoints::Parsed> parsed = EffectPoints::Parse(parameters);
    if (!parsed) {
        Log::Warning("ShowDamage: the strength of \"" + parameters + "\" is not a number");
        return;
    }
    zorvane::Doll* doll = _doll.Get();
    ParticleElement* blood = doll ? ParticlesManager::Get(doll->BloodParticlesName) : nullptr;
    if (!blood) return;
    for (const std::string& bad : parsed->badPieces)
        Log::Warning("ShowDamage: the point \"" + bad + "\" is not x;y;z");
    for (const Vector3& p : parsed->points) blood->Emit(p, 0.0f, parsed->strength);
}

// Alpha rises from 0 and falls back in two passes of half the blink time each, then the bone is
// hidden again. The old fade is killed first, so two fades do not fight over one colour.
void DollPart::ShowBone() {
    SpriteRenderer* bone = _bone.Get();
    if (!bone) return;
    bone->color = _boneColor.WithAlpha(0);
    bone->SetEnabled(true);
    Tweens::Kill(bone);
    const float half = _doll ? _doll->HitBlinkTime * 0.5f : 0.25f;
    Tweens::ColorOf(bone, _boneColor, half)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([ref = Ref<SpriteRenderer>(bone)] {
            if (ref) ref->SetEnabled(false);
        });
    if (GetGameObject()->Name() == zorvane::Doll::Head && _doll) _doll->StopScream();
}

void DollPart::ShowTear() {
    zorvane::Doll* doll = _doll.Get();
    if (doll) {
        if (ParticleElement* blood = ParticlesManager::Get(doll->BloodParticlesName)) {
            blood->Emit(GetTransform()->Position(), 0.0f, doll->BloodStrenght * 0.5f);
        }
    }
    if (ParticleSystem* own = _tearBlood.Get()) own->Play();
    if (ParticleSystem* left = _parentTearBlood.Get()) left->Play();
}

// The fades are killed before the values are restored, or a running one would overwrite them.
void DollPart::ClearColorAndBoneVisibility() {
    if (SpriteRenderer* sprite = _spriteRenderer.Get()) {
        Tweens::Kill(sprite);
        sprite->color = _color;
    }
    if (SpriteRenderer* bone = _bone.Get()) {
        Tweens::Kill(bone);
        bone->SetEnabled(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Tear

void DollPart::FixedUpdate() {
    CheckTear();
}

// Looks for the loss of the hinge on each physics step: a missing joint, or one being destroyed,
// means torn. A doll that is not simulating is passed over.
void DollPart::CheckTear() {
    zorvane::Doll* doll = _doll.Get();
    if (!doll || !doll->IsSimulating() || !_tearBlood || _teared) return;
    const HingeJoint* joint = _joint.Get();
    if (joint && !joint->IsDestroying()) return;
    // Set before Tear is raised, so listeners already see the part as torn and a later step cannot
    // report it again.
    _teared = true;
    if (auto* guard = GetComponent<DontGoThroughThings>()) guard->SetEnabled(false);
    if (doll->TearBloodPrefab.empty()) return;
    ShowTear();
    Tear(this);
    if (ReplayManager* recorder = RunLink::Recorder()) {
        recorder->AddEvent(_path, "ShowTear", MethodArg{});
        Log::Message("Add event doll part");
    }
}

// ---------------------------------------------------------------------------------------------
// Springs

void DollPart::SetSpring(const JointSpring& spring) {
    HingeJoint* joint = _joint.Get();
    if (!joint) return;
    // A swing still running would overwrite the new spring at its next change.
    StopAllSequences();
    joint->spring = spring;
}

void DollPart::SetSpring(float springForce, float damper) {
    HingeJoint* joint = _joint.Get();
    if (!joint) return;
    StopAllSequences();
    joint->useSpring = true;
    // The target is the present angle, so the spring resists movement away from the pose the limb
    // has now.
    joint->spring = {springForce, damper, joint->Angle()};
}

// The lists pair up by index and must have equal length. A swing already running is not stopped
// here; Doll::SetBehaviour clears the parts first.
void DollPart::SetSpring(const std::vector<JointSpring>& springs,
                         const std::vector<float>& springsDurations) {
    if (!_joint) return;
    if (springs.size() != springsDurations.size()) {
        Log::Warning("Springs count not equals durations count!");
        return;
    }
    StartSequence(SpringSequence(springs, springsDurations));
}

// Both lists are copies because the sequence outlives the call. The index wraps, so two springs
// run 0, 1, 0, 1; an empty list ends it at once. The joint is fetched again after each wait, since
// it may have torn meanwhile.
Sequence DollPart::SpringSequence(std::vector<JointSpring> springs, std::vector<float> durations) {
    for (size_t i = 0; !springs.empty(); i = (i + 1) % springs.size()) {
        HingeJoint* joint = _joint.Get();
        if (!joint || joint->IsDestroying()) co_return;
        joint->spring = springs[i];
        co_await WaitSeconds(durations[i]);
    }
}

void DollPart::ClearSpring() {
    HingeJoint* joint = _joint.Get();
    if (!joint) return;
    StopAllSequences();
    // The switch must go back too, because holding the pose on the vehicle turns it on.
    joint->useSpring = _useSpring;
    joint->spring = _spring;
}

}  // namespace zorvane
