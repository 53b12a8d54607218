/*
 * Update turns the age into a progress t from 0 to 1, which drives the eased scale and the fade,
 * and destroys the object once lifeTime is reached.
 */
#include "game/ui/TouchRipple.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(TouchRipple) {
    t.Field("lifeTime", &TouchRipple::lifeTime)
        .Field("fromScale", &TouchRipple::fromScale)
        .Field("toScale", &TouchRipple::toScale);
}

void TouchRipple::Update() {
    _age += Time::UnscaledDeltaTime();
    // The lower limit of 0.01 prevents a division by zero when lifeTime is 0.
    const float t = std::clamp(_age / std::max(0.01f, lifeTime), 0.0f, 1.0f);
    const float eased = Easing::Evaluate(Ease::CubicOut, t);
    const float s = fromScale + (toScale - fromScale) * eased;
    GetTransform()->SetLocalScale({s, s, 1});
    // Fades evenly from 0.8: halfway through, alpha is 0.4.
    if (auto* g = GetComponent<Graphic>()) g->color.a = 0.8f * (1.0f - t);
    if (_age >= lifeTime) Object::Destroy(GetGameObject());
}

}  // namespace zorvane
