/*
 * Keeps fill, scale and colour in step by sending changes through SetValue, which the endless
 * swing tween also calls; the image's fill is the only store of the value, so without an image
 * Value reads 0.
 */
#include "game/run/PowerBar.h"

#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(PowerBar) {
    t.Field("_scale", &PowerBar::_scale)
        .Field("_minColor", &PowerBar::_minColor)
        .Field("_maxColor", &PowerBar::_maxColor)
        .Property("Value", &PowerBar::Value, &PowerBar::SetValue)
        .Method("SetColorBar", &PowerBar::SetColorBar);
}

void PowerBar::Awake() {
    // Found first, since SetValue(0) needs the image to empty its fill and paint the starting
    // colour.
    _image = GetComponent<Image>();
    SetValue(0);
}

float PowerBar::Value() const {
    const Image* image = _image.Get();
    return image ? image->FillAmount() : 0.0f;
}

void PowerBar::SetValue(float value) {
    const float t = Mathf::Clamp01(value);
    Image* image = _image.Get();
    if (image) image->SetFillAmount(t);
    // With `_scale` at 1.25, a half-full bar (t = 0.5) gets the scale 1 + 0.25 * 0.5 = 1.125.
    const float s = 1.0f + (_scale - 1.0f) * t;
    GetTransform()->SetLocalScale({s, s, s});
    if (image) {
        image->color = {
            _minColor.r + (_maxColor.r - _minColor.r) * t, _minColor.g + (_maxColor.g - _minColor.g) * t,
            _minColor.b + (_maxColor.b - _minColor.b) * t, _minColor.a + (_maxColor.a - _minColor.a) * t};
    }
}

void PowerBar::SetColorBar() {
    _minColor = Color(1, 1, 1, 0);
    _maxColor = Color(1, 1, 1, 0);
}

void PowerBar::StartSwing() {
    if (IsSwinging()) return;
    // The tween is tied to this component, which is how IsSwinging and StopSwing find it.
    Tweens::ToFloat(this, "Value", &PowerBar::Value, &PowerBar::SetValue, 1.0f, kSwingSeconds)
        .SetEase(Ease::QuadIn)
        .SetLoops(-1, LoopType::Yoyo);
}

bool PowerBar::IsSwinging() const {
    return Tweens::IsTweening(this);
}

void PowerBar::StopSwing() {
    Tweens::Kill(this);
}

}  // namespace zorvane
