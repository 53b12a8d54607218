#pragma once
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/Collider.h"

namespace zv {

// A convex outline in the object's x-y plane, extruded along z by `Depth()` and centred on z.
// Points that do not make a convex outline are replaced by their convex hull (with a warning).
class PolygonCollider final : public Collider {
    ZV_COMPONENT(PolygonCollider, Collider)
  public:
    PolygonCollider();
    std::vector<Vector2> Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);
    float Depth() const { return _depth; }
    void SetDepth(float depth);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;
    Vector3 ShapeOrigin(const Vector3& scale) const override;
    Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale) const override;
    Vector3 RotatedExtents(const Quaternion& rotation, const Vector3& scale) const override;
    Vector3 LocalInertia(float mass, const Vector3& scale) const override;
    bool LocalRaycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      const Vector3& scale, float inflate, float& distance, Vector3& normal) const override;
    float InnerRadius(const Vector3& scale) const override;

  private:
    // The scaled convex outline around its area centre (counter-clockwise), and that centre.
    const std::vector<Vector2>& Outline(const Vector3& scale, Vector2& centroid) const;
    std::vector<Vector2> _points;
    float _depth = 1;
    // The outline last made, for the scale it was made at.
    mutable std::vector<Vector2> _outline;
    mutable Vector2 _outlineCentroid;
    mutable Vector3 _outlineScale;
    mutable bool _outlineValid = false;
};

}  // namespace zv
