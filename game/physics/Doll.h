#pragma once
// The ragdoll character: the root component of a character template ("DollsNew/<name>").
// It gathers its fourteen body parts, glues its holder points to the vehicle at the push and
// applies the push impulse; then, every physics step of the run, it measures rest, ground,
// air time, flips, distance and speed, chooses the behaviour of its limb springs, and turns
// hits, broken bones and torn-off limbs into points, goal progress and counters. It tells the
// game-scene controller when it comes to rest, moves again and leaves its vehicle.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector3.h"
#include "game/data/BaseShopElement.h"
#include "game/physics/DollBehaviourType.h"

namespace zv {
class AudioSource;
class Collider;
class Joint;
class Rigidbody;
class Transform;
}  // namespace zv

namespace zorvane {

class DollPart;
class DollPose;
class RandomAudio;
enum class ScoreType;

// What one physics step of the doll reads from the world.
struct DollStep {
    float time = 0;         // game time of the step
    float deltaTime = 0;    // the step's length
    float rootSpeed = 0;    // speed of the "spine1" body
    float rootSpinZ = 0;    // its angular velocity about z, radians per second
    bool grounded = false;  // the grounded search from "spine1"
};

class Doll : public BaseShopElement {
    ZV_COMPONENT(Doll, BaseShopElement)
  public:
    // Part names.
    static constexpr const char* Head = "head";
    static constexpr const char* Spine1 = "spine1";
    static constexpr const char* Spine2 = "spine2";
    static constexpr const char* Spine3 = "spine3";
    static constexpr const char* ArmLU = "armLU";
    static constexpr const char* ArmLL = "armLL";
    static constexpr const char* ArmRU = "armRU";
    static constexpr const char* ArmRL = "armRL";
    static constexpr const char* LegLU = "legLU";
    static constexpr const char* LegLL = "legLL";
    static constexpr const char* LegRU = "legRU";
    static constexpr const char* LegRL = "legRL";
    static constexpr const char* FootR = "footR";
    static constexpr const char* FootL = "footL";
    // Below this speed of the root the doll is at rest.
    static constexpr float kRestSpeed = 3.0f;
    // In the simulated match: a doll still standing this long after its push has stopped.
    static constexpr float kStuckAfterPush = 1.0f;

    zv::Action MoveStart;
    zv::Action MoveEnd;
    zv::Event<DollPart*, int> PartHit;
    zv::Action BreakHolders;
    // The simulated match: every amount the doll scores.
    zv::Event<float> OnActionTotalScore;
    // Listeners may attach; the doll never raises it.
    zv::Action OnActionDollNotMove;

    DollEditNew dollCase = DollEditNew::Doll1;
    bool isStartDismount = false;
    zv::SequenceHandle courotine;

    // --- template settings ---
    zv::Ref<zv::Transform> ArrowStart;
    zv::Ref<zv::Transform> ArrowEnd;
    std::vector<zv::Ref<zv::Transform>> Holders;
    int HoldersBreakForce = 100;
    zv::Ref<zv::AudioSource> ScreamSound;
    float ScreamSoundMinPitch = 0.75f;
    float ScreamSoundMaxPitch = 1.0f;
    zv::Ref<RandomAudio> OuchSound;
    std::string BloodParticlesName = "Blood";
    float BloodStrenght = 1;
    zv::Color DamageColor{0.5f, 0.2f, 0.2f, 1};
    // The template of the tear effect; empty for a doll that cannot lose limbs.
    std::string TearBloodPrefab;
    int MinForce = 50;
    int MaxForce = 600;
    int MinDamage = 20;
    int DamageToBrake = 100;
    float HitBlinkTime = 0.5f;
    float HitFadeTime = 2.0f;
    std::vector<std::string> BonesToSlowmo{"Head", "Spine"};
    int AirScore = 100;
    int FlipScore = 200;
    bool IsUseBehaviour = true;
    bool IsUseSlowMo = true;
    float damageScoreFake = 0;
    float bonebreakScoreFake = 0;
    float vehiclebreakScoreFake = 0;
    float airScoreFake = 0;
    float flipScoreFake = 0;
    bool isSlow = true;
    // The menu demo's vehicle hold.
    std::vector<zv::Ref<zv::Joint>> holderJoints;

