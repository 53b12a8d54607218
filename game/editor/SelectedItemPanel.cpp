/*
 * Drives the gizmo around the selected item: moving, rotating and scaling it by pointer. A press
 * on a handle records the starting state and sets a flag; Update then applies the flagged gestures
 * from the current pointer position until the release. Move and scale are worked out from the
 * state at the press, not from the previous frame, so errors do not build up. Update also keeps
 * the item inside the scroll area and lays the frame and its collider over it. Show must supply
 * the item first, as a press without one starts nothing.
 */
#include "game/editor/SelectedItemPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/editor/CameraScrollAndZoom.h"
#include "game/physics/LevelItem.h"
#include "game/ui/MyButton.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(SelectedItemPanel) {
    t.Field("_cameraScrollAndZoom", &SelectedItemPanel::_cameraScrollAndZoom)
        .Field("_selectedButton", &SelectedItemPanel::_selectedButton)
        .Field("_rotators", &SelectedItemPanel::_rotators)
        .Field("_rotatorButton", &SelectedItemPanel::_rotatorButton)
        .Field("_snapRotatorButton", &SelectedItemPanel::_snapRotatorButton)
        .Field("_scalers", &SelectedItemPanel::_scalers)
        .Field("_scalerRButton", &SelectedItemPanel::_scalerRButton)
        .Field("_scalerLButton", &SelectedItemPanel::_scalerLButton)
        .Field("_scalerUButton", &SelectedItemPanel::_scalerUButton)
        .Field("_scalerDButton", &SelectedItemPanel::_scalerDButton)
        .Field("_rotationSnap", &SelectedItemPanel::_rotationSnap);
}

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void SelectedItemPanel::Awake() {
    _canvas = GetComponentInParent<Canvas>();
    if (Canvas* canvas = _canvas.Get()) _canvasRect = canvas->GetRectTransform();
    if (MyButton* frame = _selectedButton.Get()) _selectedButtonRect = frame->GetComponent<RectTransform>();
    _collider = GetComponent<BoxCollider>();
    Wire(_rotatorButton.Get(), &SelectedItemPanel::OnRotateMouseDownClicked, &SelectedItemPanel::EndRotate);
    Wire(_snapRotatorButton.Get(), &SelectedItemPanel::BeginSnapRotate, &SelectedItemPanel::EndRotate);
    Wire(_selectedButton.Get(), &SelectedItemPanel::OnMoveMouseDownClicked, &SelectedItemPanel::EndMove);
    struct ScaleHandle {
        MyButton* button;
        ScalerDir dir;
    };
    for (const ScaleHandle& h : {ScaleHandle{_scalerRButton.Get(), ScalerDir::Right},
                                 ScaleHandle{_scalerLButton.Get(), ScalerDir::Left},
                                 ScaleHandle{_scalerUButton.Get(), ScalerDir::Up},
                                 ScaleHandle{_scalerDButton.Get(), ScalerDir::Down}}) {
        if (!h.button) continue;
        Ref<SelectedItemPanel> self(this);
        const ScalerDir dir = h.dir;
        const int down = h.button->AddOnDownListener([self, dir] {
            if (self) self->BeginScale(dir);
        });
        const int up = h.button->AddOnUpListener([self] {
            if (self) self->EndScale();
        });
        _hooks.push_back({Ref<MyButton>(h.button), down, up});
    }
}

// Joins a button's press and release to two methods of this panel and records both ids in _hooks
// for OnDestroy. The scale handles are hooked separately in Awake because their press also carries
// a direction.
void SelectedItemPanel::Wire(MyButton* button, void (SelectedItemPanel::*down)(),
                             void (SelectedItemPanel::*up)()) {
    if (!button) return;
    Ref<SelectedItemPanel> self(this);
    const int d = button->AddOnDownListener([self, down] {
        if (SelectedItemPanel* p = self.Get()) (p->*down)();
    });
    const int u = button->AddOnUpListener([self, up] {
        if (SelectedItemPanel* p = self.Get()) (p->*up)();
    });
    _hooks.push_back({Ref<MyButton>(button), d, u});
}

void SelectedItemPanel::OnDestroy() {
    for (const Hook& h : _hooks) {
        if (MyButton* b = h.button.Get()) {
            b->RemoveOnDownListeners(h.down);
            b->RemoveOnUpListeners(h.up);
        }
    }
    _hooks.clear();
}

