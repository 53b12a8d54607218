#pragma once
// One body part of the doll: turns contacts and trap hits into damage, shows the hit
// colour, the broken bone and blood, notices when its joint has been torn, and reports hits
// and tears to its doll. It also owns the spring of its hinge, which the doll's behaviours
// drive to pose the limb.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/JointSettings.h"
#include "game/physics/GroundDedector.h"

namespace zv {
class HingeJoint;
class ParticleSystem;
class SpriteRenderer;
}  // namespace zv

namespace zorvane {

class Doll;
class RandomAudio;

class DollPart : public GroundDedector {
    ZV_COMPONENT(DollPart, GroundDedector)
  public:
    // After every damage that reaches the doll's minimum, with the scored damage.
    zv::Event<DollPart*, int> Hit;
    // Once, when the part has been torn off.
    zv::Event<DollPart*> Tear;

    zorvane::Doll* Doll() const { return _doll.Get(); }
    float DamageMultiplier() const { return _damageMultiplier; }
    const std::string& Desc() const { return _desc; }
    zv::HingeJoint* Joint() const { return _joint.Get(); }
    zv::SpriteRenderer* Bone() const { return _bone.Get(); }
    zv::SpriteRenderer* Sprite() const { return _spriteRenderer.Get(); }
    RandomAudio* BodyHitSound() const { return _bodyHit.Get(); }
    RandomAudio* BoneBreakSound() const { return _boneBreak.Get(); }
    bool IsTeared() const { return _teared; }
    const std::string& Path() const { return _path; }
    zv::ParticleSystem* TearBlood() const { return _tearBlood.Get(); }
    zv::ParticleSystem* ParentTearBlood() const { return _parentTearBlood.Get(); }

    // Joins the part to its doll and makes it a direct child of the doll's object.
    void Init(zorvane::Doll* doll);

    // Every kind of damage comes here: contacts with blood amount 1, traps with their own.
    void Damage(int damage, const std::vector<zv::Vector3>& positions, float bloodAmount);

    // The visible effects; replay playback also calls them by name.
    void ShowDamage(const std::string& parameters);
    void ShowBone();
    void ShowTear();
    void ClearColorAndBoneVisibility();

    // Hinge springs. Each does nothing when the part keeps no joint.
    // Sets the spring; the spring switch stays as it is.
    void SetSpring(const zv::JointSpring& spring);
    // Switches the spring on and holds the limb at its current angle.
    void SetSpring(float springForce, float damper);
    // Cycles through the springs, holding each for its duration, until stopped.
    void SetSpring(const std::vector<zv::JointSpring>& springs, const std::vector<float>& springsDurations);
    // Back to the template's spring and switch.
    void ClearSpring();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const zv::Collision& collision) override;
    void OnDestroy() override;

    // The parameter text of a "ShowDamage" event: the strength and "_x;y;z" per point.
    static std::string DamageText(float strength, const std::vector<zv::Vector3>& positions);

  private:
    zv::Sequence SpringSequence(std::vector<zv::JointSpring> springs, std::vector<float> durations);
    void ShowHitColor();
    void RecordEvent(const std::string& method, const std::string* parameter);
    void CheckTear();
    void MakeTearBlood();

    zv::Ref<zorvane::Doll> _doll;
    zv::Color _color;
    zv::Ref<zv::SpriteRenderer> _spriteRenderer;
    zv::Color _boneColor;
    zv::Ref<zv::HingeJoint> _joint;
    bool _useSpring = false;
    zv::JointSpring _spring;
    std::string _path;
    zv::Ref<zv::ParticleSystem> _tearBlood;
    zv::Ref<zv::ParticleSystem> _parentTearBlood;
    bool _teared = false;
    std::string _desc;
    float _damageMultiplier = 1;
    zv::Ref<zv::SpriteRenderer> _bone;
    zv::Ref<RandomAudio> _bodyHit;
    zv::Ref<RandomAudio> _boneBreak;
};

}  // namespace zorvane
