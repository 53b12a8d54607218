#pragma once
// A sphere collider whose radius follows the main camera's zoom, so that it covers the same
// share of the screen however far the camera has zoomed out.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Camera;
class SphereCollider;
}  // namespace zv

namespace zorvane {

class DynamicCollider : public zv::Component {
    ZV_COMPONENT(DynamicCollider, zv::Component)
  public:
    float BaseRadius() const { return _baseRadius; }

    // The radius for an orthographic camera of that size, or a perspective camera at that
    // depth with that field of view (degrees). A camera of no size or no field of view keeps
    // the base radius.
    static float OrthographicRadius(float baseRadius, float orthoSize, float referenceSize);
    static float PerspectiveRadius(float baseRadius, float depth, float fieldOfView);

    void Start() override;
    void Update() override;

  private:
    zv::Ref<zv::SphereCollider> _sphereCollider;
    float _baseRadius = 0;
    zv::Ref<zv::Camera> _mainCamera;
    float _referenceOrthographicSize = 5;
};

}  // namespace zorvane
