#pragma once
// The orthographic camera of the game, menu and replay scenes: it glides after its target,
// zooms out the farther the target runs ahead of it, shakes when explosives blow, and scales
// the vignette drawn over the view with the zoom. Following and shaking run on scaled time,
// so a paused world holds the camera still.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace zv {
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace zv

namespace zorvane {

class CameraFollow : public zv::Component {
    ZV_COMPONENT(CameraFollow, zv::Component)
  public:
    zv::Camera* Camera() const { return _camera.Get(); }
    zv::Transform* Target() const { return _target.Get(); }
    void SetTarget(zv::Transform* target) { _target = target; }
    bool IsFollowTarget() const { return _isFollowTarget; }
    void SetIsFollowTarget(bool follow) { _isFollowTarget = follow; }
    // The camera's orthographic size (the props view eases it by this name).
    float OrthoSize() const;
    void SetOrthoSize(float size);

    // Jumps onto the target (x and y; the camera keeps its z) and back to the zoom-in size.
    void SetPositionToTarget();
    // Shakes by up to `strength` world units, fading to nothing over `duration` seconds.
    void Shake(float duration, float strength);

    float ShakeStrength() const { return _shakeStrength; }
    float OriginOrtho() const { return _originOrtho; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    zv::Sequence ShakeRoutine(float duration, float strength);

    zv::Ref<zv::Camera> _camera;
    zv::Ref<zv::Transform> _transform;
    zv::Vector3 _velocity;
    zv::Vector3 _newPosition;
    float _originOrtho = 0.0f;
    float _newOrtho = 0.0f;
    float _orthoVelocity = 0.0f;
    zv::Vector3 _vignetteScale{1, 1, 1};
    float _shakeStrength = 0.0f;

    // Scene values.
    zv::Ref<zv::Transform> _target;
    bool _isFollowTarget = false;
    float _time = 1.0f;
    float _zoom = 0.1f;
    zv::Ref<zv::SpriteRenderer> _vignette;
};

}  // namespace zorvane