void SelectedItemPanel::Show(LevelItem* item) {
    _levelItem = item;
    GetGameObject()->SetActive(true);
    // Each handle group appears only if the item allows that gesture; a null item hides both.
    if (GameObject* r = _rotators.Get()) r->SetActive(item && item->IsRotatable());
    if (GameObject* s = _scalers.Get()) s->SetActive(item && item->IsScalable());
}

void SelectedItemPanel::Hide() {
    _levelItem = nullptr;
    GetGameObject()->SetActive(false);
}

Vector3 SelectedItemPanel::GetMousePosition() {
    CameraScrollAndZoom* cam = _cameraScrollAndZoom.Get();
    Camera* camera = cam ? cam->Camera() : nullptr;
    const Vector2 p = Input::MousePosition();
    return camera ? camera->ScreenToWorldPoint({p.x, p.y, 0}) : Vector3{p.x, p.y, 0};
}

float SelectedItemPanel::GetCoeff() {
    CameraScrollAndZoom* cam = _cameraScrollAndZoom.Get();
    Camera* camera = cam ? cam->Camera() : nullptr;
    const RectTransform* canvas = _canvasRect.Get();
    if (!camera || !canvas || camera->orthographicSize == 0) return 1.0f;
    // Canvas units per world unit: orthographicSize is half the view's height, so it is set
    // against half the canvas height. A canvas 1000 high and a size of 5 give 100. Without a
    // camera or canvas, or with a size of 0, the factor is 1.
    return canvas->Size().y * 0.5f / camera->orthographicSize;
}

// Angle in degrees from the item's position to the point, measured from the world x axis. Callers
// must have checked _levelItem, which is used here without a test.
float SelectedItemPanel::AngleAround(const Vector3& m) const {
    const Vector3 p = _levelItem->GetTransform()->Position();
    return std::atan2(m.y - p.y, m.x - p.x) * Mathf::Rad2Deg;
}

void SelectedItemPanel::OnRotateMouseDownClicked() {
    if (!_levelItem) return;
    // Keeps the gap between pointer and item so the item does not jump when grabbed. Pressed at 50
    // degrees on an item turned by 30, the shift is 20; dragging to 80 then turns the item to 60.
    _angleShift = AngleAround(GetMousePosition()) - _levelItem->GetTransform()->EulerAngles().z;
    _canRotate = true;
}

void SelectedItemPanel::BeginSnapRotate() {
    _isSnapping = true;
    OnRotateMouseDownClicked();
}

void SelectedItemPanel::EndRotate() {
    _canRotate = false;
    _isSnapping = false;
}

// Stores the position, scale and pointer that both move and scale measure from. Returns false
// without an item, and the caller then leaves its gesture off.
bool SelectedItemPanel::RememberStart() {
    if (!_levelItem) return false;
    _lastPos = _levelItem->GetTransform()->Position();
    _lastScale = _levelItem->GetTransform()->LocalScale();
    _lastMousePos = GetMousePosition();
    return true;
}

void SelectedItemPanel::OnScaleMouseDownClicked() {
    if (RememberStart()) _canScale = true;
}

void SelectedItemPanel::BeginScale(ScalerDir dir) {
    _scalerDir = dir;
    OnScaleMouseDownClicked();
}

void SelectedItemPanel::OnMoveMouseDownClicked() {
    if (RememberStart()) _canMove = true;
}

