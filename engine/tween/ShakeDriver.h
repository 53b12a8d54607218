#pragma once
// Shakes a transform's local position, rotation or scale around where it stood when the
// shake started, by random offsets of up to `strength` on each axis, and puts it back there
// at the end.
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"

namespace zv::detail {

class ShakeDriver final : public TweenDriver {
  public:
    enum class Kind { Position, Rotation, Scale };

    // `fadeOut`: the offsets shrink to nothing over each loop.
    ShakeDriver(Transform* transform, Kind kind, const Vector3& strength, bool fadeOut, Rng& random)
        : _transform(transform), _kind(kind), _strength(strength), _fadeOut(fadeOut), _random(random) {}

    bool Begin() override;
    void Apply(const TweenPoint& p) override;

  private:
    Ref<Transform> _transform;
    Kind _kind;
    Vector3 _strength;
    bool _fadeOut;
    Rng& _random;
    Vector3 _restPosition;
    Quaternion _restRotation;
    Vector3 _restScale;
};

}  // namespace zv::detail
