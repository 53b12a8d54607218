/*
 * Turns pointer, wheel, key and touch input into camera movement, once per frame in Update. Wheel
 * and keys zoom first, then the world point under the pointer is taken, then pinch, press and drag
 * are handled, and at the end a single shift moves the camera. Each zoom goes through Zoom, which
 * may raise _isMoving to ask for a shift that keeps the pointer's point in place. _scrollShift
 * outlives the frame: the glide after a release starts from the last one and shrinks it.
 */
#include "game/editor/CameraScrollAndZoom.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/editor/CameraScrollZoneCollider.h"
#include "game/editor/CameraScrollZoneUI.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(CameraScrollAndZoom) {
    t.Field("_scrollZ", &CameraScrollAndZoom::_scrollZ)
        .Field("_scrollThreshold", &CameraScrollAndZoom::_scrollThreshold)
        .Field("_scrollArea", &CameraScrollAndZoom::_scrollArea)
        .Field("_inertia", &CameraScrollAndZoom::_inertia)
        .Field("_inertiaRate", &CameraScrollAndZoom::_inertiaRate)
        .Field("_zoomType", &CameraScrollAndZoom::_zoomType)
        .Field("_isZoomToCursor", &CameraScrollAndZoom::_isZoomToCursor)
        .Field("_isZoomByMouseWheel", &CameraScrollAndZoom::_isZoomByMouseWheel)
        .Field("_zoomInKey", &CameraScrollAndZoom::_zoomInKey)
        .Field("_zoomOutKey", &CameraScrollAndZoom::_zoomOutKey)
        .Field("_minZoom", &CameraScrollAndZoom::_minZoom)
        .Field("_maxZoom", &CameraScrollAndZoom::_maxZoom)
        .Field("_mouseWheelZoomSpeed", &CameraScrollAndZoom::_mouseWheelZoomSpeed)
        .Field("_keysZoomSpeed", &CameraScrollAndZoom::_keysZoomSpeed)
        .Field("_touchesZoomSpeed", &CameraScrollAndZoom::_touchesZoomSpeed)
        .Field("_isLinearZoomSpeed", &CameraScrollAndZoom::_isLinearZoomSpeed)
        .Field("_scrollZoneCollider", &CameraScrollAndZoom::_scrollZoneCollider)
        .Field("_scrollZoneUI", &CameraScrollAndZoom::_scrollZoneUI);
}

zv::Camera* CameraScrollAndZoom::Camera() {
    // Looked up on first use and kept; null when the object has no camera, which the callers here
    // check for.
    if (!_camera) _camera = GetComponent<zv::Camera>();
    return _camera.Get();
}

bool CameraScrollAndZoom::PointerInZone() const {
    const CameraScrollZoneCollider* world = _scrollZoneCollider.Get();
    const CameraScrollZoneUI* canvas = _scrollZoneUI.Get();
    if (!world && !canvas) return true;
    return (world && world->InZone()) || (canvas && canvas->InZone());
}

float CameraScrollAndZoom::GetZoom() {
    zv::Camera* camera = Camera();
    switch (_zoomType) {
        case CameraZoomType::Orthographic:
            return camera ? camera->orthographicSize : 0.0f;
        case CameraZoomType::PositionZ:
            return GetTransform()->Position().z;
        case CameraZoomType::FieldOfView:
            return camera ? camera->fieldOfView : 0.0f;
    }
    return 0.0f;
}

void CameraScrollAndZoom::SetZoom(float zoom) {
    zv::Camera* camera = Camera();
    switch (_zoomType) {
        case CameraZoomType::Orthographic:
            if (camera) camera->orthographicSize = zoom;
            break;
        case CameraZoomType::PositionZ: {
            Vector3 p = GetTransform()->Position();
            p.z = zoom;
            GetTransform()->SetPosition(p);
            break;
        }
        case CameraZoomType::FieldOfView:
            if (camera) camera->fieldOfView = zoom;
            break;
    }
}

void CameraScrollAndZoom::Zoom(float amount) {
    const float z = GetZoom();
    if (!_isLinearZoomSpeed) {
        // Steps grow towards the far end of the range, up to three times the near end's.
        const float t = (z + amount - _minZoom) / (_maxZoom - _minZoom);
        // The factor follows where the unscaled step would land. With a range of 1 to 100, a zoom
        // of 49.5 and a step of 1, t is (50.5 - 1) / 99 = 0.5, so the step doubles to 2. An empty
        // range would divide by zero, so it keeps the factor at 1.
        const float factor = (_minZoom == _maxZoom || t < 0) ? 1.0f : 1.0f + 2.0f * std::min(t, 1.0f);
        amount *= factor;
    }
    SetZoom(Mathf::Clamp(z + amount, _minZoom, _maxZoom));
    // Moves nothing by itself: when Update is the caller, it makes the shift later in the same
    // frame.
    if (_isZoomToCursor) _isMoving = true;
}

Vector3 CameraScrollAndZoom::WorldUnder(Vector2 screen) {
    zv::Camera* camera = Camera();
    // _scrollZ is the depth handed to the camera. Without a camera every point is the origin, so
    // drags come out as a zero shift.
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, _scrollZ}) : Vector3{};
}

float CameraScrollAndZoom::TouchDistance() {
    const auto& touches = Input::Touches();
    // Needs at least two touches; the callers check the count first.
    return Vector2::Distance(touches[0].position, touches[1].position);
}

