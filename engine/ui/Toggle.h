#pragma once
// An on/off control: a click flips it (within its group's rules); its checkmark graphic
// shows when on; `onValueChanged` reports the new state.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace zv {

class ToggleGroup;

enum class ToggleTransition { None = 0, Fade = 1 };

class Toggle : public Selectable, public IPointerClickHandler {
    ZV_COMPONENT(Toggle, Selectable)
  public:
    Ref<Graphic> graphic;
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Event<bool> onValueChanged;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& data) override;

  private:
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);
    bool _isOn = false;
    Ref<ToggleGroup> _group;
    bool _registered = false;
};

}  // namespace zv
