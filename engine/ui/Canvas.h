#pragma once
// An interface surface drawn over the world cameras. A root canvas (one with no canvas
// above it) fills the screen: it sits at the screen's middle with the scale its
// CanvasScaler asks for, so the world coordinates of everything on it are screen pixels
// (bottom-left origin). A canvas inside another one is part of it, unless it overrides the
// sorting: then it is drawn, and hit by the pointer, by its own sorting order among the
// root canvases.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {

class Camera;
class RectTransform;

class Canvas : public Component {
    ZV_COMPONENT(Canvas, Component)
  public:
    // Canvases draw from the lowest sorting order up; equal orders in creation order.
    int sortingOrder = 0;
    // A nested canvas with this set is sorted by its own order.
    bool overrideSorting = false;
    // The camera a scene names for this canvas (only read by code that asks for it).
    Ref<Camera> worldCamera;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The sorting order this canvas is drawn by (its own, or its root's).
    int EffectiveSortingOrder();
    // Canvas units to screen pixels (the root's scaler).
    float ScaleFactor();
    // Fits a root canvas to a screen of that size.
    void FitToScreen(int width, int height);
    RectTransform* GetRectTransform() const;
    uint64_t CreationOrder() const { return _order; }

  private:
    uint64_t _order = 0;
    float _scale = 1.0f;
};

}  // namespace zv
