/*
 * Carries the ragdoll from creation through its run. Awake fills the part list behind the name
 * lookups and routes the parts' Hit and Tear events into PartOnHit and PartOnTear. StartSimulate
 * must come before the push, the step logic and the hit handling, which do nothing until it has
 * set _isSimulating. FixedUpdate then measures the root and hands the reading to SimulateStep,
 * while damage arrives through the part events; both pass their points to Score, which picks the
 * run's score or the simulated match's own totals. The holder joints link the frame and step
 * sides: Update watches them, and SimulateStep waits for their loss.
 */
#include "game/physics/Doll.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/Goal.h"
#include "game/data/UserData.h"
#include "game/physics/ArchivementFeed.h"
#include "game/physics/DollPart.h"
#include "game/physics/DollPose.h"
#include "game/physics/RandomAudio.h"
#include "game/physics/RunLink.h"
#include "game/physics/ScoreType.h"
#include "game/physics/Vehicle.h"
#include "game/physics/VehiclePart.h"
#include "game/replay/ReplayElement.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

// The strings are lookup keys, not labels: Invoke asks for "ResetAirCount", the slow-motion tween
// names "TimeScale", and replay events carry "SlowMo" and "Scream". Renaming an entry means
// changing those uses with it.
ZV_REGISTER(Doll) {
    t.Field("dollCase", &Doll::dollCase)
        .Field("ArrowStart", &Doll::ArrowStart)
        .Field("ArrowEnd", &Doll::ArrowEnd)
        .Field("Holders", &Doll::Holders)
        .Field("HoldersBreakForce", &Doll::HoldersBreakForce)
        .Field("ScreamSound", &Doll::ScreamSound)
        .Field("ScreamSoundMinPitch", &Doll::ScreamSoundMinPitch)
        .Field("ScreamSoundMaxPitch", &Doll::ScreamSoundMaxPitch)
        .Field("OuchSound", &Doll::OuchSound)
        .Field("BloodParticlesName", &Doll::BloodParticlesName)
        .Field("BloodStrenght", &Doll::BloodStrenght)
        .Field("DamageColor", &Doll::DamageColor)
        .Field("TearBloodPrefab", &Doll::TearBloodPrefab)
        .Field("MinForce", &Doll::MinForce)
        .Field("MaxForce", &Doll::MaxForce)
        .Field("MinDamage", &Doll::MinDamage)
        .Field("DamageToBrake", &Doll::DamageToBrake)
        .Field("HitBlinkTime", &Doll::HitBlinkTime)
        .Field("HitFadeTime", &Doll::HitFadeTime)
        .Field("BonesToSlowmo", &Doll::BonesToSlowmo)
        .Field("AirScore", &Doll::AirScore)
        .Field("FlipScore", &Doll::FlipScore)
        .Field("IsUseBehaviour", &Doll::IsUseBehaviour)
        .Field("IsUseSlowMo", &Doll::IsUseSlowMo)
        .Field("isSlow", &Doll::isSlow)
        .Property("TimeScale", &Doll::TimeScale, &Doll::SetTimeScale)
        .Method("Scream", &Doll::Scream)
        .Method("SlowMo", &Doll::SlowMo)
        .Method("ResetAirCount", &Doll::ResetAirCount)
        .Method("StopScream", &Doll::StopScream)
        .Method("Eject", &Doll::Eject)
        .Method("AddForceToDoll", &Doll::AddForceToDoll)
        .Method("ResetVelocity", &Doll::ResetVelocity)
        .Method("SetHead", &Doll::SetHead);
}

namespace {

constexpr int kCurrentRewardBreakBone = 5;  // the trial offer that multiplies bone breaks

// Removes every "(Clone)", not just a trailing one: "Hero(Clone)(Clone)" becomes "Hero". A name
// without it comes back unchanged.
std::string RemoveClone(std::string name) {
    static const std::string clone = "(Clone)";
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone))
        name.erase(at, clone.size());
    return name;
}

// Null both without a run and when the run has no goal, so callers test the goal alone.
const Goal* CurrentGoal(const RunLink* game) {
    return game ? game->Goal() : nullptr;
}

