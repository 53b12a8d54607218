#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider.
// `wholeNumbers` rounds to integers (half to even). `onValueChanged` fires only when the
// value really changes. The fill rectangle stretches to the value and the handle sits on it.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace zv {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ZV_COMPONENT(Slider, Selectable)
  public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    Event<float> onValueChanged;

    void Awake() override;
    void OnEnable() override;

    float Value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    bool WholeNumbers() const { return _wholeNumbers; }
    // Changing the range or rounding clamps the value again (and reports a change).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

  private:
    void Set(float input, bool sendCallback);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int Axis() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    float _minValue = 0, _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    Vector2 _offset{0, 0};
};

}  // namespace zv
