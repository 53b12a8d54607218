/*
 * Keeps the listeners of one button and runs them when the pointer events arrive. Awake finds the
 * button and its label. Each pointer handler passes its own list to Fire, which asks the button
 * for leave before it calls anything. Until Awake has found a button, Fire does nothing and
 * IsEnabled is false. OnDestroy empties the lists, which releases whatever the callbacks hold.
 */
#include "game/ui/MyButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(MyButton) {
    t.Method("RemoveAllListeners", &MyButton::RemoveAllListeners);
}

void MyButton::Awake() {
    _button = GetComponent<zv::Button>();
    _text = GetGameObject()->GetComponentInChildren<zv::Text>(true);
}

void MyButton::OnDestroy() {
    RemoveAllListeners();
}

void MyButton::RemoveAllListeners() {
    _onClickListeners.clear();
    _onUpListeners.clear();
    _onDownListeners.clear();
    _onEnterListeners.clear();
    _onExitListeners.clear();
}

std::string MyButton::Text() const {
    const zv::Text* label = _text.Get();
    return label ? label->GetText() : std::string();
}

void MyButton::SetText(const std::string& text) {
    if (zv::Text* label = _text.Get()) label->SetText(text);
}

bool MyButton::IsEnabled() const {
    const zv::Button* button = _button.Get();
    return button && button->Interactable();
}

void MyButton::SetIsEnabled(bool enabled) {
    if (zv::Button* button = _button.Get()) button->SetInteractable(enabled);
}

// One counter serves all five lists, so an id is not repeated within a button, and giving it to
// the Remove of another list finds nothing and changes nothing.
MyButton::ListenerId MyButton::Add(std::vector<Listener>& list, Callback callback) {
    const ListenerId id = _nextId++;
    list.push_back({id, std::move(callback)});
    return id;
}

void MyButton::Remove(std::vector<Listener>& list, ListenerId id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Listener& l) { return l.id == id; });
    if (it != list.end()) list.erase(it);
}

void MyButton::Fire(const std::vector<Listener>& list) const {
    // Only while the button (and every canvas group above it) lets the pointer act.
    const zv::Button* button = _button.Get();
    if (!button || !button->IsInteractable()) return;
    // The copy also fixes who is called: a listener removed during this round still runs, and one
    // added waits for the next event.
    const std::vector<Listener> copy = list;  // a listener may destroy the button
    for (const Listener& l : copy) {
        if (l.callback) l.callback();
    }
}

void MyButton::OnPointerClick(const PointerEventData&) {
    Fire(_onClickListeners);
}
void MyButton::OnPointerUp(const PointerEventData&) {
    Fire(_onUpListeners);
}
void MyButton::OnPointerDown(const PointerEventData&) {
    Fire(_onDownListeners);
}
void MyButton::OnPointerEnter(const PointerEventData&) {
    Fire(_onEnterListeners);
}
void MyButton::OnPointerExit(const PointerEventData&) {
    Fire(_onExitListeners);
}

}  // namespace zorvane
