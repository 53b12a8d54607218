#pragma once
// A button with five lists of listeners (click, pointer up, down, enter and exit) that fire
// in the order they were added, and only while the button is interactable; hold-to-act
// controls use the down and up lists. A listener is removed by the id its Add returned.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace zv {
class Button;
class Text;
}  // namespace zv

namespace zorvane {

class MyButton : public zv::Component,
                 public zv::IPointerClickHandler,
                 public zv::IPointerUpHandler,
                 public zv::IPointerDownHandler,
                 public zv::IPointerEnterHandler,
                 public zv::IPointerExitHandler {
    ZV_COMPONENT(MyButton, zv::Component)
  public:
    using Callback = std::function<void()>;
    using ListenerId = int;

    ListenerId AddOnClickListener(Callback callback) { return Add(_onClickListeners, std::move(callback)); }
    ListenerId AddOnUpListener(Callback callback) { return Add(_onUpListeners, std::move(callback)); }
    ListenerId AddOnDownListener(Callback callback) { return Add(_onDownListeners, std::move(callback)); }
    ListenerId AddOnEnterListener(Callback callback) { return Add(_onEnterListeners, std::move(callback)); }
    ListenerId AddOnExitListener(Callback callback) { return Add(_onExitListeners, std::move(callback)); }
    void RemoveOnClickListeners(ListenerId id) { Remove(_onClickListeners, id); }
    void RemoveOnUpListeners(ListenerId id) { Remove(_onUpListeners, id); }
    void RemoveOnDownListeners(ListenerId id) { Remove(_onDownListeners, id); }
    void RemoveOnEnterListeners(ListenerId id) { Remove(_onEnterListeners, id); }
    void RemoveOnExitListeners(ListenerId id) { Remove(_onExitListeners, id); }
    void RemoveOnClickAllListeners() { _onClickListeners.clear(); }
    void RemoveOnUpAllListeners() { _onUpListeners.clear(); }
    void RemoveOnDownAllListeners() { _onDownListeners.clear(); }
    void RemoveOnEnterAllListeners() { _onEnterListeners.clear(); }
    void RemoveOnExitAllListeners() { _onExitListeners.clear(); }
    void RemoveAllListeners();

    // The label's text ("" without a label).
    std::string Text() const;
    void SetText(const std::string& text);
    // The button's interactable flag.
    bool IsEnabled() const;
    void SetIsEnabled(bool enabled);
    zv::Button* GetButton() const { return _button.Get(); }

    void Awake() override;
    void OnDestroy() override;

    void OnPointerClick(const zv::PointerEventData& data) override;
    void OnPointerUp(const zv::PointerEventData& data) override;
    void OnPointerDown(const zv::PointerEventData& data) override;
    void OnPointerEnter(const zv::PointerEventData& data) override;
    void OnPointerExit(const zv::PointerEventData& data) override;

  private:
    struct Listener {
        ListenerId id;
        Callback callback;
    };
    ListenerId Add(std::vector<Listener>& list, Callback callback);
    static void Remove(std::vector<Listener>& list, ListenerId id);
    void Fire(const std::vector<Listener>& list) const;

    zv::Ref<zv::Button> _button;
    zv::Ref<zv::Text> _text;
    std::vector<Listener> _onClickListeners, _onUpListeners, _onDownListeners, _onEnterListeners,
        _onExitListeners;
    ListenerId _nextId = 1;
};

}  // namespace zorvane
