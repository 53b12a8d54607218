/*
 * Edits a line of text at its end while the field has focus. Each frame Update passes typed
 * characters and Backspace to Set, then looks at Return and Escape and redraws the caret. Typing,
 * deletion and the public setters all go through Set, which cuts to the limit, refreshes the
 * visuals and notifies. Focus is held in _focused and kept in step with the event system's
 * selected object from both sides: being selected activates the field, and activating it selects
 * it.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace zv {

ZV_REGISTER(InputField) {
    t.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("caretBlinkRate", &InputField::caretBlinkRate)
        .Field("caretWidth", &InputField::caretWidth)
        .Field("caretColor", &InputField::caretColor)
        .Field("text", &InputField::_text)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {
constexpr float kRepeatDelay = 0.5f;
constexpr float kRepeatRate = 0.05f;
}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    if (Text* t = textComponent.Get()) t->supportRichText = false;
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (_focused) DeactivateInputField();
}

void InputField::Set(std::string text, bool notify) {
    // The limit counts characters while the string holds UTF-8 bytes, so Offset turns the
    // character index into a byte position and the cut never splits a character.
    if (characterLimit > 0 && Utf8::Length(text) > static_cast<size_t>(characterLimit)) {
        text.resize(Utf8::Offset(text, static_cast<size_t>(characterLimit)));
    }
    // This also ends the recursion when a listener writes the text back: its second, equal write
    // stops here.
    if (text == _text) return;
    _text = std::move(text);
    Refresh();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->text = _text;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    // Set before the selection changes, so an OnSelect that comes back from it finds the field
    // focused and returns.
    _focused = true;
    _blink = 0;
    if (UiSystem* ui = UiSystem::Find(); ui && ui->Events().CurrentSelectedGameObject() != GetGameObject()) {
        ui->Events().SetSelectedGameObject(GetGameObject());
    }
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared first for the same reason: a nested OnDeselect returns at the check above, and
    // onEndEdit fires once per edit.
    _focused = false;
    UpdateCaret();
    if (UiSystem* ui = UiSystem::Find(); ui && ui->Events().CurrentSelectedGameObject() == GetGameObject()) {
        ui->Events().SetSelectedGameObject(nullptr);
    }
    onEndEdit.Invoke(_text);
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::Append(const std::string& typed) {
    std::string text = _text;
    for (char32_t c : Utf8::Decode(typed)) {
        if (c == U'\n' || c == U'\r') continue;
        if (characterLimit > 0 && Utf8::Length(text) >= static_cast<size_t>(characterLimit)) break;
        // The validator sees the text built so far in this batch, and its answer may replace the
        // character as well as refuse it.
        if (onValidateInput) c = onValidateInput(text, static_cast<int>(Utf8::Length(text)), c);
        if (c == 0) continue;
        Utf8::Append(text, c);
    }
    Set(text, true);
}

void InputField::Backspace() {
    if (_text.empty()) return;
    const size_t n = Utf8::Length(_text);
    Set(_text.substr(0, Utf8::Offset(_text, n - 1)), true);
}

void InputField::Update() {
    Selectable::Update();
    if (!_focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (!Input::InputString().empty()) Append(Input::InputString());
    const float dt = Time::UnscaledDeltaTime();
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        Backspace();
        _backspaceHeld = 0;
    } else if (Input::GetKey(KeyCode::Backspace)) {
        _backspaceHeld += dt;
        // A long frame can delete several characters: a hold time of 0.62 s passes the 0.5 s delay
        // at 0.62, 0.57 and 0.52, so three go before it falls to 0.47.
        while (_backspaceHeld > kRepeatDelay) {
            Backspace();
            _backspaceHeld -= kRepeatRate;
        }
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        // A copy, because a listener may change _text while it still reads the submitted string.
        const std::string submitted = _text;
        onSubmit.Invoke(submitted);
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    _blink += dt;
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* t = textComponent.Get();
    if (!t) return;
    Image* caret = _caret.Get();
    // The caret object is made at the first focus and reused afterwards.
    if (!caret && _focused) {
        GameObject* go = GameObject::Create("Caret", t->GetTransform());
        caret = go->AddComponent<Image>();
        caret->raycastTarget = false;
        _caret = caret;
    }
    if (!caret) return;
    // Shown in even half periods: at a rate of 0.85 each lasts 0.425 s, so 0.5 s falls in the
    // second and is hidden. A rate of zero or less keeps it lit.
    const bool visible =
        _focused && (caretBlinkRate <= 0 || static_cast<int>(_blink / (caretBlinkRate * 0.5f)) % 2 == 0);
    caret->color = visible ? caretColor : caretColor.WithAlpha(0);
    if (!visible) return;
    RectTransform* rt = caret->GetRectTransform();
    const float height = static_cast<float>(t->CurrentFontSize()) * 1.2f;
    rt->SetSizeDelta({caretWidth, height});
    const Vector2 end = t->EndOfTextLocal();
    rt->SetAnchoredPosition(end + Vector2{caretWidth * 0.5f, 0} - rt->AnchorReference());
}

}  // namespace zv
