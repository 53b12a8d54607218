/*
 * Start sets the body to its first angle and begins an endless tween of a plain number; on each
 * tween step that number is handed to the physics body as a rotation. Update watches the
 * crazy-traps switch and, when it flips, changes the swing time and restarts the tween. Outside a
 * run nothing is started.
 */
#include "game/physics/Pendulum.h"

#include "engine/core/ObjectTree.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/data/GameData.h"
#include "game/physics/RunLink.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Pendulum) {
    t.Property("Angle", &Pendulum::Angle, &Pendulum::SetAngle)
        .Field("_time", &Pendulum::_time)
        .Field("_randomDelay", &Pendulum::_randomDelay)
        .Field("_angle", &Pendulum::_angle);
}

void Pendulum::Start() {
    if (!RunLink::Current()) return;
    _rigidbody = GetComponent<zv::Rigidbody>();
    _angleNow = _angle;
    GetTransform()->SetRotation(Quaternion::Euler(0, 0, _angle));
    _oldTime = _time;
    StartTween();
}

void Pendulum::StartTween() {
    // Captured as a Ref, so a step that comes after the body is gone does nothing.
    const Ref<zv::Rigidbody> body = _rigidbody;
    // The goal is the mirror of the current angle: from 45 the swing goes to -45, and the yoyo
    // loop brings it back.
    _currentTween = Tweens::ToFloat(this, "Angle", &Pendulum::Angle, &Pendulum::SetAngle, -_angleNow, _time)
                        .SetEase(Ease::QuadInOut)
                        .SetLoops(-1, LoopType::Yoyo)
                        .SetDelay(Random::Range(0.0f, _randomDelay))
                        .SetUpdate(UpdateType::Physics)
                        .OnUpdate([this, body] {
                            if (zv::Rigidbody* b = body.Get()) b->MoveRotation(Quaternion::Euler(0, 0, _angleNow));
                        });
}

void Pendulum::Update() {
    if (!RunLink::Current()) return;
    // Equal times mean normal speed, so no separate flag is needed. With 3 seconds the time drops
    // to 1, the two then differ, and later frames do not divide again.
    if (GameData::isCrazyTrap && _time == _oldTime) {
        _time /= 3.0f;
        Restart();
    } else if (!GameData::isCrazyTrap && _time != _oldTime) {
        _time = _oldTime;
        Restart();
    }
}

void Pendulum::Restart() {
    _currentTween.Kill();
    // Must come before StartTween, which mirrors this value: restarting from 10 would leave a
    // swing of only 10 to -10.
    _angleNow = _angle;
    if (zv::Rigidbody* body = _rigidbody.Get()) {
        body->MoveRotation(Quaternion::Euler(0, 0, _angleNow));
        // Clears the motion left over from the old swing.
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
    StartTween();
}

void Pendulum::OnDestroy() {
    // The tween's callbacks hold a bare this, so it must not outlive the component.
    Tweens::Kill(this);
}

}  // namespace zorvane
