/*
 * Eases a transform's Euler angles by fixing a start and a change in Begin and scaling that change
 * in Apply.
 */
#include "engine/tween/RotationDriver.h"

#include "engine/core/Mathf.h"

namespace zv::detail {

Vector3 RotationDriver::Current() const {
    return _local ? _transform->LocalEulerAngles() : _transform->EulerAngles();
}

bool RotationDriver::Begin() {
    if (!_transform) return false;
    const Vector3 current = Current();
    const Vector3 given = relative ? current + _euler : _euler;
    const Vector3 a = from ? given : current;
    const Vector3 b = from ? current : given;
    _start = a;
    // Only an absolute Fast turn goes through DeltaAngle per axis. A relative turn keeps the plain
    // difference, so an offset of 720 degrees stays two full turns.
    if (_mode == RotateMode::Fast && !relative) {
        _change = {Mathf::DeltaAngle(a.x, b.x), Mathf::DeltaAngle(a.y, b.y), Mathf::DeltaAngle(a.z, b.z)};
    } else {
        _change = b - a;
    }
    return true;
}

void RotationDriver::Apply(const TweenPoint& p) {
    if (!_transform) return;
    const Vector3 e = _start + _change * p.eased;
    if (_local)
        _transform->SetLocalEulerAngles(e);
    else
        _transform->SetEulerAngles(e);
}

}  // namespace zv::detail
