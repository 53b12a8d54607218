#pragma once
// Snaps a slider's value to multiples of a step (half-way quotients go to the even multiple).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Slider;
}

namespace zorvane {

class SliderStep : public zv::Component {
    ZV_COMPONENT(SliderStep, zv::Component)
  public:
    // Set on the scene object.
    zv::Ref<zv::Slider> slider;
    float stepSize = 0.1f;

    // The value a slider at `value` is snapped to.
    static float Snap(float value, float stepSize);

    void Start() override;
    void OnDestroy() override;

  private:
    int _hook = 0;
};

}  // namespace zorvane
