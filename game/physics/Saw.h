#pragma once
// A spinning blade. Every contact pushes the touching body along the blade and twists it; a
// doll part is cut on the first contact and in every physics step of the contact, and the
// first contact with a doll part counts for the saw goal. It runs with an idle sound and cuts
// with a cutting sound heard for at least a moment. The crazy-traps switch makes it three
// times as fast and strong while it is on (unless its speed was set after it started).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace zv {
class AudioClip;
class Transform;
}  // namespace zv

namespace zorvane {

class DollPart;
class TimeScaleDependedAudio;

class Saw : public zv::Component {
    ZV_COMPONENT(Saw, zv::Component)
  public:
    float RotateSpeed() const { return _rotateSpeed; }
    void SetRotateSpeed(float speed) { _rotateSpeed = speed; }
    float Force() const { return _force; }
    zv::Vector3 TempForce() const { return _tempForce; }
    float SoundTime() const { return _time; }

    // The two sounds; replay playback calls them by name with the recorded time.
    void PlayActive(float recordTime = 0);
    void PlayIdle(float recordTime = 0);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const zv::Collision& collision) override;
    void OnCollisionStay(const zv::Collision& collision) override;
    void OnCollisionExit(const zv::Collision& collision) override;

  private:
    zv::Sequence FirstIdle();
    void Cut(const zv::Collision& collision, bool first);
    TimeScaleDependedAudio* Audio();
    void RecordSound(const char* method);

    zv::Ref<DollPart> _part;
    zv::Vector3 _tempForce;
    float _time = 0;
    float _damageMultiplier = 1;
    zv::Ref<zv::Transform> _rotate;
    float _rotateSpeed = -1200;
    float _oldRotateSpeed = -1200;
    float _force = 100;
    float _oldForce = 100;
    zv::Ref<TimeScaleDependedAudio> _audio;
    std::shared_ptr<zv::AudioClip> _idleSound;
    std::shared_ptr<zv::AudioClip> _activeSound;
    float _activeSoundMinTime = 0.1f;
    bool _audioLookedUp = false;
};

}  // namespace zorvane
