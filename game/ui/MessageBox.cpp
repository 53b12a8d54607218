/*
 * Runs one modal dialog from request to answer, with its request, default labels and input gate in
 * statics that outlive the dialog object. Show stores the request, fills in the controls and
 * starts the growth; a click or Escape goes through one of the click methods to Hide, and the end
 * of the shrink switches the object off. The gate s_interactable is up from Show until the first
 * answer, so one request gets at most one answer. After a click the hide-start action runs first,
 * then the button's own action, and the hide-end action when the shrink completes.
 */
#include "game/ui/MessageBox.h"

#include <utf8proc.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(MessageBox) {
    t.Field("_black", &MessageBox::_black)
        .Field("_window", &MessageBox::_window)
        .Field("_text", &MessageBox::_text)
        .Field("_inputField", &MessageBox::_inputField)
        .Field("_okButton", &MessageBox::_okButton)
        .Field("_cancelButton", &MessageBox::_cancelButton)
        .Field("_additionalButton", &MessageBox::_additionalButton)
        .Field("_showTime", &MessageBox::_showTime)
        .Field("_hideTime", &MessageBox::_hideTime)
        .Field("_correctInputFieldAsName", &MessageBox::_correctInputFieldAsName)
        .Method("OkClick", &MessageBox::OkClick)
        .Method("CancelClick", &MessageBox::CancelClick)
        .Method("AdditionalClick", &MessageBox::AdditionalClick);
}

// Works on decoded code points, so a letter of several bytes is kept or dropped whole. For example
// "Al-9 b_" becomes "Al9 b". A precomposed é is a lowercase letter and stays, while an e followed
// by the combining mark U+0301 loses the mark. Tabs and line breaks are control characters and go
// too.
std::string MessageBox::FilterInput(const std::string& text) {
    std::string out;
    for (const char32_t c : Utf8::Decode(text)) {
        const auto cat = utf8proc_category(static_cast<utf8proc_int32_t>(c));
        const bool keep = c == U' ' || cat == UTF8PROC_CATEGORY_LU || cat == UTF8PROC_CATEGORY_LL ||
                          cat == UTF8PROC_CATEGORY_LT || cat == UTF8PROC_CATEGORY_LM ||
                          cat == UTF8PROC_CATEGORY_LO || cat == UTF8PROC_CATEGORY_ND;
        if (keep) Utf8::Append(out, c);
    }
    return out;
}

bool MessageBox::IsShowing() {
    MessageBox* box = s_instance.Get();
    return box && box->GetGameObject()->ActiveSelf();
}

// Forgets the dialog without destroying its object, and frees whatever the stored actions
// captured. The default labels and colours stay, because the next Make overwrites them.
void MessageBox::ResetForTests() {
    s_instance = nullptr;
    s_config = {};
    s_interactable = false;
}

Text* MessageBox::LabelOf(zv::Button* button) {
    return button ? button->GetGameObject()->GetComponentInChildren<Text>(true) : nullptr;
}

void MessageBox::Awake() {
    // The handlers hold a Ref instead of a bare this, so a click that arrives after the dialog is
    // gone does nothing.
    Ref<MessageBox> self(this);
    auto hook = [&](zv::Button* button, void (MessageBox::*fn)()) {
        // Cancel, the third button and the input may be absent from a template; a hook of 0 then
        // stands for no button.
        if (!button) return 0;
        return button->onClick.Add([self, fn] {
            if (MessageBox* box = self.Get()) (box->*fn)();
        });
    };
    _okHook = hook(_okButton.Get(), &MessageBox::OkClick);
    _cancelHook = hook(_cancelButton.Get(), &MessageBox::CancelClick);
    _additionalHook = hook(_additionalButton.Get(), &MessageBox::AdditionalClick);
    if (InputField* input = _inputField.Get()) {
        Ref<InputField> field(input);
        // Typing "a!b" writes back "ab"; the pass for that new value finds nothing more to drop.
        _inputHook = input->onValueChanged.Add([field](const std::string& typed) {
            // Writing back an unchanged text raises nothing, so this settles at once.
            if (InputField* f = field.Get()) f->SetText(FilterInput(typed));
        });
    }
}

