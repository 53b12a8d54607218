/*
 * Steps an integer through a range and keeps the label, its colour and the two buttons in line
 * with it. Buttons, toggles and outside callers end up in SetValue, which limits the value,
 * refreshes the display and raises ValueChanged last. Init must have saved the label's own colour
 * before the first tint, so both Awake and SetValue call it. The hooks added in Awake are removed
 * in OnDestroy.
 */
#include "game/ui/ListField.h"

#include <algorithm>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ListField) {
    t.Field("_prevButton", &ListField::_prevButton)
        .Field("_nextButton", &ListField::_nextButton)
        .Field("_valueText", &ListField::_valueText)
        .Field("_minValue", &ListField::_minValue)
        .Field("_maxValue", &ListField::_maxValue)
        .Field("_loop", &ListField::_loop)
        .Field("_useColors", &ListField::_useColors)
        .Field("_minColor", &ListField::_minColor)
        .Field("_maxColor", &ListField::_maxColor)
        .Method("Next", &ListField::Next)
        .Method("Prev", &ListField::Prev);
}

void ListField::Awake() {
    Ref<ListField> self(this);
    if (zv::Button* prev = _prevButton.Get()) {
        _prevHook = prev->onClick.Add([self] {
            if (self) self->Prev();
        });
    }
    if (zv::Button* next = _nextButton.Get()) {
        _nextHook = next->onClick.Add([self] {
            if (self) self->Next();
        });
    }
    for (const Ref<Toggle>& t : toggles) {
        if (Toggle* toggle = t.Get()) HookToggle(toggle);
    }
    Init();
}

// The picked toggle grows to 1.2 and returns to 1.0 when switched off. Its object name is read as
// the value, so a toggle with a name that is not a number only changes size.
void ListField::HookToggle(Toggle* toggle) {
    Ref<ListField> self(this);
    Ref<Toggle> ref(toggle);
    const int id = toggle->onValueChanged.Add([self, ref](bool on) {
        Toggle* t = ref.Get();
        if (!self || !t) return;
        Graphic* image = t->targetGraphic.Get();
        // Only the toggle's target graphic is scaled when it has one, otherwise the whole toggle.
        Transform* shown = image ? image->GetTransform() : t->GetTransform();
        const float s = on ? 1.2f : 1.0f;
        shown->SetLocalScale({s, s, 1});
        if (on) {
            if (auto v = ParseInt(t->GetGameObject()->Name())) self->SetValue(*v);
        }
    });
    // The id is kept beside its toggle because OnDestroy needs the pair to remove the handler.
    _toggleHooks.emplace_back(ref, id);
}

void ListField::OnDestroy() {
    if (zv::Button* prev = _prevButton.Get()) prev->onClick.Remove(_prevHook);
    if (zv::Button* next = _nextButton.Get()) next->onClick.Remove(_nextHook);
    for (auto& [toggle, id] : _toggleHooks) {
        if (Toggle* t = toggle.Get()) t->onValueChanged.Remove(id);
    }
    _toggleHooks.clear();
}

// Runs once. A second pass would save an already tinted colour as the label's own.
void ListField::Init() {
    if (_isInited) return;
    _isInited = true;
    if (zv::Text* label = _valueText.Get()) {
        _color = label->color;
        if (_useColors) label->color = _minColor;
    }
}

void ListField::SetValue(int value) {
    Init();
    // The upper bound is raised to at least the minimum because std::clamp is undefined when its
    // bounds are reversed.
    _value = std::clamp(value, _minValue, std::max(_minValue, _maxValue));
    // A button goes dead at its end of the range unless the field loops.
    if (zv::Button* next = _nextButton.Get()) next->SetInteractable(_loop || _value != _maxValue);
    if (zv::Button* prev = _prevButton.Get()) prev->SetInteractable(_loop || _value != _minValue);

    // Texts count from the minimum: with a minimum of 1, value 3 takes entry 2. A value without an
    // entry is shown as its number.
    const long index = static_cast<long>(_value) - _minValue;
    _textValue = index >= 0 && index < static_cast<long>(_textValues.size())
                     ? _textValues[static_cast<size_t>(index)]
                     : FormatInt(_value);
    if (zv::Text* label = _valueText.Get()) {
        label->SetText(TextValueProcessor ? TextValueProcessor(_textValue) : _textValue);
        if (_useColors) {
            // The colour follows the value's share of the range: 4 in 1 to 10 gives 3/9, a third
            // of the way to _maxColor. A range of one value would divide by zero, so it takes
            // _minColor.
            const float span = static_cast<float>(_maxValue - _minValue);
            const float t =
                span != 0 ? std::clamp(static_cast<float>(_value - _minValue) / span, 0.0f, 1.0f) : 0.0f;
            label->color = Color::Lerp(_minColor, _maxColor, t);
        } else {
            label->color = _color;
        }
    }
    ValueChanged.Invoke(_value);
}

void ListField::Next() {
    int v = _value + 1;
    // At a maximum of 10, a step to 11 wraps to the minimum when looping. Otherwise SetValue
    // limits it back to 10, still raising ValueChanged.
    if (v > _maxValue && _loop) v = _minValue;
    SetValue(v);
}

void ListField::Prev() {
    int v = _value - 1;
    if (v < _minValue && _loop) v = _maxValue;
    SetValue(v);
}

void ListField::SetMinValue(int value) {
    _minValue = value;
    // The value is set again, and ValueChanged raised, only if the new bound leaves it outside the
    // range.
    if (_value < value) SetValue(value);
}

void ListField::SetMaxValue(int value) {
    _maxValue = value;
    if (_value > value) SetValue(value);
}

}  // namespace zorvane
