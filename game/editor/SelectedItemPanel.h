#pragma once
// The gizmo over the selected editor item, on the canvas: a frame of the item's size and
// angle that drags the item, a free and a snapping rotation handle, and four scale handles.
// The handles are hold buttons: each gesture runs from its handle's press to its release
// (which reaches the pressed handle wherever the pointer is let go). The selected item is
// kept inside the camera's scroll area every frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/editor/ScalerDir.h"

namespace zv {
class BoxCollider;
class Canvas;
class GameObject;
class RectTransform;
}  // namespace zv

namespace zorvane {

class CameraScrollAndZoom;
class LevelItem;
class MyButton;

class SelectedItemPanel : public zv::Component {
    ZV_COMPONENT(SelectedItemPanel, zv::Component)
  public:
    // Set on the scene object.
    zv::Ref<CameraScrollAndZoom> _cameraScrollAndZoom;
    zv::Ref<MyButton> _selectedButton;
    zv::Ref<zv::GameObject> _rotators;
    zv::Ref<MyButton> _rotatorButton;
    zv::Ref<MyButton> _snapRotatorButton;
    zv::Ref<zv::GameObject> _scalers;
    zv::Ref<MyButton> _scalerRButton, _scalerLButton, _scalerUButton, _scalerDButton;
    int _rotationSnap = 15;

    void Show(LevelItem* item);
    void Hide();
    LevelItem* Item() const { return _levelItem.Get(); }
    // The pointer's world point at depth 0 through the editor camera.
    zv::Vector3 GetMousePosition();
    // Canvas units per world unit.
    float GetCoeff();
    // One step of the scale gesture towards the pointer's world point.
    void SetScale(const zv::Vector3& m);

    // The gestures (the handles' press and release; public for the scene and tests).
    void OnRotateMouseDownClicked();
    void OnScaleMouseDownClicked();
    void OnMoveMouseDownClicked();
    void BeginScale(ScalerDir dir);
    void BeginSnapRotate();
    void EndRotate();
    void EndScale() { _canScale = false; }
    void EndMove() { _canMove = false; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Wire(MyButton* button, void (SelectedItemPanel::*down)(), void (SelectedItemPanel::*up)());
    float AngleAround(const zv::Vector3& m) const;
    // The item's place and scale and the pointer's point as a move or scale begins.
    bool RememberStart();

    zv::Ref<zv::Canvas> _canvas;
    zv::Ref<zv::RectTransform> _canvasRect;
    zv::Ref<zv::RectTransform> _selectedButtonRect;
    zv::Ref<zv::BoxCollider> _collider;
    bool _canRotate = false, _isSnapping = false, _canScale = false, _canMove = false;
    zv::Vector3 _lastPos, _lastMousePos, _lastScale;
    float _angleShift = 0;
    ScalerDir _scalerDir = ScalerDir::Right;
    zv::Ref<LevelItem> _levelItem;
    struct Hook {
        zv::Ref<MyButton> button;
        int down, up;
    };
    std::vector<Hook> _hooks;
};

}  // namespace zorvane