void MessageBox::Update() {
    // The gate also keeps a second Escape, pressed during the shrink, from answering again.
    if (!s_interactable || !Input::GetKeyDown(KeyCode::Escape)) return;
    if (s_config.CancelButton && !s_config.EscapePressesOk)
        CancelClick();
    else
        OkClick();
}

// Takes back what Awake added and stops the tweens on the backdrop and window, so that neither
// handlers nor animations work on a destroyed dialog.
void MessageBox::OnDestroy() {
    if (zv::Button* b = _okButton.Get()) b->onClick.Remove(_okHook);
    if (zv::Button* b = _cancelButton.Get()) b->onClick.Remove(_cancelHook);
    if (zv::Button* b = _additionalButton.Get()) b->onClick.Remove(_additionalHook);
    if (InputField* input = _inputField.Get()) input->onValueChanged.Remove(_inputHook);
    if (Image* black = _black.Get()) Tweens::Kill(black);
    if (Transform* window = _window.Get()) Tweens::Kill(window);
}

MessageBox* MessageBox::Make() {
    GameObject* go = Resources::Instantiate(kTemplate);
    MessageBox* box = go ? go->GetComponent<MessageBox>() : nullptr;
    // Only these four parts are required, and Show and Hide use them without a further check. The
    // other controls are tested at each use.
    if (!box || !box->_black || !box->_window || !box->_text || !box->_okButton) {
        Log::Error("The dialog template \"MessageBox\" is missing or incomplete; the message is not shown");
        if (go) Object::Destroy(go);
        return nullptr;
    }
    s_instance = box;
    // The template's own backdrop colour is the target of the fade in, so it must be read before
    // the next lines make the backdrop transparent.
    s_backColor = box->_black->color;
    s_backColorTransparent = s_backColor.WithAlpha(0.0f);
    box->_black->color = s_backColorTransparent;
    box->_window->SetLocalScale({0, 0, 0});
    const Text* ok = LabelOf(box->_okButton.Get());
    // Labels are read while they still hold the template's wording; Show later overwrites them
    // with each request's own.
    s_okDefaultText = ok ? ok->GetText() : "OK";
    const Text* cancel = LabelOf(box->_cancelButton.Get());
    s_cancelDefaultText = cancel ? cancel->GetText() : "Cancel";
    const InputField* input = box->_inputField.Get();
    const auto* placeholder = input ? dynamic_cast<const Text*>(input->placeholder.Get()) : nullptr;
    s_inputDefaultText = placeholder ? placeholder->GetText() : "";
    // Show takes an active object for a dialog in use, so without this the very first request
    // would be dropped.
    go->SetActive(false);
    return box;
}

