/*
 * Start adds a listener that writes changed slider values back rounded to stepSize, and OnDestroy
 * removes it by the id kept in _hook.
 */
#include "game/ui/SliderStep.h"

#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Slider.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(SliderStep) {
    t.Field("slider", &SliderStep::slider).Field("stepSize", &SliderStep::stepSize);
}

// With step 0.1, 0.37 rounds to 4 steps and gives 0.4. A step of zero or less leaves the value
// alone, avoiding a division by zero.
float SliderStep::Snap(float value, float step) {
    if (step <= 0.0f) return value;
    return static_cast<float>(Mathf::RoundToInt(value / step)) * step;
}

void SliderStep::Start() {
    Slider* s = slider.Get();
    if (!s) return;
    Ref<SliderStep> self(this);
    _hook = s->onValueChanged.Add([self](float value) {
        SliderStep* me = self.Get();
        if (!me) return;
        Slider* target = me->slider.Get();
        // Writing back an equal value raises no change, so this settles at once.
        if (target) target->SetValue(Snap(value, me->stepSize));
    });
}

void SliderStep::OnDestroy() {
    if (Slider* s = slider.Get()) s->onValueChanged.Remove(_hook);
}

}  // namespace zorvane
