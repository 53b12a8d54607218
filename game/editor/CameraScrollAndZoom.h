#pragma once
// The level editor's camera, moved and zoomed by the player: one finger (or the mouse)
// drags the view once it has moved past a threshold, two fingers pinch, the wheel and two
// optional keys zoom, and a released drag may glide on. The camera's x and y stay within
// the scroll area. The zones tell where the pointer counts as over the workspace rather
// than over a panel; with neither zone in the scene it always does.
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/editor/CameraZoomType.h"

namespace zv {
class Camera;
}

namespace zorvane {

class CameraScrollZoneCollider;
class CameraScrollZoneUI;

class CameraScrollAndZoom : public zv::Component {
    ZV_COMPONENT(CameraScrollAndZoom, zv::Component)
  public:
    // Settings.
    float _scrollZ = 0;
    float _scrollThreshold = 10;
    zv::Rect _scrollArea{-50, -50, 100, 100};
    bool _inertia = false;
    float _inertiaRate = 1;
    CameraZoomType _zoomType = CameraZoomType::Orthographic;
    bool _isZoomToCursor = true;
    bool _isZoomByMouseWheel = true;
    zv::KeyCode _zoomInKey = zv::KeyCode::None;
    zv::KeyCode _zoomOutKey = zv::KeyCode::None;
    float _minZoom = 1;
    float _maxZoom = 100;
    float _mouseWheelZoomSpeed = 1;
    float _keysZoomSpeed = 10;
    float _touchesZoomSpeed = 1;
    bool _isLinearZoomSpeed = false;
    zv::Ref<CameraScrollZoneCollider> _scrollZoneCollider;
    zv::Ref<CameraScrollZoneUI> _scrollZoneUI;

    zv::Camera* Camera();
    // True without a zone; otherwise whether a zone counts the pointer inside.
    bool PointerInZone() const;
    // One zoom step by `amount` (below 0 zooms in).
    void Zoom(float amount);
    float GetZoom();
    void SetZoom(float zoom);
    const zv::Rect& ScrollArea() const { return _scrollArea; }
    // The view is moving this frame (a drag past the threshold, or a zoom to the cursor).
    bool IsMoving() const { return _isMoving; }

    void Update() override;

  private:
    zv::Sequence InertiaScroll();
    void MoveBy(const zv::Vector3& shift);
    zv::Vector3 WorldUnder(zv::Vector2 screen);
    static float TouchDistance();

    zv::Ref<zv::Camera> _camera;
    int _touches = 0;
    zv::Vector3 _cursorPosition, _lastCursorPosition;
    zv::Vector3 _startCursorPosition2D;
    bool _breakThreshold = false;
    zv::Vector2 _cursorPosition2D, _lastCursorPosition2D;
    float _lastPinch = 0;
    bool _isMoving = false;
    bool _isScrollStart = false;
    zv::Vector3 _scrollShift;
    bool _isStartInZone = true;
    zv::SequenceHandle _inertiaScroll;
};

}  // namespace zorvane