    // --- state ---
    const std::string& Name() const override { return _dollName; }
    const std::map<std::string, int>& BrokenBones() const { return _brokenBones; }
    const std::vector<std::string>& TearedParts() const { return _tearedParts; }
    int TotalBoneBreaksCount() const { return _totalBoneBreaksCount; }
    int TotalFlipCount() const { return _totalFlipCount; }
    float TotalAirTime() const { return _totalAirTime; }
    float TotalMeters() const { return _totalMeters; }
    bool IsGrounded() const { return _isGrounded; }
    DollBehaviourType Behaviour() const { return _behaviour; }
    bool IsSimulating() const { return _isSimulating; }
    bool IsHoldVehicle() const { return _isHoldVehicle; }
    bool IsEndSimulation() const { return _isEndSimulation; }
    bool IsAlive() const { return !_brokenBones.contains(Head); }
    bool IsSleep() const { return _sleep; }
    bool LeftVehicle() const { return _leftVehicle; }
    int AirCount() const { return _airCount; }
    float Rotation() const { return _rotation; }
    zv::Transform* TransformToFollow() const { return _transformToFollow.Get(); }
    zv::Vector3 PositionShift() const { return _positionShift; }
    void SetPositionShift(const zv::Vector3& shift) { _positionShift = shift; }
    const std::vector<zv::Ref<zv::Joint>>& HoldersJoints() const { return _holdersJoints; }
    const std::string& Path() const { return _path; }

    // The parts by name, in the order they were found.
    const std::vector<std::pair<std::string, zv::Ref<DollPart>>>& Parts() const { return _parts; }
    DollPart* GetPart(const std::string& name) const;
    zv::Rigidbody* PartBody(const std::string& name) const;
    bool IsTeared(const std::string& name) const;

    // The process-wide time scale (slow motion, pause and impacts tween it through here).
    float TimeScale() const;
    void SetTimeScale(float scale);

    // --- the run ---
    // Starts the run with push power 0 to 1: holder joints, dynamic parts, the push.
    void StartSimulate(float amount);
    void SetPose(const DollPose& pose);
    void PartOnHit(DollPart* dollPart, int damageScore);
    void PartOnTear(DollPart* dollPart);
    void SlowMo();
    void Scream(float pitch);
    void StopScream();
    void ResetAirCount();
    void ClearPartsColor();
    // The description of an air or flip award: "air", then "air x2", "air x3" ...
    static std::string AwardText(const char* word, int previousAwards);
    // One physics step of the run, with what it reads from the world (FixedUpdate measures it).
    void SimulateStep(const DollStep& step);
    DollStep MeasureStep() const;

    // --- behaviours and outside forces ---
    void SetBehaviour(DollBehaviourType behaviour);
    // The behaviour the doll would take now, with the nearness to its vehicle.
    DollBehaviourType ChooseBehaviour(bool nearVehicle) const;
    void Eject();
    void AddForceToDoll();
    void AddRandomForce(int YforceMin, int YforceMax);
    void StartDollFlyToAPoint(const zv::Vector3& point);
    void ResetVelocity();
    void SetHead();
    void SetDollVehicle();
    void SetFlyRigidbody() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void Push(float amount);
    // Glues each holder point to the first body without a doll part within radius 2, a
    // vehicle's part before anything else.
    void MakeHolderJoints(std::vector<zv::Ref<zv::Joint>>& into);
    // A collider of a vehicle part (on its own object or its parent's).
    static bool IsVehicleCollider(const zv::Collider& c);
    bool IsNearVehicle();
    void Score(int amount, ScoreType type, const std::string* desc);
    void RecordEvent(const std::string& method, const float* parameter);
    zv::Sequence FlyToAPoint(zv::Vector3 point);
    void BlowBlackHole();
    void FindParts(zv::Transform* from);

    std::string _dollName;
    std::map<std::string, int> _brokenBones;
    std::vector<std::string> _tearedParts;
    int _totalBoneBreaksCount = 0;
    int _totalFlipCount = 0;
    float _totalAirTime = 0;
    float _totalMeters = 0;
    bool _isGrounded = false;
    DollBehaviourType _behaviour = DollBehaviourType::Relax;
    bool _isSimulating = false;
    float _startTime = 0;
    bool _isHoldVehicle = false;
    bool _isEndSimulation = false;
    zv::Ref<zv::Transform> _transformToFollow;
    zv::Vector3 _positionShift;

    std::vector<std::pair<std::string, zv::Ref<DollPart>>> _parts;
    std::vector<zv::Ref<zv::Joint>> _holdersJoints;
    float _startAirTime = 0;
    int _airCount = 0;
    float _rotation = 0;
    bool _sleep = false;
    bool _leftVehicle = false;
    std::string _path;
    float _screamPitch = 1;
};

}  // namespace zorvane
