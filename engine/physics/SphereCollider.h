/*
 * Declares a ball collider that stores just its unscaled radius. The object's scale is passed into
 * each geometry query, so no scaled size is cached that could go stale.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace zv {

class SphereCollider final : public Collider {
    ZV_COMPONENT(SphereCollider, Collider)
  public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // The radius in world units (scaled by the largest axis of the object's scale).
    float WorldRadius(const Vector3& scale) const;

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;
    Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale) const override;
    Vector3 RotatedExtents(const Quaternion& rotation, const Vector3& scale) const override;
    bool LocalRaycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      const Vector3& scale, float inflate, float& distance, Vector3& normal) const override;
    // For a ball the inner radius is simply the full radius.
    float InnerRadius(const Vector3& scale) const override { return WorldRadius(scale); }

  private:
    // Before scaling. A negative value is kept as given and loses its sign in WorldRadius.
    float _radius = 0.5f;
};

}  // namespace zv
