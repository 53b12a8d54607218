/*
 * Declares a box collider that stores only its unscaled size and works out the rest from the scale
 * passed to each query.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace zv {

class BoxCollider final : public Collider {
    ZV_COMPONENT(BoxCollider, Collider)
  public:
    // Full edge lengths, before the object's scale.
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;
    Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale) const override;
    Vector3 RotatedExtents(const Quaternion& rotation, const Vector3& scale) const override;
    bool LocalRaycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      const Vector3& scale, float inflate, float& distance, Vector3& normal) const override;
    // The smallest half extent: a 4 by 2 by 1 box at scale 1 gives 0.5.
    float InnerRadius(const Vector3& scale) const override;

  private:
    Vector3 HalfExtents(const Vector3& scale) const;
    // Change it through SetSize after construction, or the shape is not marked dirty.
    Vector3 _size{1, 1, 1};
};

}  // namespace zv
