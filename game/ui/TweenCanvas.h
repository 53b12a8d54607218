#pragma once
// Keeps the canvas group of its object at hand (for a fade a scene may want).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class CanvasGroup;
}

namespace zorvane {

class TweenCanvas : public zv::Component {
    ZV_COMPONENT(TweenCanvas, zv::Component)
  public:
    zv::Ref<zv::CanvasGroup> canvasGroup;
    float _tweenTo = 1.0f;

    void Start() override;
};

}  // namespace zorvane
