#pragma once
// A view of the world. Looks along its transform's forward (+z), with +x right and +y up.
// Screen points are pixels from the bottom-left corner of the camera's output (the screen, or
// its target), z being the distance in front of the camera along its forward; viewport points
// run 0..1 across the camera's rectangle.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

namespace zv {

class RenderTarget;

enum class CameraClearFlags { SolidColor = 0, Nothing = 1 };

class Camera : public Component {
    ZV_COMPONENT(Camera, Component)
  public:
    Camera();
    ~Camera() override;

    bool orthographic = true;
    // Half the height of the view in world units (orthographic).
    float orthographicSize = 5.0f;
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Cameras draw from the lowest depth up.
    float depth = 0.0f;
    // Layers drawn: bit n for layer n.
    int cullingMask = -1;
    // The part of the output drawn, normalised.
    Rect rect{0, 0, 1, 1};
    // Drawn here instead of the screen when set.
    std::shared_ptr<RenderTarget> targetTexture;

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* Main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> AllCameras();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    // The camera's rectangle in screen pixels (bottom-left origin).
    Rect PixelRect() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // The ray through a screen point: from the near plane, along the view (unit direction).
    void ScreenPointToRay(const Vector3& screen, Vector3& origin, Vector3& direction) const;

    // Draws the scene through this camera into its target (or the screen's display) now.
    void Render();

    // While drawing into a target other than its own, the camera measures itself against it.
    void SetOutputOverride(const RenderTarget* output) { _outputOverride = output; }

  private:
    const RenderTarget* _outputOverride = nullptr;
};

}  // namespace zv
