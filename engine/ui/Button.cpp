/*
 * Raises onClick for a left click or a direct Press, but only while active, enabled and
 * interactable.
 */
#include "engine/ui/Button.h"

namespace zv {

ZV_REGISTER(Button) {
    t.Method("Press", &Button::Press);
}

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace zv
