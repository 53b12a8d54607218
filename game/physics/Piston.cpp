/*
 * The tween moves an offset, not the object: each physics step turns that offset by the piston's
 * own angle, adds it to an anchor point and moves the body there. Start picks the anchor and the
 * first offset before it creates the tween. Update follows the crazy-traps switch by changing the
 * stroke time and restarting from the saved first offset.
 */
#include "game/physics/Piston.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/data/GameData.h"
#include "game/physics/TrapRun.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Piston) {
    t.Property("Position", &Piston::Position, &Piston::SetPosition)
        .Field("_time", &Piston::_time)
        .Field("_randomDelay", &Piston::_randomDelay)
        .Field("_movement", &Piston::_movement)
        .Field("_splitMovement", &Piston::_splitMovement)
        .Field("_parent", &Piston::_parent);
}

Vector3 Piston::TransformPoint(float x, float y) const {
    // A plain rotation about z: at 90 degrees the offset (0, 5) becomes (-5, 0), so the stroke
    // follows the way the piston is turned.
    const float a = GetTransform()->EulerAngles().z * Mathf::Deg2Rad;
    return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a), 0};
}

void Piston::Start() {
    Ground::Start();
    _rigidbody = GetComponent<zv::Rigidbody>();
    _startPosition = _rigidbody ? _rigidbody->Position() : GetTransform()->Position();
    // Centres the stroke on the anchor: a movement of 5 up begins at -2.5 and, being relative,
    // ends at 2.5.
    if (_splitMovement) _position = _movement * -0.5f;
    _moves = !TrapRun::InReplayScene();
    if (!_moves) return;
    _oldTime = _time;
    // Saved after the split shift, so that a restart begins at the same end of the stroke.
    _oldPosition = _position;
    StartTween();
}

void Piston::StartTween() {
    _currentTween = Tweens::ToVector3(
                        this, "Position", [this] { return _position; }, [this](const Vector3& p) { _position = p; },
                        _movement, _time)
                        .SetRelative(true)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .SetDelay(Random::Range(0.0f, _randomDelay))
                        .SetUpdate(UpdateType::Physics)
                        .OnUpdate([this] {
                            // With a parent the anchor is its position, read anew each step; the
                            // place where the piston itself stood no longer counts.
                            if (Transform* parent = _parent.Get()) _startPosition = parent->Position();
                            if (zv::Rigidbody* body = _rigidbody.Get()) {
                                body->MovePosition(_startPosition + TransformPoint(_position.x, _position.y));
                            }
                        });
}

void Piston::Update() {
    if (!_moves) return;
    // The two times are equal only at normal speed. 0.4 becomes about 0.13 once, and the
    // difference then blocks another division.
    if (GameData::isCrazyTrap && _time == _oldTime) {
        _time /= 3.0f;
        Restart();
    } else if (!GameData::isCrazyTrap && _time != _oldTime) {
        _time = _oldTime;
        Restart();
    }
}

void Piston::Restart() {
    _currentTween.Kill();
    // Without this the relative tween would start from wherever the old one stopped and shift the
    // whole stroke.
    _position = _oldPosition;
    StartTween();
}

void Piston::OnDestroy() {
    // The tween's callbacks use this, so they are stopped before the component goes.
    Tweens::Kill(this);
    Ground::OnDestroy();
}

}  // namespace zorvane
