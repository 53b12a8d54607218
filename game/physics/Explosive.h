#pragma once
// What bombs and blasting vehicle or prop parts share: their settings, the blow scheduled by
// a trigger, and the blast, a sphere that grows over a fraction of a second and, in every
// physics step, pushes every body inside with a strength that falls as it grows, sets off
// other explosives of the same kind and hurts doll parts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/physics/TrapRun.h"

namespace zv {
class AudioSource;
class GameObject;
class ParticleSystem;
class Rigidbody;
class SpriteRenderer;
}  // namespace zv

namespace zorvane {

class Explosive : public zv::Component {
    ZV_COMPONENT(Explosive, zv::Component)
  public:
    // True from the moment a blow is scheduled or performed.
    bool IsBlowed() const { return _isBlowed; }
    // The blast has been set off (once in a life, whatever calls for it again).
    bool HasBlown() const { return _hasBlown; }

    // Blows now. `blowTime` is what a replay event carries; the blast does not depend on it.
    void Blow(float blowTime);
    // A replay jumping back before the blow: unblown again, shown as before.
    void ReplayReset();
    // Schedules a blow after the template's delay.
    void BlowDelayed();
    // Schedules a blow `delay` seconds of game time from now (0: the next frame), unless one
    // is scheduled or done already.
    void DoBlow(float delay);

    float Radius() const { return _radius; }
    float Force() const { return _force; }
    float TriggerForce() const { return _triggerForce; }
    float BlowForce() const { return _blowForce; }
    float BlowRadius() const { return _blowRadius; }
    float BlowTime() const { return _blowTime; }
    float BlowDelay() const { return _blowDelay; }
    float BlowTimer() const { return _blowTimer; }
    bool IsTNT() const { return _isTNT; }
    float SoundPitch() const { return _pitch; }
    // Passes of the last blast (one per physics step while it grows).
    int BlastPasses() const { return _blastPasses; }
    zv::Vector3 BlastCentre() const { return _pos; }

    // The factors of one blast pass at elapsed time e: t = clamp(e / blow time, 0, 1),
    // radius = t x blow radius, strength = blow force x (1 - t). In single precision.
    static float PassShare(float elapsed, float blowTime);

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const zv::Collision& collision) override;
    void OnDestroy() override;

  protected:
    // The kind's own part of the blow (after the blast effects and before the blast).
    virtual void HideOnBlow() = 0;
    // A body inside the blast: sets it off when it is an explosive of the same kind that the
    // pass is strong enough for; true when it did (a doll part is then not hurt).
    virtual bool Chain(zv::GameObject* object, float force) = 0;
    // After the blast has run its course.
    virtual void AfterBlast() {}
    // Whether a contact that is not hard enough may still set it off (TNT touched by the doll).
    virtual bool SoftTrigger(const zv::Collision& collision) {
        (void)collision;
        return false;
    }
    void HideSprites();
    // Switches a part of the look off for the blow (a replay may switch it on again).
    void Hide(zv::Component* component);
    // A chain to an explosive of the kind on `object`: it is set off 0.08 to 0.12 s later when
    // it is not set off yet and its trigger force is at most 0.4 of the pass's strength.
    template <class Kind>
    static bool ChainKind(zv::GameObject* object, float force) {
        Kind* other = object ? object->template GetComponent<Kind>() : nullptr;
        if (!other || other->IsBlowed() || !(other->TriggerForce() <= force * 0.4f)) return false;
        other->DoBlow(ChainDelay());
        return true;
    }
    static float ChainDelay();
    // The wait after the blast: the length of the blast effect (0 without one).
    float EffectSeconds() const;

    bool _isBlowed = false;
    bool _hasBlown = false;
    zv::Vector3 _pos;
    float _radius = 0;
    float _force = 0;
    float _pitch = 1;
    zv::Ref<zv::ParticleSystem> _blowParticles;
    zv::Ref<zv::AudioSource> _sound;
    float _triggerForce = 10;
    float _blowForce = 100;
    float _blowRadius = 15;
    float _blowTime = 0.1f;
    float _blowDelay = 0;
    float _blowTimer = 0;
    float _cameraShake = 1;
    bool _isTNT = false;
    zv::Ref<zv::SpriteRenderer> bombSprite;
    zv::Ref<zv::SpriteRenderer> SurikenRed;
    zv::Ref<zv::SpriteRenderer> SurikenWhite;
    bool _isBlowCouroutine = false;
    int _blastPasses = 0;

  private:
    zv::Sequence Delayed(float delay);
    zv::Sequence Timer();
    zv::Sequence Blast();

    TrapRun::DismountListener _push;
    std::vector<zv::Ref<zv::Component>> _hidden;
};

}  // namespace zorvane