void MessageBox::Show(const std::string& text, std::optional<MessageBoxConfig> config) {
    MessageBox* box = s_instance.Get();
    if (!box) box = Make();
    if (!box) return;
    if (box->GetGameObject()->ActiveSelf()) return;  // one dialog at a time

    s_interactable = true;
    box->GetGameObject()->SetActive(true);
    // The request is kept in a static because its actions run long after Show has returned.
    s_config = config ? std::move(*config) : MessageBoxConfig{};
    const MessageBoxConfig& c = s_config;
    box->_text->SetText(text);
    if (zv::Button* cancel = box->_cancelButton.Get()) cancel->GetGameObject()->SetActive(c.CancelButton);
    if (zv::Button* extra = box->_additionalButton.Get())
        extra->GetGameObject()->SetActive(c.AdditionalButton);
    if (InputField* input = box->_inputField.Get()) {
        // The input keeps its text through the hide, for the actions to read, so the last answer
        // is cleared here instead.
        input->SetText("");
        input->GetGameObject()->SetActive(c.InputField);
    }
    // An empty label counts as not given: "" for OK shows the template's wording, just as an
    // absent one does.
    auto pick = [](const std::optional<std::string>& given, const std::string& fallback) {
        return given && !given->empty() ? *given : fallback;
    };
    if (Text* ok = LabelOf(box->_okButton.Get())) ok->SetText(pick(c.OkButtonText, s_okDefaultText));
    if (c.CancelButton) {
        if (Text* cancel = LabelOf(box->_cancelButton.Get()))
            cancel->SetText(pick(c.CancelButtonText, s_cancelDefaultText));
    }
    if (c.AdditionalButton) {
        // No template wording is remembered for the third button, so without a label of its own it
        // is blank and never shows the previous request's.
        if (Text* extra = LabelOf(box->_additionalButton.Get()))
            extra->SetText(pick(c.AdditionalButtonText, ""));
    }
    if (c.InputField) {
        if (InputField* input = box->_inputField.Get()) {
            if (auto* placeholder = dynamic_cast<Text*>(input->placeholder.Get()))
                placeholder->SetText(pick(c.DefaultInputText, s_inputDefaultText));
        }
    }

    Image* black = box->_black.Get();
    Transform* window = box->_window.Get();
    // Drops tweens still running on the two targets, so an old shrink cannot pull against the new
    // growth.
    Tweens::Kill(black);
    Tweens::Kill(window);
    // Unscaled time lets the dialog open and close while the game's time scale is 0.
    Tweens::ColorOf(black, s_backColor, box->_showTime).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
    Tweens::Scale(window, Vector3{1, 1, 1}, box->_showTime)
        .SetEase(Ease::BackOut)
        .SetUpdate(UpdateType::Unscaled)
        .OnComplete([] {
            if (auto fn = s_config.OnShowEndAction) fn();
        });
    // Runs last, when the labels are set and the growth has begun; the show-end action waits for
    // the window to reach full size.
    if (auto fn = s_config.OnShowStartAction) fn();
}

std::string MessageBox::InputText() const {
    const InputField* input = _inputField.Get();
    return input ? input->GetText() : std::string();
}

// Starts the shrink and returns at once; the object stays active until the tween completes. `ok`
// picks the easing and is handed to both hide actions.
void MessageBox::Hide(bool ok) {
    if (!GetGameObject()->ActiveSelf()) return;
    s_interactable = false;
    Image* black = _black.Get();
    Transform* window = _window.Get();
    Tweens::ColorOf(black, s_backColorTransparent, _hideTime)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Unscaled);
    Ref<MessageBox> self(this);
    Tweens::Scale(window, Vector3{0, 0, 0}, _hideTime)
        .SetEase(ok ? Ease::BackIn : Ease::CubicIn)
        .SetUpdate(UpdateType::Unscaled)
        .OnComplete([self, ok] {
            MessageBox* box = self.Get();
            if (!box) return;
            // The order matters: the text is read first, then the object goes inactive, and only
            // then the action runs, so a Show made inside it is accepted. That Show replaces
            // s_config, which is why the action is called through a copy.
            const std::string input = box->InputText();
            box->GetGameObject()->SetActive(false);
            if (auto fn = s_config.OnHideEndAction) fn(ok, input);
        });
    if (auto fn = s_config.OnHideStartAction) fn(ok, InputText());
}

void MessageBox::OkClick() {
    if (!s_interactable) return;
    // Hide lowers the gate before any action runs. A Show from OkAction is still dropped, since
    // the object is active until the shrink ends.
    Hide(true);
    if (auto fn = s_config.OkAction) fn(InputText());
}

void MessageBox::CancelClick() {
    if (!s_interactable) return;
    Hide(false);
    if (auto fn = s_config.CancelAction) fn(InputText());
}

void MessageBox::AdditionalClick() {
    if (!s_interactable) return;
    // Reports true like OK, so the hide actions cannot tell the two buttons apart; only
    // AdditionalAction can.
    Hide(true);
    if (auto fn = s_config.AdditionalAction) fn(InputText());
}

}  // namespace zorvane
