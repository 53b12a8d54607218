#pragma once
// A piston: a ground piece slid back and forth along its stroke by an endless tween,
// updated in physics steps (optionally following another object). It raises dust like any
// ground, keeps its own colour and stands still in the replay scene. The crazy-traps switch
// makes it three times as fast while it is on, starting the stroke anew.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/physics/Ground.h"

namespace zv {
class Rigidbody;
class Transform;
}  // namespace zv

namespace zorvane {

class Piston : public Ground {
    ZV_COMPONENT(Piston, Ground)
  public:
    zv::Vector3 Position() const { return _position; }
    void SetPosition(zv::Vector3 position) { _position = position; }
    zv::Vector3 StartPosition() const { return _startPosition; }
    float StrokeTime() const { return _time; }
    bool IsMoving() const { return _currentTween.IsActive(); }

    // A point of the piston's plane turned by its own angle about z.
    zv::Vector3 TransformPoint(float x, float y) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void StartTween();
    void Restart();

    zv::Vector3 _position;
    zv::Vector3 _oldPosition;
    zv::Tween _currentTween;
    float _oldTime = 0.4f;
    zv::Ref<zv::Rigidbody> _rigidbody;
    zv::Vector3 _startPosition;
    float _time = 0.4f;
    float _randomDelay = 0.5f;
    zv::Vector3 _movement{0, 5, 0};
    bool _splitMovement = false;
    zv::Ref<zv::Transform> _parent;
    bool _moves = false;
};

}  // namespace zorvane
