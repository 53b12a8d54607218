/*
 * Keeps an on/off state, shows it through the graphic's alpha and settles it with the group while
 * both are active. Clicks and the public setters end in Set, which stores the value, lets the
 * group turn its other members off, fades the graphic and then reports. `_registered` records that
 * the group's list holds this toggle's raw pointer, so it must change together with the register
 * and unregister calls.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace zv {

ZV_REGISTER(Toggle) {
    t.Field("isOn", &Toggle::_isOn)
        .Field("group", &Toggle::_group)
        .Field("graphic", &Toggle::graphic)
        .Field("toggleTransition", &Toggle::toggleTransition);
}

void Toggle::Awake() {
    Selectable::Awake();
    PlayEffect(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get(); g && !_registered) {
        g->RegisterToggle(this);
        _registered = true;
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = _group.Get(); g && _registered) g->UnregisterToggle(this);
    _registered = false;
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get(); g && _registered) g->UnregisterToggle(this);
    _registered = false;
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get(); old && _registered) old->UnregisterToggle(this);
    _registered = false;
    // While the toggle is inactive the group is only stored; OnEnable registers it later.
    _group = group;
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        _registered = true;
        if (_isOn) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    if (_isOn == value) return;
    // Stored before the group is asked, so AnyTogglesOn sees the new value: switching off the only
    // one that is on finds none left and, without `allowSwitchOff`, it is set back to true.
    _isOn = value;
    ToggleGroup* g = _group.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // A group that may not be left empty keeps this one on.
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            _isOn = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

}  // namespace zv
