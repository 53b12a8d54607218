#pragma once
#include "engine/physics/Collider.h"

namespace zv {

// A cylinder with round ends along one of the object's axes.
class CapsuleCollider final : public Collider {
    ZV_COMPONENT(CapsuleCollider, Collider)
  public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // End to end, caps included.
    float Height() const { return _height; }
    void SetHeight(float height);
    // 0: x, 1: y, 2: z.
    int Direction() const { return _direction; }
    void SetDirection(int direction);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;
    Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale) const override;
    Vector3 RotatedExtents(const Quaternion& rotation, const Vector3& scale) const override;
    bool LocalRaycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      const Vector3& scale, float inflate, float& distance, Vector3& normal) const override;
    float InnerRadius(const Vector3& scale) const override;

  private:
    // World radius and half the length of the straight part.
    void Dimensions(const Vector3& scale, float& radius, float& halfSegment) const;
    Vector3 Axis() const;
    float _radius = 0.5f;
    float _height = 2;
    int _direction = 1;
};

}  // namespace zv
