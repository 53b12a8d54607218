/*
 * Sets the width-or-height match of the canvas scaler once, on waking, from the aspect ratio of
 * the camera or the screen.
 */
#include "game/ui/CustomCanvasScalerMatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(CustomCanvasScalerMatch) {
    t.Field("_standartWidth", &CustomCanvasScalerMatch::_standartWidth)
        .Field("_standartHeight", &CustomCanvasScalerMatch::_standartHeight)
        .Field("_lessStandartMatch", &CustomCanvasScalerMatch::_lessStandartMatch)
        .Field("_overStandartMatch", &CustomCanvasScalerMatch::_overStandartMatch);
}

float CustomCanvasScalerMatch::MatchFor(float aspect, float current) const {
    // A reference size of zero or less gives no usable ratio, so the scaler's value is kept.
    if (_standartWidth <= 0 || _standartHeight <= 0) return current;
    // Against 1920 x 1080, a 2400 x 1080 screen gives 1.25 and takes the wide match, while a 4:3
    // screen gives 0.75 and takes the narrow one. Within one percent of 1 nothing changes.
    const float r = aspect / (static_cast<float>(_standartWidth) / static_cast<float>(_standartHeight));
    if (r > 1.01f) return _overStandartMatch;
    if (r < 0.99f) return _lessStandartMatch;
    return current;
}

void CustomCanvasScalerMatch::Awake() {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler) return;
    const Canvas* canvas = GetComponent<Canvas>();
    // The canvas's own camera comes first, then the main camera, and the screen size only when
    // there is neither.
    const Camera* camera = canvas && canvas->worldCamera ? canvas->worldCamera.Get() : Camera::Main();
    const float aspect =
        camera ? camera->Aspect()
               : static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, Screen::Height()));
    scaler->matchWidthOrHeight = MatchFor(aspect, scaler->matchWidthOrHeight);
}

}  // namespace zorvane
