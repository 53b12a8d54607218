#pragma once
// Turns a transform through Euler angles (degrees; z, then x, then y, as the engine turns).
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenTypes.h"

namespace zv::detail {

class RotationDriver final : public TweenDriver {
  public:
    RotationDriver(Transform* transform, const Vector3& euler, bool local, RotateMode mode)
        : _transform(transform), _euler(euler), _local(local), _mode(mode) {}

    bool Begin() override;
    void Apply(const TweenPoint& p) override;

  private:
    Vector3 Current() const;
    Ref<Transform> _transform;
    Vector3 _euler;
    bool _local;
    RotateMode _mode;
    Vector3 _start;
    Vector3 _change;
};

}  // namespace zv::detail
