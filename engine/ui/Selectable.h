#pragma once
// The base of controls (button, toggle, slider, scrollbar, input field): whether it takes
// the pointer (`interactable`, and every canvas group above), and how its target graphic
// shows normal, highlighted (hovered), pressed and disabled: a colour tint cross-fade or a
// sprite swap.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace zv {

class Graphic;
class Sprite;

enum class SelectableTransition { None = 0, ColorTint = 1, SpriteSwap = 2 };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    ZV_COMPONENT(Selectable, Component)
  public:
    enum class State { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    // The graphic that shows the state (the graphic on this object when not set).
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    std::shared_ptr<Sprite> highlightedSprite, pressedSprite, disabledSprite;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Its own flag and every canvas group above it allow interaction, and it is active.
    bool IsInteractable() const;
    bool IsPointerInside() const { return _inside; }
    bool IsPointerDown() const { return _down; }
    State CurrentState() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

  protected:
    virtual void DoStateTransition(State state, bool instant);

  private:
    bool _inside = false, _down = false;
    int _shownState = -1;
    std::shared_ptr<Sprite> _normalSprite;
    bool _normalSpriteKnown = false;
};

}  // namespace zv
