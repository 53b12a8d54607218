#pragma once
// Clips what is below it to its rectangle, like RectMask2D, and can hide its own graphic
// (the viewport's picture only gives the shape).
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace zv {

class Mask : public Component {
    ZV_COMPONENT(Mask, Component)
  public:
    bool showMaskGraphic = true;
    Rect ClipRect() const;
};

}  // namespace zv