void CameraScrollAndZoom::MoveBy(const Vector3& shift) {
    const Vector3 p = GetTransform()->Position();
    // The limits hold the camera's own position, not the edges of its view, and z is left free.
    GetTransform()->SetPosition({Mathf::Clamp(p.x + shift.x, _scrollArea.XMin(), _scrollArea.XMax()),
                                 Mathf::Clamp(p.y + shift.y, _scrollArea.YMin(), _scrollArea.YMax()),
                                 p.z + shift.z});
}

void CameraScrollAndZoom::Update() {
    const bool pressed = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0) || Input::TouchCount() > 0;

    // _isMoving still holds the previous frame's answer here, so this has to come before it is
    // cleared: a release glides only if the view was moving just before.
    if (_isMoving && Input::GetMouseButtonUp(0)) _inertiaScroll = StartSequence(InertiaScroll());
    _isMoving = false;
    _isScrollStart = false;

    if (_isZoomByMouseWheel && PointerInZone()) {
        const float wheel = Input::MouseScrollDelta().y;
        if (wheel > 0) Zoom(-_mouseWheelZoomSpeed);
        if (wheel < 0) Zoom(_mouseWheelZoomSpeed);
    }
    // Key speed is per second, unlike the wheel's fixed step: at a speed of 10 with linear zoom,
    // half a second of holding changes the zoom by 5.
    if (_zoomInKey != KeyCode::None && Input::GetKey(_zoomInKey)) Zoom(-_keysZoomSpeed * Time::DeltaTime());
    if (_zoomOutKey != KeyCode::None && Input::GetKey(_zoomOutKey)) Zoom(_keysZoomSpeed * Time::DeltaTime());

    _cursorPosition2D = Input::MousePosition();
    _cursorPosition = WorldUnder(_cursorPosition2D);

    // A finger added or lifted moves nothing.
    const int touches = Input::TouchCount();
    if (touches != _touches) {
        _lastCursorPosition = _cursorPosition;
        _lastCursorPosition2D = _cursorPosition2D;
        _touches = touches;
        // The pinch starts from the present gap, so its first step in this frame is 0.
        if (touches >= 2) _lastPinch = TouchDistance();
    }
    if (touches >= 2 && PointerInZone()) {
        // Fingers moving apart zoom in.
        const float d = TouchDistance();
        // Dividing by the screen height makes the same share of the screen zoom equally at any
        // resolution. At 1080 pixels and speed 1, fingers moving 54 pixels apart give -54 * 20 /
        // 1080 = -1.
        Zoom((_lastPinch - d) * _touchesZoomSpeed * 20.0f / static_cast<float>(std::max(1, Screen::Height())));
        _lastPinch = d;
    }

    if (pressed) {
        _startCursorPosition2D = {_cursorPosition2D.x, _cursorPosition2D.y, 0};
        _breakThreshold = false;
        _isScrollStart = true;
        _lastCursorPosition = _cursorPosition;
        _lastCursorPosition2D = _cursorPosition2D;
        // A new press catches the view; otherwise the glide would go on pulling against the drag.
        if (_inertiaScroll) StopSequence(_inertiaScroll);
    }

    if (held) {
        const Vector2 start{_startCursorPosition2D.x, _startCursorPosition2D.y};
        // Once passed, the threshold stays passed until the next press: with a threshold of 10, a
        // pointer that went 12 pixels out and came back to 4 still drags.
        if (_breakThreshold || Vector2::Distance(start, _cursorPosition2D) > _scrollThreshold) {
            _breakThreshold = true;
            _isMoving = true;
        }
    } else if (_isMoving) {
        // A zoom to the cursor: the world point that was under the pointer comes back under it.
        const Vector3 v = WorldUnder(_lastCursorPosition2D);
        // This cancels the pointer's own motion from the shift. If the last point was 10, that
        // pixel now shows 6 and the pointer is over 7, the last point becomes 10 - (6 - 7) = 11
        // and the shift is 11 - 7 = 4, exactly what the zoom displaced.
        _lastCursorPosition -= v - _cursorPosition;
    }

    if (_scrollZoneCollider || _scrollZoneUI) {
        // The zone is judged at the press as well, so a drag begun on a panel does not move the
        // view when it slides onto the workspace.
        if (pressed) _isStartInZone = PointerInZone();
        if (_isMoving && (!_isStartInZone || !PointerInZone())) _isMoving = false;
    }

    if (_isMoving) {
        _scrollShift = _lastCursorPosition - _cursorPosition;
        MoveBy(_scrollShift);
        // Puts the grabbed point back as the last one. Grabbed at 5 with the pointer now over 3,
        // the shift is 2 and 3 + 2 is 5 again; without this the camera's own motion would count as
        // pointer motion in the next frame.
        _cursorPosition += _scrollShift;
    }

    _lastCursorPosition = _cursorPosition;
    _lastCursorPosition2D = _cursorPosition2D;
}

Sequence CameraScrollAndZoom::InertiaScroll() {
    if (!_inertia) co_return;
    // The limit is a squared length, so the glide ends at a shift of about 0.03 units per frame.
    // At a rate of 1 and a frame of 0.02 seconds, each pass takes off 2 percent. With a rate of 0
    // only a new press ends it.
    while (_scrollShift.SqrMagnitude() > 0.001f) {
        _scrollShift -= _scrollShift * _inertiaRate * Time::DeltaTime();
        MoveBy(_scrollShift);
        co_await EndOfFrame();
    }
}

}  // namespace zorvane
