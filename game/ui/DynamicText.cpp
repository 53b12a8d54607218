/*
 * Keeps the value aimed for apart from the value on the label. SetValue tweens the second towards
 * the first and can restart a scale pulse, while Clear sets both and stops the count. Awake has to
 * run before anything is drawn, as it finds the label and records the scale the pulses use.
 */
#include "game/ui/DynamicText.h"

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(DynamicText) {
    t.Field("ChangeTime", &DynamicText::ChangeTime)
        .Field("IsScaleChange", &DynamicText::IsScaleChange)
        .Field("ScaleChangeTime", &DynamicText::ScaleChangeTime)
        .Field("ScaleChangeValue", &DynamicText::ScaleChangeValue)
        .Property("Value", &DynamicText::Value, &DynamicText::SetValue);
}

void DynamicText::Awake() {
    _originScale = GetTransform()->LocalScale();
    _text = GetComponent<zv::Text>();
    // Raised before Clear, which draws the label only once this is set.
    _inited = true;
    Clear(0);
}

// The count's callbacks use this object, so the tween must not outlive it.
void DynamicText::OnDestroy() {
    _count.Kill();
    Tweens::Kill(GetTransform());
}

void DynamicText::Show() {
    if (zv::Text* label = _text.Get()) label->SetText(FormatInt(_currentValue));
}

void DynamicText::Clear(int value) {
    _value = value;
    _currentValue = value;
    if (_inited) {
        _count.Kill();
        Show();
    }
}

void DynamicText::SetValue(int value) {
    _value = value;
    if (!_inited) return;
    // Stops the old count so that two tweens never write the shown value together. A count to 100
    // interrupted at 40 by a new value of 70 goes on from 40.
    _count.Kill();
    if (ChangeTime > 0.0f) {
        _count = Tweens::ToInt(
                     this, "CurrentValue", [this] { return _currentValue; },
                     [this](int v) {
                         _currentValue = v;
                         Show();
                     },
                     value, ChangeTime)
                     .SetEase(EaseType)
                     .SetUpdate(UpdateType::Unscaled);
    } else {
        _currentValue = value;
        Show();
    }
    if (IsScaleChange) {
        Transform* t = GetTransform();
        Tweens::Kill(t);
        // A pulse cut short starts the next one from the label's own size, so it never grows.
        t->SetLocalScale(_originScale);
        // One leg grows and the second returns, each a quarter of the set time: 0.5 gives two legs
        // of 0.125 s, so the pulse lasts 0.25 s.
        const float leg = ScaleChangeTime * 0.25f;
        Tweens::Scale(t, _originScale * ScaleChangeValue, leg)
            .SetEase(Ease::Linear)
            .SetLoops(2, LoopType::Yoyo)
            .SetUpdate(UpdateType::Unscaled);
    }
}

}  // namespace zorvane
