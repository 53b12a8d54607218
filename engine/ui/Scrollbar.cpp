/*
 * Holds a scroll value and a handle size, shows them through the handle's anchors and turns
 * pointer input into new values. A press beside the handle pages, while a drag maps the pointer
 * onto the free track; both go through SetValue. OnPointerDown stores in _offset where the handle
 * was gripped, and OnDrag subtracts it.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/RectTransform.h"

namespace zv {

ZV_REGISTER(Scrollbar) {
    // Value and size bind straight to the members, without a callback or redraw; OnEnable brings
    // the handle up to date.
    t.Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps)
        .Field("value", &Scrollbar::_value)
        .Field("size", &Scrollbar::_size);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// With 5 steps, 0.6 becomes Round(2.4) / 4 = 0.5.
float Scrollbar::Value() const {
    if (numberOfSteps > 1)
        return Mathf::Round(_value * static_cast<float>(numberOfSteps - 1)) /
               static_cast<float>(numberOfSteps - 1);
    return _value;
}

// Compares stepped values, so a change within one step is stored silently. The input is not
// clamped here.
void Scrollbar::Set(float input, bool sendCallback) {
    const float before = Value();
    _value = input;
    if (before == Value()) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(Value());
}

void Scrollbar::SetSize(float s) {
    s = Mathf::Clamp01(s);
    if (s == _size) return;
    _size = s;
    UpdateVisuals();
}

// Value 0.25 with size 0.2 spans 0.2..0.4 of the parent, or 0.6..0.8 when reversed.
void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const int axis = Axis();
    const float v = Mathf::Clamp01(Value());
    float lo = v * (1 - _size), hi = lo + _size;
    if (Reversed()) {
        const float l = 1 - hi;
        hi = 1 - lo;
        lo = l;
    }
    Vector2 amin{0, 0}, amax{1, 1};
    (axis == 0 ? amin.x : amin.y) = lo;
    (axis == 0 ? amax.x : amax.y) = hi;
    handle->SetAnchors(amin, amax);
}

RectTransform* Scrollbar::Area() const {
    if (RectTransform* h = handleRect.Get()) {
        if (RectTransform* p = h->ParentRect()) return p;
    }
    return GetComponent<RectTransform>();
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsActiveAndEnabled() || !IsInteractable() || data.button != PointerEventData::InputButton::Left)
        return;
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    if (handle->ContainsScreenPoint(data.position)) {
        // Keeps the handle from jumping its centre to the pointer.
        _offset = handle->ScreenToLocal(data.position) - handle->GetRect().Center();
        return;
    }
    // A press beside the handle moves one page towards the pointer.
    _offset = {0, 0};
    const int axis = Axis();
    const Vector2 local = handle->ScreenToLocal(data.position);
    const float towards = axis == 0 ? local.x : local.y;
    const float step = (Reversed() ? -1.0f : 1.0f) * (towards > 0 ? 1.0f : -1.0f) * std::max(_size, 0.1f);
    SetValue(Mathf::Clamp01(Value() + step));
}

void Scrollbar::OnBeginDrag(const PointerEventData&) {}

void Scrollbar::OnDrag(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable() || data.button != PointerEventData::InputButton::Left)
        return;
    RectTransform* area = Area();
    if (!area) return;
    const Rect r = area->GetRect();
    const int axis = Axis();
    // The handle's centre travels only the free part: on a track of 200 with size 0.25, a pointer
    // at 100 gives (100 - 25) / 150 = 0.5. A full-size handle has no travel.
    const float length = (axis == 0 ? r.width : r.height) * (1 - _size);
    if (length <= 0) return;
    const Vector2 local = area->ScreenToLocal(data.position) - _offset;
    const float handleLength = (axis == 0 ? r.width : r.height) * _size;
    float n = ((axis == 0 ? local.x - r.x : local.y - r.y) - handleLength * 0.5f) / length;
    n = Mathf::Clamp01(n);
    SetValue(Reversed() ? 1 - n : n);
}

}  // namespace zv