bool IsNormalMode() {
    return GameData::mode == GameMode::Normal;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

void Doll::Awake() {
    // The name has to be read before the next line replaces it with "Doll"; afterwards only
    // _dollName tells which character this is.
    _dollName = RemoveClone(GetGameObject()->Name());
    GetGameObject()->SetName("Doll");
    _brokenBones.clear();
    _tearedParts.clear();
    _parts.clear();
    // The list must be complete before the loop below, since only parts found here get Init and
    // the two handlers.
    FindParts(GetTransform());
    for (auto& [name, part] : _parts) {
        part->Init(this);
        // The handlers capture this doll by pointer, which is why OnDestroy clears them from the
        // parts.
        part->Hit.Add([this](DollPart* p, int score) { PartOnHit(p, score); });
        part->Tear.Add([this](DollPart* p) { PartOnTear(p); });
    }
    if (DollPart* root = GetPart(Spine1)) {
        _transformToFollow = root->GetTransform();
        // The parts of a doll never collide with one another (their joints hold them together).
        const int layer = root->GetGameObject()->Layer();
        Physics::IgnoreLayerCollision(layer, layer, true);
    } else {
        Log::Error("Doll " + _dollName + " has no \"spine1\" part; it cannot be simulated");
    }
    holderJoints.clear();
    // A replay records where the doll's root stands (its parts, as bodies, are recorded anyway).
    ReplayElement::AddForBody(GetGameObject());
}

// Goes down only through children that are parts themselves: a part hanging below a plain object
// is not found. Parents enter the list before their children.
void Doll::FindParts(Transform* from) {
    for (Transform* child : from->Children()) {
        DollPart* part = child->GetComponent<DollPart>();
        if (!part) continue;
        const std::string& name = child->GetGameObject()->Name();
        // The first part of a name wins, as GetPart could not tell two apart. The second is not
        // listed, but the search still goes on below it, so its children can be.
        if (GetPart(name)) {
            Log::Error("Doll " + _dollName + " has two parts named " + name + "; the second is left out");
        } else {
            _parts.emplace_back(name, Ref<DollPart>(part));
        }
        FindParts(child);
    }
}

void Doll::Start() {
    // Taken after Awake has renamed the object. RecordEvent files the doll's replay events under
    // this path.
    _path = ReplayManager::GetGameObjectPath(GetTransform());
}

// The slow-motion tween and the part handlers both hold this doll, so they are dropped before it
// goes. Clear empties the whole event, including handlers that others have added to these parts.
void Doll::OnDestroy() {
    Tweens::Kill(this);
    for (auto& [name, part] : _parts) {
        if (!part) continue;
        part->Hit.Clear();
        part->Tear.Clear();
    }
}

DollPart* Doll::GetPart(const std::string& name) const {
    for (const auto& [partName, part] : _parts) {
        if (partName == name) return part.Get();
    }
    return nullptr;
}

// Null when the part is unknown as well as when it has no body; callers need just one test.
Rigidbody* Doll::PartBody(const std::string& name) const {
    DollPart* part = GetPart(name);
    return part ? part->Rigidbody() : nullptr;
}

bool Doll::IsTeared(const std::string& name) const {
    return std::find(_tearedParts.begin(), _tearedParts.end(), name) != _tearedParts.end();
}

// Takes the number of awards already given, not the new one: 0 gives "air", 1 gives "air x2", 2
// gives "air x3".
std::string Doll::AwardText(const char* word, int previousAwards) {
    if (previousAwards < 1) return word;
    return std::string(word) + " x" + std::to_string(previousAwards + 1);
}

float Doll::TimeScale() const {
    return Time::TimeScale();
}
void Doll::SetTimeScale(float scale) {
    Time::SetTimeScale(scale);
}

// ---------------------------------------------------------------------------------------------
// Every frame

void Doll::Update() {
    if (AudioSource* scream = ScreamSound.Get()) {
        // Keeps the voice in step with slow motion: a scream of pitch 0.9 at time scale 0.2 plays
        // at 0.18 and climbs back as the scale does.
        const float pitch = Time::TimeScale() * _screamPitch;
        if (scream->pitch != pitch) scream->pitch = pitch;
    }
    if (_isSimulating && _isHoldVehicle) {
        // A joint already marked for destruction counts as gone, so a broken head releases the
        // hold without waiting for the joints to disappear. One remaining joint is enough to keep
        // holding.
        const bool anyHolds = std::any_of(_holdersJoints.begin(), _holdersJoints.end(),
                                          [](const Ref<Joint>& j) { return j && !j->IsDestroying(); });
        if (!anyHolds) _isHoldVehicle = false;
    }
}

// ---------------------------------------------------------------------------------------------
// The start of the run

void Doll::StartSimulate(float amount) {
    // Set first because Push returns at once while the doll is not simulating.
    _isSimulating = true;
    // The holders are glued while the parts still stand in their starting pose, before the loop
    // below lets them move.
    MakeHolderJoints(_holdersJoints);
    for (auto& [name, part] : _parts) {
        if (!part) continue;
        // Must precede the push, since an impulse has no effect on a kinematic body.
        if (zv::Rigidbody* body = part->Rigidbody()) body->isKinematic = false;
        if (HingeJoint* hinge = part->GetComponent<HingeJoint>()) hinge->enablePreprocessing = false;
        Log::Message("Set enableProcessing false");
    }
    Push(amount);
    _startAirTime = Time::Now();
    // Air time and the simulated match's wait for a stuck doll both count from the push.
    _startTime = _startAirTime;
}

void Doll::MakeHolderJoints(std::vector<Ref<Joint>>& into) {
    for (const Ref<Transform>& holderRef : Holders) {
        Transform* holder = holderRef.Get();
        // The joint goes on the holder's parent, so a holder without one cannot be glued.
        if (!holder || !holder->Parent()) continue;
        zv::Rigidbody* body = nullptr;
        bool found = false;
        // A vehicle is made after the level it stands on, and the overlap lists colliders in the
        // order they were made, so the ground under the rider would come first: the vehicle's
        // own parts are looked for first, then anything else as before.
        const std::vector<Collider*> near = Physics::OverlapSphere(holder->Position(), 2.0f);
        // The first pass accepts vehicle colliders only; the second runs if that found none and
        // takes the first collider that is not a doll part.
        for (const bool vehicleOnly : {true, false}) {
            for (Collider* c : near) {
                if (c->GetComponent<DollPart>()) continue;
                if (vehicleOnly && !IsVehicleCollider(*c)) continue;
                body = c->AttachedRigidbody();
                // Set even when the collider has no body. The search ends there, and the holder is
                // left loose rather than tied to something farther down the list.
                found = true;
                Log::Message("Rigidbody have in vehicle");
                break;
            }
            if (found) break;
        }
        if (!found || !body) continue;
        auto* joint = holder->Parent()->GetGameObject()->AddComponent<FixedJoint>();
        // The joint sits on the parent, so the holder's local position is already in the space the
        // anchor needs.
        joint->anchor = holder->LocalPosition();
        joint->connectedBody = body;
        joint->breakForce = static_cast<float>(HoldersBreakForce);
        joint->breakTorque = static_cast<float>(HoldersBreakForce);
        joint->enablePreprocessing = false;
        into.emplace_back(joint);
        _isHoldVehicle = true;
        Log::Message("Add Fixed Joint To Holder");
    }
}

// Acts once per arrow: the arrow end is switched off after the push, and an inactive one stops the
// next call. If nothing lies within 0.1 of the tip, the arrow stays on.
void Doll::Push(float amount) {
    if (!_isSimulating) return;
    Transform* end = ArrowEnd.Get();
    Transform* start = ArrowStart.Get();
    if (!end || !end->GetGameObject()->ActiveInHierarchy()) return;
    const std::vector<Collider*> colliders = Physics::OverlapSphere(end->Position(), 0.1f);
    if (colliders.empty()) return;
    // Amount is held to 0 to 1 and mapped onto the force range. With 50 and 600, an amount of 0.5
    // gives 50 + 0.5 * 550 = 325.
    const float power =
        Mathf::Clamp01(amount) * static_cast<float>(MaxForce - MinForce) + static_cast<float>(MinForce);
    // Shared by the number of colliders at the tip, those that are not doll parts included: 325
    // over 2 colliders is about 162.5 each, varied by up to a tenth. The empty check above keeps
    // the divisor from being zero.
    const float k = Random::Range(0.9f, 1.1f) * power / static_cast<float>(colliders.size());
    // Not normalised, so a longer arrow pushes harder; without a start point the direction, and so
    // the force, is zero.
    const Vector3 direction = start ? end->Position() - start->Position() : Vector3{};
    for (Collider* c : colliders) {
        DollPart* part = c->GetComponent<DollPart>();
        if (!part || !part->Rigidbody()) continue;
        const Vector3 force = direction * k;
        part->Rigidbody()->AddForceAtPosition(force, end->Position(), ForceMode::Impulse);
        Log::Message("Force To Doll Part (" + FormatFloatG7(force.x) + ", " + FormatFloatG7(force.y) + ", " +
                     FormatFloatG7(force.z) + ")");
    }
    end->GetGameObject()->SetActive(false);
}

void Doll::SetPose(const DollPose& pose) {
    pose.Set(*this);
}

// ---------------------------------------------------------------------------------------------
// Every physics step of the run

void Doll::FixedUpdate() {
    if (!_isSimulating || !_transformToFollow) return;
    SimulateStep(MeasureStep());
}

// Keeps reading the world apart from judging it, so SimulateStep works from plain values. Without
// a root body the speed and spin stay 0, which counts as rest.
DollStep Doll::MeasureStep() const {
    DollStep step;
    step.time = Time::Now();
    step.deltaTime = Time::FixedDeltaTime();
    if (zv::Rigidbody* root = PartBody(Spine1)) {
        step.rootSpeed = root->Velocity().Magnitude();
        step.rootSpinZ = root->AngularVelocity().z;
    }
    if (DollPart* root = GetPart(Spine1)) step.grounded = root->CheckForGrounded();
    return step;
}

void Doll::SimulateStep(const DollStep& step) {
    const float s = step.rootSpeed;
    RunLink* game = RunLink::Current();

    // Rest.
    if (s < kRestSpeed) {
        // _sleep makes these edges, not states: MoveEnd is raised on the first slow step and not
        // again until the root has reached kRestSpeed.
        if (!_sleep) {
            _sleep = true;
            if (!MoveEnd.Empty()) {
                MoveEnd();
                Log::Message("Doll Move End Name " + GetGameObject()->Name());
            }
        }
    } else if (_sleep) {
        _sleep = false;
        if (!MoveStart.Empty()) {
            MoveStart();
            isStartDismount = true;
        }
    }

    // Ground.
    const bool wasGrounded = _isGrounded;
    _isGrounded = step.grounded;
    if (wasGrounded && !_isGrounded) {
        // Leaving the ground restarts both the half-second clock and the award count, so each
        // flight begins again at the plain "air" award.
        _startAirTime = step.time;
        _airCount = 0;
    }

    if (!_isGrounded) {
        // Air-time awards, every half second in the air.
        if (step.time - _startAirTime > 0.5f) {
            // Moving the clock on makes the next award wait a further half second. With an
            // AirScore of 100, successive awards are worth 100, 200, 300.
            _startAirTime = step.time;
            const int n = _airCount;
            const std::string desc = AwardText("air", n);
            if (game) Score(AirScore * (n + 1), ScoreType::Air, &desc);
            ++_airCount;
            // Tested after the increment, so this is the second award, about a second into the
            // flight. The reset three seconds later starts the award count again, and a long fall
            // can scream once more.
            if (_airCount == 2 &&
                (_behaviour == DollBehaviourType::Relax || _behaviour == DollBehaviourType::Fly) && s > 2) {
                Scream(Random::Range(ScreamSoundMinPitch, ScreamSoundMaxPitch));
                Invoke("ResetAirCount", 3.0f);
            }
        }
        // Air time.
        _totalAirTime += step.deltaTime;
        const Goal* goal = CurrentGoal(game);
        if (goal && goal->Type() == GoalType::Air) App::UserData().GoalValue().Add(step.deltaTime);
        if (FeedsArchivements()) GameData::onAirTime(GameData::onAirTime() + step.deltaTime);
    }

    // Flips: the root's spin summed per step.
    _rotation += step.rootSpinZ;
    if (std::fabs(_rotation) > 360.0f && !IsTeared(Spine3) && !IsTeared(Spine2)) {
        // Any surplus over the limit is dropped, and the next flip starts from zero.
        _rotation = 0;
        // Unlike the air count, this one is not reset during the run: with a FlipScore of 200 the
        // third flip brings 600, however long after the second.
        const int k = _totalFlipCount;
        const std::string desc = AwardText("flip", k);
        if (game) Score(FlipScore * (k + 1), ScoreType::Flip, &desc);
        ++_totalFlipCount;
        const Goal* goal = CurrentGoal(game);
        if (goal && goal->Type() == GoalType::Flips) App::UserData().GoalValue().Add(1);
        // Passes the total of flips so far, where the air-time counter above is increased by each
        // step.
        if (FeedsArchivements()) GameData::doFlip(static_cast<float>(_totalFlipCount));
    }

    // Distance.
    _totalMeters += s / 250.0f;

    // Leaving the vehicle.
    bool near = false;
    if (!_leftVehicle) {
        near = IsNearVehicle();
        // Both must fail: the doll is out of reach and its joints are gone. Being thrown clear
        // while still glued, or let go while close by, is not leaving. The flag is never taken
        // back here, so BreakHolders is raised once, and the vehicle search is skipped from then
        // on.
        if (!near && !_isHoldVehicle) {
            _leftVehicle = true;
            BreakHolders();
        }
    }

    // After leaving, near stays false even if the doll lands beside a vehicle again.
    SetBehaviour(ChooseBehaviour(near));

    // Speed record.
    if (game && !App::CustomLevel()) {
        // The record is kept in whole units of twice the root speed: 12.3 gives 24.6, stored as
        // 25. The statistic and a velocity goal hold the highest value reached, so slower steps
        // leave them alone.
        const int v = Mathf::RoundToInt(s * 2.0f);
        if (UserData::GetStatistics(StatisticsName::MaxSpeed) < v)
            UserData::SetStatistics(StatisticsName::MaxSpeed, v);
        const Goal* goal = CurrentGoal(game);
        PlayerPrefFloat& goalValue = App::UserData().GoalValue();
        if (goal && goal->Type() == GoalType::Velocity && goalValue.Value() < static_cast<float>(v)) {
            goalValue.Set(static_cast<float>(v));
        }
    }

    // The simulated match ends when both dolls have come to a stop.
    if (GameData::mode == GameMode::OnlineFake) {
        // Once the doll has got going, or a second after its push when the push never got it
        // going (a rider stuck at the start would otherwise hold the match open for ever; the
        // standstill of the first steps after a push is not a stop). One end check per stop:
        // started when the doll comes to a stop, dropped when it moves again.
        if (isStartDismount || (_isSimulating && step.time - _startTime >= kStuckAfterPush)) {
            // Much stricter than kRestSpeed: a doll sliding at 2 has already raised MoveEnd but
            // does not yet count as stopped for the match.
            if (s < 0.1f) {
                if (!_isEndSimulation && game) courotine = StartSequence(game->EndFakeMode());
                _isEndSimulation = true;
            } else {
                _isEndSimulation = false;
                StopSequence(courotine);
            }
        }
        Log::Debug("Doll in fakemode " + GetGameObject()->Name());
    }
}

// Looks at the collider's object and one parent up, the same depth that IsNearVehicle covers from
// the part downwards.
bool Doll::IsVehicleCollider(const Collider& c) {
    if (c.GetComponent<VehiclePart>()) return true;
    GameObject* parent = c.GetGameObject()->ParentObject();
    return parent && parent->GetComponent<VehiclePart>();
}

bool Doll::IsNearVehicle() {
    Transform* root = _transformToFollow.Get();
    if (!root) return false;
    // Whether a collider of a vehicle's part (on the part or a child of it) lies within 2.4 of
    // the root: the vehicles' own colliders are asked directly, without a query of the whole
    // world, which would bring every body's bounds up to date once more each physics step.
    constexpr float kNear = 2.4f;
    const Vector3 centre = root->Position();
    auto near = [&centre](const Collider* c) {
        return c && c->IsActiveAndEnabled() && Vector3::Distance(c->ClosestPoint(centre), centre) <= kNear;
    };
    // Every vehicle counts, not just the one the doll was glued to, and the search ends at the
    // first collider in reach.
    for (const zorvane::Vehicle* vehicle : zorvane::Vehicle::All()) {
        for (const Ref<VehiclePart>& ref : vehicle->Parts()) {
            const VehiclePart* part = ref.Get();
            if (!part) continue;
            for (const Collider* c : part->GetGameObject()->GetComponents<Collider>()) {
                if (near(c)) return true;
            }
            for (Transform* child : part->GetTransform()->Children()) {
                for (const Collider* c : child->GetGameObject()->GetComponents<Collider>()) {
                    if (near(c)) return true;
                }
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Scoring

void Doll::Score(int amount, ScoreType type, const std::string* desc) {
    // Without a run nothing is counted, not even the simulated match's totals.
    RunLink* game = RunLink::Current();
    if (!game) return;
    // In the simulated match the points go to this doll's own totals and listeners, and the run's
    // score is left untouched. Dismemberment is let through to AddScore, so its case below only
    // completes the switch.
    if (GameData::mode == GameMode::OnlineFake && type != ScoreType::Dismembered) {
        const float value = static_cast<float>(amount);
        switch (type) {
            case ScoreType::Regular:
                damageScoreFake += value;
                break;
            case ScoreType::BoneBreak:
                bonebreakScoreFake += value;
                break;
            case ScoreType::Air:
                airScoreFake += value;
                break;
            case ScoreType::Flip:
                flipScoreFake += value;
                break;
            case ScoreType::VehicleBreak:
                vehiclebreakScoreFake += value;
                break;
            case ScoreType::Dismembered:
                break;
        }
        OnActionTotalScore(value);
        return;
    }
    game->AddScore(amount, type, desc ? *desc : std::string());
}

void Doll::PartOnHit(DollPart* dollPart, int damageScore) {
    if (!_isSimulating || !dollPart) return;
    RunLink* game = RunLink::Current();
    const std::string& name = dollPart->GetGameObject()->Name();
    // Each hit pays its plain damage first; a break pays its amount on top of that.
    Score(damageScore, ScoreType::Regular, nullptr);

    const float m = dollPart->DamageMultiplier();
    // Divides the part's multiplier back out, so one set of thresholds fits all parts: a score of
    // 240 on a part with multiplier 2 is a hit of 120, which breaks at a DamageToBrake of 100. A
    // multiplier of 0 leaves the score as it is.
    const float r = m != 0.0f ? static_cast<float>(damageScore) / m : static_cast<float>(damageScore);
    if (r > static_cast<float>(DamageToBrake) && !IsTeared(name)) {
        ++_totalBoneBreaksCount;
        const bool spineWhole = !IsTeared(Head) && !IsTeared(Spine3) && !IsTeared(Spine2);
        const bool slowBone =
            std::find(BonesToSlowmo.begin(), BonesToSlowmo.end(), dollPart->Desc()) != BonesToSlowmo.end();
        if (spineWhole && slowBone && isSlow) SlowMo();
        const Goal* goal = CurrentGoal(game);
        if (goal && goal->Type() == GoalType::Bones &&
            (goal->Additional().empty() || goal->Additional() == dollPart->Desc())) {
            App::UserData().GoalValue().Add(1);
        }
        // The entry is made at the first break, and IsAlive looks for the head's entry, so a
        // broken head is what ends the doll's life.
        if (!_brokenBones.contains(name)) {
            _brokenBones[name] = 0;
            if (name == Head) {
                // A broken head lets go of the vehicle.
                for (Ref<Joint>& j : _holdersJoints) {
                    if (j) Object::Destroy(j.Get());
                }
            }
        }
        const int c = ++_brokenBones[name];
        // Repeated breaks of one part pay more: 240 damage gives 480 the first time and 720 the
        // second.
        int amount = damageScore * (c + 1);
        if (IsNormalMode() && PrefStore::Shared().GetInt("CurrentReward", 0) == kCurrentRewardBreakBone) {
            amount *= PrefStore::Shared().GetInt("hsBreakBone", 10);
        }
        Score(amount, ScoreType::BoneBreak, nullptr);
    }

    // Pain.
    AudioSource* scream = ScreamSound.Get();
    const bool screaming = scream && scream->IsPlaying();
    if (!screaming && r > static_cast<float>(MinDamage) && Random::Range(0, 2) == 1 &&
        (dollPart->Desc() == "Head" || dollPart->Desc() == "Spine")) {
        if (RandomAudio* ouch = OuchSound.Get()) {
            // Reaches 1 at one and a half times MinDamage: with 20, a hit of 24 gives 0.8 and
            // anything from 30 up gives 1.
            ouch->Play(Mathf::Clamp01(r / (static_cast<float>(MinDamage) * 1.5f)));
        }
    }
    // Raised last, so listeners see the break counts with this hit included.
    PartHit(dollPart, damageScore);
}

void Doll::PartOnTear(DollPart* dollPart) {
    if (!dollPart) return;
    // Added before the amount is worked out, so the part counts itself. With multiplier 2, the
    // first part lost brings 2 * 75 * 5 = 750 and the second 900.
    _tearedParts.push_back(dollPart->GetGameObject()->Name());
    if (FeedsArchivements()) GameData::dismemberPart(GameData::dismemberPart() + 1);
    RunLink* game = RunLink::Current();
    if (!game) return;
    const int n = static_cast<int>(_tearedParts.size());
    const int amount = static_cast<int>(dollPart->DamageMultiplier() * 75.0f * static_cast<float>(n + 4));
    // Torn-off limbs go to the score panel in every mode.
    game->AddScore(amount, ScoreType::Dismembered, std::string());
}

// ---------------------------------------------------------------------------------------------
// Effects

void Doll::RecordEvent(const std::string& method, const float* parameter) {
    if (ReplayManager* recorder = RunLink::Recorder()) {
        recorder->AddEvent(_path, method, parameter ? MethodArg(*parameter) : MethodArg{});
    }
}

void Doll::SlowMo() {
    if (!IsUseSlowMo) return;
    // Recorded before the player's setting is looked at, so the replay has the event even when
    // slow motion is turned off here.
    RecordEvent("SlowMo", nullptr);
    if (!App::UserData().SlowMo().Value()) return;
    // Ends a ramp still running from an earlier hit, which would otherwise go on raising the scale
    // against the new one.
    Tweens::Kill(this);
    SetTimeScale(0.2f);
    Tweens::ToFloat(this, "TimeScale", &Doll::TimeScale, &Doll::SetTimeScale, 1.0f, 1.0f)
        .SetDelay(0.2f)
        .SetEase(Ease::ExpoOut);
    Log::Message("Slow motion game");
}

void Doll::Scream(float pitch) {
    AudioSource* scream = ScreamSound.Get();
    // A scream in progress is neither restarted nor recorded again, and it keeps its pitch.
    if (scream && scream->IsPlaying()) return;
    _screamPitch = pitch;
    if (scream && App::UserData().Sound().Value()) {
        scream->pitch = Time::TimeScale() * _screamPitch;
        scream->Play();
    }
    // Recorded with its pitch even when sound is off or the doll has no scream source.
    RecordEvent("Scream", &pitch);
}

void Doll::StopScream() {
    AudioSource* scream = ScreamSound.Get();
    if (scream && scream->IsPlaying()) scream->Stop();
}

// Called by name three seconds after an air scream; the half-second clock keeps running.
void Doll::ResetAirCount() {
    _airCount = 0;
}

void Doll::ClearPartsColor() {
    for (auto& [name, part] : _parts) {
        // A part may be gone by now while its entry remains in the list.
        if (part) part->ClearColorAndBoneVisibility();
    }
}

}  // namespace zorvane
