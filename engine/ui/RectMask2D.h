#pragma once
// Clips everything below it to its rectangle (the screen-aligned box around it): drawing
// and the pointer alike, so a scroll view's list ends at its viewport.
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace zv {

class RectMask2D : public Component {
    ZV_COMPONENT(RectMask2D, Component)
  public:
    // The clipping rectangle in world space (screen pixels).
    Rect ClipRect() const;
};

}  // namespace zv
