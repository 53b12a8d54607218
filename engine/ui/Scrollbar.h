#pragma once
// A position along a scrolled list, 0 to 1, with a handle whose length is the visible part
// (`size`). A scroll view keeps its scrollbars up to date and follows them when they move;
// code may set the value too (a carousel that eases to a card). The value is not clamped,
// so an elastic list pulled past its end reads below 0 or above 1.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace zv {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
    ZV_COMPONENT(Scrollbar, Selectable)
  public:
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    // 0: any value; more: the value snaps to that many steps.
    int numberOfSteps = 0;
    Event<float> onValueChanged;

    void OnEnable() override;

    float Value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float Size() const { return _size; }
    void SetSize(float s);

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

  private:
    void Set(float input, bool sendCallback);
    void UpdateVisuals();
    RectTransform* Area() const;
    int Axis() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    float _value = 0;
    float _size = 0.2f;
    Vector2 _offset{0, 0};
};

}  // namespace zv
