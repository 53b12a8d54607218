/*
 * Moves the camera towards its target with a damped spring and widens the view as the target gets
 * ahead of it. Awake keeps the starting view size and Start the vignette's scale; LateUpdate
 * builds on both, so the vignette covers the same share of the screen at any zoom. Shake runs as a
 * sequence that only sets _shakeStrength, which LateUpdate turns into random offsets while
 * following.
 */
#include "game/physics/CameraFollow.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(CameraFollow) {
    t.Field("_target", &CameraFollow::_target)
        .Field("_isFollowTarget", &CameraFollow::_isFollowTarget)
        .Field("_time", &CameraFollow::_time)
        .Field("_zoom", &CameraFollow::_zoom)
        .Field("_vignette", &CameraFollow::_vignette)
        .Property("OrthoSize", &CameraFollow::OrthoSize, &CameraFollow::SetOrthoSize)
        .Method("SetPositionToTarget", &CameraFollow::SetPositionToTarget);
}

namespace {

constexpr float kVignetteAspect = 16.0f / 9.0f;

// The critically damped spring of Mathf::SmoothDamp for a point, without a speed limit: it
// does not overshoot the target.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vector3 output = target + (change + temp) * exp;
    // A positive product means the step went past the target, so it stops there with zero
    // velocity. The check on deltaTime avoids dividing by zero in a frame without time.
    if (Vector3::Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : Vector3::Zero();
    }
    return output;
}

}  // namespace

void CameraFollow::Awake() {
    _transform = GetTransform();
    _camera = GetComponent<zv::Camera>();
    if (zv::Camera* camera = _camera.Get()) _originOrtho = camera->orthographicSize;
}

void CameraFollow::Start() {
    SpriteRenderer* vignette = _vignette.Get();
    zv::Camera* camera = _camera.Get();
    if (!vignette) return;
    Transform* t = vignette->GetTransform();
    _vignetteScale = t->LocalScale();
    // The picture's scale is taken as fitting 16:9; on a 4:3 screen the width is multiplied by
    // 0.75.
    if (camera) _vignetteScale.x *= camera->Aspect() / kVignetteAspect;
    t->SetLocalScale(_vignetteScale);
}

float CameraFollow::OrthoSize() const {
    const zv::Camera* camera = _camera.Get();
    return camera ? camera->orthographicSize : 0.0f;
}

void CameraFollow::SetOrthoSize(float size) {
    if (zv::Camera* camera = _camera.Get()) camera->orthographicSize = size;
}

void CameraFollow::SetPositionToTarget() {
    Transform* target = _target.Get();
    Transform* self = _transform.Get();
    if (!target || !self) return;
    const Vector3 at = target->Position();
    // The camera keeps its own z, since taking the target's depth would put it in the plane it
    // looks at.
    self->SetPosition({at.x, at.y, self->Position().z});
    SetOrthoSize(_originOrtho);
}

void CameraFollow::Shake(float duration, float strength) {
    StartSequence(ShakeRoutine(duration, strength));
}

Sequence CameraFollow::ShakeRoutine(float duration, float strength) {
    _shakeStrength = strength;
    float elapsed = 0.0f;
    // Written as a negation so that a NaN duration also ends here, before the division by it.
    if (!(duration > 0.0f)) {
        _shakeStrength = 0.0f;
        co_return;
    }
    for (;;) {
        co_await EndOfFrame();
        // The strength fades linearly: a quarter of the way through, 0.75 of it is left. The
        // elapsed time is added afterwards, so the first pass still has full strength.
        _shakeStrength = strength * (1.0f - Mathf::Clamp01(elapsed / duration));
        elapsed += Time::DeltaTime();
        if (!(elapsed < duration)) {
            _shakeStrength = 0.0f;
            co_return;
        }
    }
}

void CameraFollow::LateUpdate() {
    Transform* target = _target.Get();
    Transform* self = _transform.Get();
    zv::Camera* camera = _camera.Get();
    if (!target || !self || !camera) return;

    if (_isFollowTarget) {
        const Vector3 position = self->Position();
        const Vector3 goal = target->Position();
        const Vector3 smoothed = SmoothDamp(position, goal, _velocity, _time, Time::DeltaTime());
        _newPosition = {smoothed.x, smoothed.y, position.z};
        // A paused game has a time scale of 0, and the picture must not jitter then.
        if (_shakeStrength > 0.0f && Time::TimeScale() > 0.0f) {
            _newPosition.x += Random::Range(-_shakeStrength, _shakeStrength);
            _newPosition.y += Random::Range(-_shakeStrength, _shakeStrength);
        }
        // The offset becomes part of the position, so the next frame's spring starts from the
        // shaken place and draws it back.
        self->SetPosition(_newPosition);
        const float dx = goal.x - _newPosition.x, dy = goal.y - _newPosition.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // With a base size of 10 and a _zoom of 0.01, a target 20 units away asks for a size of
        // 12.
        _newOrtho = _originOrtho * (1.0f + distance * _zoom);
        camera->orthographicSize = Mathf::SmoothDamp(camera->orthographicSize, _newOrtho, _orthoVelocity,
                                                     _time, Mathf::Infinity, Time::DeltaTime());
    }

    SpriteRenderer* vignette = _vignette.Get();
    // Outside the follow branch, so a size set through SetOrthoSize also rescales the vignette. A
    // base size of 0 gives an infinite or NaN ratio, which must not reach the scale.
    const float ratio = camera->orthographicSize / _originOrtho;
    if (vignette && std::isfinite(ratio)) vignette->GetTransform()->SetLocalScale(_vignetteScale * ratio);
}

}  // namespace zorvane
