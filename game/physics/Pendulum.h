#pragma once
// A pendulum: a body swung from side to side about its pivot by an endless tween of its
// angle, updated in physics steps. It swings only in the game scene. The crazy-traps switch
// makes it swing three times as fast while it is on, starting the swing anew.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace zv {
class Rigidbody;
}

namespace zorvane {

class Pendulum : public zv::Component {
    ZV_COMPONENT(Pendulum, zv::Component)
  public:
    float Angle() const { return _angleNow; }
    void SetAngle(float angle) { _angleNow = angle; }
    float SwingTime() const { return _time; }
    bool IsSwinging() const { return _currentTween.IsActive(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void StartTween();
    void Restart();

    float _angleNow = 45;
    zv::Tween _currentTween;
    zv::Ref<zv::Rigidbody> _rigidbody;
    float _time = 3;
    float _oldTime = 3;
    float _randomDelay = 0;
    float _angle = 45;
};

}  // namespace zorvane
