#pragma once
// How a root canvas is scaled to the screen: a constant factor, or from a reference
// resolution, matching the screen's width (0), height (1) or a blend of the two in
// logarithmic space (a match of 0.5 on a screen twice as wide as high as the reference
// scales by the geometric mean).
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace zv {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
    ZV_COMPONENT(CanvasScaler, Component)
  public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.0f;
    // ConstantPixelSize: the factor itself.
    float scaleFactor = 1.0f;

    float ComputeScale(int screenWidth, int screenHeight) const;
};

}  // namespace zv
