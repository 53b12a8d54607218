#pragma once
// What one request of the dialog asks for: which buttons and the text input show, their
// labels, and the actions run on the buttons and at the start and end of showing and hiding.
// Everything is off, empty or absent by default; the setters chain.
#include <functional>
#include <optional>
#include <string>

namespace zorvane {

class MessageBoxConfig {
  public:
    using InputAction = std::function<void(const std::string& input)>;
    using Action = std::function<void()>;
    using HideAction = std::function<void(bool ok, const std::string& input)>;

    bool CancelButton = false;
    bool AdditionalButton = false;
    bool InputField = false;
    // Escape presses Cancel (OK when there is no Cancel button); with this, OK (for a dialog
    // whose Cancel is not the way back, such as a pause dialog's "To Menu").
    bool EscapePressesOk = false;
    std::optional<std::string> OkButtonText;
    std::optional<std::string> CancelButtonText;
    std::optional<std::string> AdditionalButtonText;
    std::optional<std::string> DefaultInputText;
    InputAction OkAction;
    InputAction CancelAction;
    InputAction AdditionalAction;
    Action OnShowStartAction;
    Action OnShowEndAction;
    HideAction OnHideStartAction;
    HideAction OnHideEndAction;

    MessageBoxConfig& SetCancelButton(bool isEnabled) {
        CancelButton = isEnabled;
        return *this;
    }
    MessageBoxConfig& SetAdditionalButton(bool isEnabled) {
        AdditionalButton = isEnabled;
        return *this;
    }
    MessageBoxConfig& SetInputField(bool isEnabled) {
        InputField = isEnabled;
        return *this;
    }
    MessageBoxConfig& SetEscapePressesOk(bool isOk) {
        EscapePressesOk = isOk;
        return *this;
    }
    MessageBoxConfig& SetOkButtonText(std::string text) {
        OkButtonText = std::move(text);
        return *this;
    }
    MessageBoxConfig& SetCancelButtonText(std::string text) {
        CancelButtonText = std::move(text);
        return *this;
    }
    MessageBoxConfig& SetAdditionalButtonText(std::string text) {
        AdditionalButtonText = std::move(text);
        return *this;
    }
    MessageBoxConfig& SetDefaultInputText(std::string text) {
        DefaultInputText = std::move(text);
        return *this;
    }
    MessageBoxConfig& SetOkAction(InputAction action) {
        OkAction = std::move(action);
        return *this;
    }
    MessageBoxConfig& SetCancelAction(InputAction action) {
        CancelAction = std::move(action);
        return *this;
    }
    MessageBoxConfig& SetAdditionalAction(InputAction action) {
        AdditionalAction = std::move(action);
        return *this;
    }
    MessageBoxConfig& SetOnShowStartAction(Action action) {
        OnShowStartAction = std::move(action);
        return *this;
    }
    MessageBoxConfig& SetOnShowEndAction(Action action) {
        OnShowEndAction = std::move(action);
        return *this;
    }
    MessageBoxConfig& SetOnHideStartAction(HideAction action) {
        OnHideStartAction = std::move(action);
        return *this;
    }
    MessageBoxConfig& SetOnHideEndAction(HideAction action) {
        OnHideEndAction = std::move(action);
        return *this;
    }
};

}  // namespace zorvane
