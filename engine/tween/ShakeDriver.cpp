/*
 * Shakes one property of a transform by adding fresh random offsets to the pose that Begin saved,
 * so offsets never build up from step to step.
 */
#include "engine/tween/ShakeDriver.h"

namespace zv::detail {

bool ShakeDriver::Begin() {
    if (!_transform) return false;
    _restPosition = _transform->LocalPosition();
    _restRotation = _transform->LocalRotation();
    _restScale = _transform->LocalScale();
    return true;
}

void ShakeDriver::Apply(const TweenPoint& p) {
    if (!_transform) return;
    Vector3 offset;
    // On the last step the offset keeps its default value, which puts the rest pose back.
    if (!p.atEnd) {
        // The fade follows raw time, not the eased share: strength 2 at raw 0.75 leaves offsets of
        // up to 0.5.
        const float k = _fadeOut ? 1.0f - p.raw : 1.0f;
        offset = {_random.Range(-1.0f, 1.0f) * _strength.x * k, _random.Range(-1.0f, 1.0f) * _strength.y * k,
                  _random.Range(-1.0f, 1.0f) * _strength.z * k};
    }
    switch (_kind) {
        case Kind::Position:
            _transform->SetLocalPosition(_restPosition + offset);
            break;
        case Kind::Rotation:
            _transform->SetLocalRotation(_restRotation * Quaternion::Euler(offset));
            break;
        case Kind::Scale:
            _transform->SetLocalScale(_restScale + offset);
            break;
    }
}

}  // namespace zv::detail
