#pragma once
// The game's one modal dialog, shared by every scene: a message, OK, an optional Cancel and
// third button, an optional one-line text input, grow and shrink animations and the actions
// of its request (MessageBoxConfig). One dialog at a time and no queue: a request made while
// the dialog shows or is still shrinking is dropped; a caller that needs a second dialog
// opens it from the first one's hide-end action. The dialog object is made from the template
// "MessageBox" on the first Show of a scene and goes with that scene.
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/MessageBoxConfig.h"

namespace zv {
class Button;
class Image;
class InputField;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class MessageBox : public zv::Component {
    ZV_COMPONENT(MessageBox, zv::Component)
  public:
    static constexpr const char* kTemplate = "MessageBox";

    // Set on the template.
    zv::Ref<zv::Image> _black;
    zv::Ref<zv::Transform> _window;
    zv::Ref<zv::Text> _text;
    zv::Ref<zv::InputField> _inputField;
    zv::Ref<zv::Button> _okButton;
    zv::Ref<zv::Button> _cancelButton;
    zv::Ref<zv::Button> _additionalButton;
    float _showTime = 0.5f;
    float _hideTime = 0.5f;
    bool _correctInputFieldAsName = true;  // not consulted: the input is always filtered

    static void Show(const std::string& text, std::optional<MessageBoxConfig> config = std::nullopt);
    // A dialog exists in this scene and its object is active (from Show until it has shrunk).
    static bool IsShowing();
    // The dialog of the current scene, or none.
    static MessageBox* Instance() { return s_instance.Get(); }

    // The letters (Unicode Lu, Ll, Lt, Lm, Lo), decimal digits and plain spaces of `text`,
    // in order: what the text input keeps of whatever is typed or pasted.
    static std::string FilterInput(const std::string& text);

    void Awake() override;
    // Escape on the keyboard presses Cancel (see MessageBoxConfig::EscapePressesOk).
    void Update() override;
    void OnDestroy() override;

    // The buttons' actions (the template's buttons call them).
    void OkClick();
    void CancelClick();
    void AdditionalClick();

    static void ResetForTests();

  private:
    static MessageBox* Make();
    void Hide(bool ok);
    std::string InputText() const;
    static zv::Text* LabelOf(zv::Button* button);

    int _okHook = 0, _cancelHook = 0, _additionalHook = 0, _inputHook = 0;

    static inline zv::Ref<MessageBox> s_instance;
    static inline MessageBoxConfig s_config;
    static inline std::string s_okDefaultText, s_cancelDefaultText, s_inputDefaultText;
    static inline zv::Color s_backColor{0, 0, 0, 0.6f};
    static inline zv::Color s_backColorTransparent{0, 0, 0, 0};
    static inline bool s_interactable = false;
};

}  // namespace zorvane
