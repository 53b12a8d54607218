/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle rectangle.
 * Pointer input goes through UpdateDrag, which finds a position from 0 to 1, then
 * SetNormalizedValue and Set, which clamps, stores, updates the visuals and notifies in that
 * order. UpdateVisuals makes the return trip from value to anchors. _offset, set on press, carries
 * the grab point into the drags that follow.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/RectTransform.h"

namespace zv {

ZV_REGISTER(Slider) {
    t.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("value", &Slider::_value);
}

void Slider::Awake() {
    Selectable::Awake();
    // Clamps the stored value without firing onValueChanged; the visuals follow in OnEnable.
    _value = ClampValue(_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The bounds are sorted because std::clamp needs the lower one first, and _minValue may be
    // above _maxValue.
    float c = std::clamp(v, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    if (_wholeNumbers) c = Mathf::Round(c);
    return c;
}

void Slider::Set(float input, bool sendCallback) {
    const float v = ClampValue(input);
    if (_value == v) return;
    _value = v;
    UpdateVisuals();
    // Invoked last, so a listener sees the new value and anchors already in place.
    if (sendCallback) onValueChanged.Invoke(v);
}

void Slider::SetMinValue(float v) {
    if (_minValue == v) return;
    _minValue = v;
    Set(_value, true);
    // Set returns early when the value is unchanged, yet its position can still move: value 5 in 0
    // to 10 sits at 0.5, and raising the minimum to 5 puts it at 0.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    if (_maxValue == v) return;
    _maxValue = v;
    Set(_value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    if (_wholeNumbers == v) return;
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero below.
    if (_maxValue == _minValue) return 0;
    return Mathf::Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::SetNormalizedValue(float v) {
    SetValue(_minValue + (_maxValue - _minValue) * Mathf::Clamp01(v));
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        // At n = 0.3 a reversed fill spans 0.7 to 1 along the axis, and a normal one 0 to 0.3.
        if (Reversed())
            (axis == 0 ? amin.x : amin.y) = 1 - n;
        else
            (axis == 0 ? amax.x : amax.y) = n;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        const float p = Reversed() ? 1 - n : n;
        (axis == 0 ? amin.x : amin.y) = p;
        (axis == 0 ? amax.x : amax.y) = p;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsActiveAndEnabled() || !IsInteractable() || data.button != PointerEventData::InputButton::Left)
        return;
    _offset = {0, 0};
    RectTransform* handle = handleRect.Get();
    if (handle && handle->ContainsScreenPoint(data.position)) {
        // Pressing the handle keeps it where it is under the pointer.
        const Vector2 local = handle->ScreenToLocal(data.position);
        const Rect r = handle->GetRect();
        // The distance from the handle's centre to the pointer. UpdateDrag subtracts it, so the
        // handle doesn't jump to centre itself on the pointer when the drag starts.
        _offset = local - r.Center();
        return;
    }
    UpdateDrag(data);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable() || data.button != PointerEventData::InputButton::Left)
        return;
    UpdateDrag(data);
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get()) area = h->ParentRect();
    if (!area) {
        if (RectTransform* f = fillRect.Get()) area = f->ParentRect();
    }
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->GetRect();
    const int axis = Axis();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    const Vector2 local = area->ScreenToLocal(data.position) - _offset;
    float n = axis == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    n = Mathf::Clamp01(n);
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

}  // namespace zv
