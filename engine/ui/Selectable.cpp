/*
 * Turns pointer events and the interactable flags into one of four looks on the target graphic.
 * The pointer handlers only set two flags; Update derives the state from them and starts a
 * transition when it differs from the one last shown. Because the state is worked out again on
 * each Update, a change of `interactable` or of a canvas group needs no notification. Enabling and
 * disabling skip the fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace zv {

ZV_REGISTER(Selectable) {
    t.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("colorMultiplier", &Selectable::colorMultiplier)
        .Field("fadeDuration", &Selectable::fadeDuration)
        .Field("highlightedSprite", &Selectable::highlightedSprite)
        .Field("pressedSprite", &Selectable::pressedSprite)
        .Field("disabledSprite", &Selectable::disabledSprite);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Records the state it has shown, so the first Update does not start the same transition again.
void Selectable::OnEnable() {
    _shownState = -1;
    DoStateTransition(CurrentState(), true);
    _shownState = static_cast<int>(CurrentState());
}

// A press or hover held at this moment must not survive into the next enable, so both flags are
// dropped. The graphic goes back to its normal look even when the control is not interactable.
void Selectable::OnDisable() {
    _inside = false;
    _down = false;
    _shownState = -1;
    DoStateTransition(State::Normal, true);
}

void Selectable::Update() {
    const State s = CurrentState();
    if (static_cast<int>(s) != _shownState) {
        DoStateTransition(s, false);
        _shownState = static_cast<int>(s);
    }
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

// The order is the priority: not interactable wins over a press, and a press over hover. A control
// pressed and then left by the pointer stays Pressed until the left button goes up.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (_down) return State::Pressed;
    if (_inside) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::Left) _down = true;
}
void Selectable::OnPointerUp(const PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::Left) _down = false;
}
void Selectable::OnPointerEnter(const PointerEventData&) {
    _inside = true;
}
void Selectable::OnPointerExit(const PointerEventData&) {
    _inside = false;
}

void Selectable::DoStateTransition(State state, bool instant) {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (transition == SelectableTransition::ColorTint) {
        Color c = normalColor;
        switch (state) {
            case State::Normal:
                c = normalColor;
                break;
            case State::Highlighted:
                c = highlightedColor;
                break;
            case State::Pressed:
                c = pressedColor;
                break;
            case State::Disabled:
                c = disabledColor;
                break;
        }
        g->CrossFadeColor(c * colorMultiplier, instant ? 0.0f : fadeDuration, true);
    } else if (transition == SelectableTransition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(g);
        if (!image) return;
        // The image's own sprite is remembered before the first swap overwrites it; read later, it
        // could be the highlighted or pressed one.
        if (!_normalSpriteKnown) {
            _normalSprite = image->sprite;
            _normalSpriteKnown = true;
        }
        // A state without a sprite of its own keeps the normal one.
        std::shared_ptr<Sprite> s = _normalSprite;
        if (state == State::Highlighted && highlightedSprite) s = highlightedSprite;
        if (state == State::Pressed && pressedSprite) s = pressedSprite;
        if (state == State::Disabled && disabledSprite) s = disabledSprite;
        image->sprite = s;
    }
}

}  // namespace zv
