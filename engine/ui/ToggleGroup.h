#pragma once
// Toggles of which at most one is on: turning one on turns the others off. Unless
// `allowSwitchOff`, one of them always stays on (clicking the one that is on keeps it on).
#include <vector>

#include "engine/core/Component.h"

namespace zv {

class Toggle;

class ToggleGroup : public Component {
    ZV_COMPONENT(ToggleGroup, Component)
  public:
    bool allowSwitchOff = false;

    void Start() override;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Toggle*>& Toggles() const { return _toggles; }

  private:
    std::vector<Toggle*> _toggles;
};

}  // namespace zv
