#pragma once
// A one-line text entry. A press gives it the keyboard focus; typed text (SDL text events
// through Input::InputString) is added at the end, character by character, through
// `onValidateInput` (return 0 to refuse a character) and the character limit; Backspace
// deletes (and repeats while held), Return submits and ends the edit, Escape ends it, and a
// press elsewhere ends it too. `onValueChanged` fires on every real change of the text,
// from typing or from code; a listener may write the text back (a filter), and writing an
// unchanged text fires nothing. The placeholder shows while the text is empty.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace zv {

class Text;
class Image;

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
    ZV_COMPONENT(InputField, Selectable)
  public:
    using Validator = std::function<char32_t(const std::string& text, int charIndex, char32_t added)>;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // In characters; 0: no limit.
    int characterLimit = 0;
    float caretBlinkRate = 0.85f;
    float caretWidth = 2.0f;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Validator onValidateInput;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;

  private:
    void Set(std::string text, bool notify);
    void Append(const std::string& typed);
    void Backspace();
    void Refresh();
    void UpdateCaret();
    std::string _text;
    bool _focused = false;
    float _blink = 0;
    float _backspaceHeld = 0;
    Ref<Image> _caret;
};

}  // namespace zv
