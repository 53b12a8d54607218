/*
 * An endless back-and-forth tween on unscaled time starts with the component. Other code can stop
 * and restart it, and OnDestroy kills it so it does not outlive its transform.
 */
#include "game/ui/TryHeroButtonAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(TryHeroButtonAnimation) {
    t.Method("StartScaling", &TryHeroButtonAnimation::StartScaling)
        .Method("StopScaling", &TryHeroButtonAnimation::StopScaling);
}

void TryHeroButtonAnimation::Start() {
    StartScaling();
}

void TryHeroButtonAnimation::OnDestroy() {
    scalingTween.Kill();
}

void TryHeroButtonAnimation::StartScaling() {
    // The old tween is killed and the scale reset first; otherwise a pulse stopped midway would
    // restart from its enlarged size.
    scalingTween.Kill();
    Transform* t = GetTransform();
    t->SetLocalScale({1, 1, 1});
    scalingTween = Tweens::Scale(t, Vector3{1.08f, 1.08f, 1.08f}, 0.7f)
                       .SetLoops(-1, LoopType::Yoyo)
                       .SetUpdate(UpdateType::Unscaled);
}

void TryHeroButtonAnimation::StopScaling() {
    scalingTween.Kill();
}

}  // namespace zorvane