void SelectedItemPanel::SetScale(const Vector3& m) {
    LevelItem* item = _levelItem.Get();
    if (!item) return;
    Transform* t = item->GetTransform();
    const bool aspect = item->IsAspect();
    // Half of the growth moves the centre, so the opposite edge stays put. With the right handle
    // and no rotation, widening 4 to 6 shifts the centre by 1, and the left edge stays 2 left of
    // the old centre. An aspect item grows on both axes, which doubles the sum in grown, so the
    // factor is halved to give the same shift.
    const float k = aspect ? 0.25f : 0.5f;
    const float theta = t->EulerAngles().z * kDegToRad;
    const float c = std::cos(theta), s = std::sin(theta);
    const float dx = m.x - _lastMousePos.x, dy = m.y - _lastMousePos.y;
    float nx = 0, ny = 0;
    // The guard holds each axis on its own: an axis that would reach 1 or less keeps its last
    // scale, and the other axis still follows the pointer.
    if (_scalerDir == ScalerDir::Right || _scalerDir == ScalerDir::Left) {
        const float sign = _scalerDir == ScalerDir::Right ? 1.0f : -1.0f;
        // Projects the pointer's movement onto the item's own x axis, so the handle follows the
        // pointer on a turned item. At 90 degrees, dragging the right handle up by 2 gives a delta
        // of 2. The sign makes an outward pull positive for the left handle too.
        const float delta = sign * (dx * c + dy * s);
        nx = _lastScale.x + delta;
        ny = _lastScale.y + (aspect ? delta : 0.0f);
        // Returning before SetPosition leaves position and scale as they were, so the item does
        // not slide once the dragged side would reach 1.
        if (nx <= 1.0f) return;
        if (aspect && ny <= 1.0f) return;
        const float grown = (nx - _lastScale.x) + (ny - _lastScale.y);
        t->SetPosition({_lastPos.x + k * sign * grown * c, _lastPos.y + k * sign * grown * s, _lastPos.z});
    } else {
        const float sign = _scalerDir == ScalerDir::Up ? 1.0f : -1.0f;
        // The same projection onto the item's y axis, which is (-sin, cos) in world terms; the
        // shift below runs along that axis too.
        const float delta = sign * (-dx * s + dy * c);
        nx = _lastScale.x + (aspect ? delta : 0.0f);
        ny = _lastScale.y + delta;
        if (ny <= 1.0f) return;
        if (aspect && nx <= 1.0f) return;
        const float grown = (nx - _lastScale.x) + (ny - _lastScale.y);
        t->SetPosition({_lastPos.x - k * sign * grown * s, _lastPos.y + k * sign * grown * c, _lastPos.z});
    }
    t->SetLocalScale({std::max(nx, 1.0f), std::max(ny, 1.0f), _lastScale.z});
}

void SelectedItemPanel::Update() {
    const Vector3 m = GetMousePosition();
    LevelItem* item = _levelItem.Get();
    if (!item) return;
    Transform* t = item->GetTransform();

    if (_canRotate) {
        float a = AngleAround(m) - _angleShift;
        if (_isSnapping && _rotationSnap != 0) {
            const float snap = static_cast<float>(_rotationSnap);
            // Steps toward zero, not to the nearest multiple: with a snap of 15, 44 gives 30 and
            // -44 gives -30. A snap of 0 is excluded above because it would divide by zero.
            a = snap * std::trunc(a / snap);
        }
        t->SetEulerAngles({0, 0, a});
    }
    if (_canScale) SetScale(m);

    // A move keeps the grab offset: an item at (2, 3) pressed at (2.5, 3) goes to (3.5, 5) when
    // the pointer reaches (4, 5). Without a move, this takes the position after any scaling above,
    // so that shift is clamped as well.
    Vector3 p = _canMove ? m + _lastPos - _lastMousePos : t->Position();
    // The item's depth is kept, since the pointer's z has no meaning for it.
    p.z = t->Position().z;
    if (CameraScrollAndZoom* cam = _cameraScrollAndZoom.Get()) {
        const Rect& area = cam->ScrollArea();
        p.x = Mathf::Clamp(p.x, area.XMin(), area.XMax());
        p.y = Mathf::Clamp(p.y, area.YMin(), area.YMax());
    }
    t->SetPosition(p);

    // The frame lies over the item: one world unit of scale is one world unit on screen.
    RectTransform* frame = _selectedButtonRect.Get();
    CameraScrollAndZoom* cam = _cameraScrollAndZoom.Get();
    Canvas* canvas = _canvas.Get();
    if (!frame || !cam || !canvas) return;
    const float coeff = GetCoeff();
    const Vector3 camPos = cam->GetTransform()->Position();
    const Vector3 canvasPos = canvas->GetTransform()->Position();
    const float scale = canvas->ScaleFactor();
    // The offset from the camera becomes an offset from the canvas position. With a coeff of 100
    // and a canvas scale of 0.5, an item 2 units right of the camera puts the frame 100 right of
    // the canvas position.
    Vector3 at = canvasPos + (p - camPos) * (coeff * scale);
    at.z = 0;
    frame->GetTransform()->SetPosition(at);
    frame->GetTransform()->SetEulerAngles(t->EulerAngles());
    const Vector3 lossy = t->LossyScale();
    // Sizes are in canvas units, so only coeff applies here and the canvas scale is left out: a
    // width of 3 at a coeff of 100 gives 300.
    frame->SetSizeDelta({lossy.x * coeff, lossy.y * coeff});
    if (BoxCollider* box = _collider.Get()) {
        const Vector2 size = frame->Size();
        box->SetSize({size.x, size.y, box->Size().z});
    }
}

}  // namespace zorvane
