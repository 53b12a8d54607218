/*
 * Holds raw pointers to the registered toggles and keeps at most one on by calling back into them.
 * Toggle::Set and NotifyToggleOn call each other; the recursion ends because Set returns early on
 * a toggle already in the wanted state. The loops that switch toggles walk a copy of the list,
 * since a callback may register or unregister members.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace zv {

ZV_REGISTER(ToggleGroup) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::Start() {
    // Exactly one on when the group may not be empty.
    if (!allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) _toggles.front()->SetIsOn(true);
    // With several on, the earliest registered wins: of A off, B on and C on, B stays and C is
    // switched off.
    const auto on = ActiveToggles();
    if (!allowSwitchOff && on.size() > 1) NotifyToggleOn(on.front());
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) _toggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase(_toggles, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    const std::vector<Toggle*> copy = _toggles;
    for (Toggle* t : copy) {
        if (t == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : _toggles) {
        if (t->IsOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Lifted during the loop, or Set would turn the last toggle straight back on.
    allowSwitchOff = true;
    const std::vector<Toggle*> copy = _toggles;
    for (Toggle* t : copy) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = old;
}

}  // namespace zv
