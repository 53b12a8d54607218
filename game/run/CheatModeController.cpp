/*
 * Runs the sandbox's settings, its in-run controls and the spawning by tap. Awake keeps the
 * world's gravity and the player's slow-motion choice; Start then sets the sandbox's own values,
 * hooks up the widgets and, in cheat mode, replays the stored settings through them so that the
 * handlers fill the GameData flags. ShowRunControls decides by those flags what to bring in, while
 * Update counts down the impact buttons and turns taps into dropped objects. OnDestroy takes the
 * listeners off first, then gives back what was kept and clears the flags.
 */
#include "game/run/CheatModeController.h"

#include <algorithm>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/physics/Doll.h"
#include "game/physics/DontGoThroughThings.h"
#include "game/run/Game.h"
#include "game/services/PellaryBridge.h"
#include "game/ui/Loading.h"

namespace zorvane {

using namespace zv;

namespace {

void LogEvent(const char* name) {
    // Without a bridge the event is dropped, so play does not depend on the service being there.
    if (PellaryBridge* bridge = PellaryBridge::instance.Get()) bridge->LogEvent(name);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    // An unset or destroyed object is passed over, so callers need no check of their own; SetText
    // below works the same way.
    if (GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

// A slider's place between two bounds (0 when the bounds are equal), clamped to 0..1.
float SliderPosition(float value, float min, float max) {
    // The inverse of GravityAt and GameSpeedAt. For -15 between -20 and 20 it gives 5 / 40 =
    // 0.125. The test for equal bounds avoids a division by zero.
    return min == max ? 0.0f : Mathf::Clamp01((value - min) / (max - min));
}

// The catalogue names that stand for an item (the empty choice "None" is none).
std::vector<std::string> Spawnable(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& name : names) {
        // The match is anywhere in the name, so a longer name that contains "None" is dropped as
        // well.
        if (name.find("None") == std::string::npos) out.push_back(name);
    }
    return out;
}

}  // namespace

// The strings are the names used for access from outside C++ code, so renaming a member must leave
// its string as it is.
ZV_REGISTER(CheatModeController) {
    t.Field("MinGravityForce", &CheatModeController::MinGravityForce)
        .Field("MaxGravityForce", &CheatModeController::MaxGravityForce)
        .Field("DefaultGravityForce", &CheatModeController::DefaultGravityForce)
        .Field("MinGameSpeed", &CheatModeController::MinGameSpeed)
        .Field("MaxGameSpeed", &CheatModeController::MaxGameSpeed)
        .Field("DefaultGameSpeed", &CheatModeController::DefaultGameSpeed)
        .Field("CoolDownTime", &CheatModeController::CoolDownTime)
        .Field("maxDollSpawn", &CheatModeController::maxDollSpawn)
        .Field("maxVehicleSpawn", &CheatModeController::maxVehicleSpawn)
        .Field("maxTrapSpawn", &CheatModeController::maxTrapSpawn)
        .Field("dollSpawned", &CheatModeController::dollSpawned)
        .Field("vehicleSpawned", &CheatModeController::vehicleSpawned)
        .Field("trapSpawned", &CheatModeController::trapSpawned)
        // The bow turret asks for the switch's state by this name.
        .Property("SpawnTrapToggle", &CheatModeController::SpawnTrapToggleOn,
                  &CheatModeController::SetSpawnTrapToggleOn)
        .Method("ShowSlotMachineButton", &CheatModeController::ShowSlotMachineButton)
        .Method("HideSlotMachineButton", &CheatModeController::HideSlotMachineButton)
        .Method("HideCharacterControlButton", &CheatModeController::HideCharacterControlButton)
        .Method("SetDefaultCheatMode", &CheatModeController::SetDefaultCheatMode)
        .Method("SetCoolDown", &CheatModeController::SetCoolDown);
}

CheatModeController* CheatModeController::Instance() {
    CheatModeController* c = s_instance.Get();
    // A controller that is already being destroyed counts as none, so callers do not start work on
    // a scene that is going away.
    return c && !c->IsDestroying() ? c : nullptr;
}

bool CheatModeController::SpawnTrapToggleOn() const {
    const Toggle* toggle = SpawnTrapToggle.Get();
    return toggle && toggle->IsOn();
}

void CheatModeController::SetSpawnTrapToggleOn(bool on) {
    if (Toggle* toggle = SpawnTrapToggle.Get()) toggle->SetIsOn(on);
}

void CheatModeController::Awake() {
    s_instance = this;
    // Both values have to be taken before Start: it replaces the gravity, and restoring the game
    // speed can overwrite the stored slow-motion setting. OnDestroy writes these two back.
    normalModeSlowmo = App::UserData().SlowMo().Value();
    _worldGravity = Physics::Gravity();
}

// ------------------------------------------------------------------ start

void CheatModeController::Start() {
    _started = true;
    normalModeSlowmo = App::UserData().SlowMo().Value();
    // One timer and one flag per impact button, at the same index as the button.
    coolDownTimers.assign(SlotMachineButtons.size(), 0.0f);
    coolingDown.assign(SlotMachineButtons.size(), false);
    // The toggles get their handlers before the stored settings are applied further down; without
    // them the switches would move but the GameData flags would stay unset.
    Attach();

    Physics::SetGravity({0, DefaultGravityForce, 0});
    if (Slider* gravity = GravityForceSlider.Get()) {
        // Placing the slider without notifying leaves the player's stored gravity alone, which
        // OnGravity would otherwise overwrite with the default.
        gravity->SetValueWithoutNotify(SliderPosition(DefaultGravityForce, MinGravityForce, MaxGravityForce));
        // The label runs from -5 to 5 around the middle of the slider: position 0.5 shows 0, and
        // 0.7 shows 2.
        SetText(GravityForceTxt, std::to_string(Mathf::RoundToInt((gravity->Value() - 0.5f) * 10.0f)));
        const Ref<CheatModeController> self(this);
        const int id = gravity->onValueChanged.Add([self](float v) {
            if (CheatModeController* c = self.Get()) c->OnGravity(v);
        });
        // The slider is held by Ref because it may be destroyed before the controller; the removal
        // then does nothing.
        _hooks.push_back({[gravity = Ref<Slider>(gravity), id] {
            if (Slider* s = gravity.Get()) s->onValueChanged.Remove(id);
        }});
    }
    // The run starts at normal time whatever speed is stored. OnGameSpeed only labels and stores
    // the choice, and GetGameSpeed hands it over at the push.
    Time::SetTimeScale(1.0f);
    if (Slider* speed = GameSpeedSlider.Get()) {
        speed->SetValueWithoutNotify(SliderPosition(DefaultGameSpeed, MinGameSpeed, MaxGameSpeed));
        SetText(GameSpeedTxt, "1x");
        const Ref<CheatModeController> self(this);
        const int id = speed->onValueChanged.Add([self](float v) {
            if (CheatModeController* c = self.Get()) c->OnGameSpeed(v);
        });
        _hooks.push_back({[speed = Ref<Slider>(speed), id] {
            if (Slider* s = speed.Get()) s->onValueChanged.Remove(id);
        }});
    }
    for (const Ref<Image>& fill : CoolDownImage) {
        if (Image* f = fill.Get()) f->fillAmount = 0;
    }

    if (GameData::mode == GameMode::CheatMode) {
        UserData& user = App::UserData();
        // What is stored for both sliders is the slider position from 0 to 1, not the gravity or
        // the speed itself, so it goes straight back into the slider.
        if (Slider* s = GravityForceSlider.Get()) s->SetValue(user.GravityForce().Value());
        if (Slider* s = GameSpeedSlider.Get()) s->SetValue(user.GameSpeed().Value());
        // In this order, each reading its stored value when its turn comes: an unbreakable
        // vehicle switched on clears the stored spawnable vehicle before that is read.
        const std::vector<std::pair<Toggle*, PlayerPrefBool*>> stored = {
            {CrazyTrapToggle.Get(), &user.CrazyTrap()},
            {SlotMachineToggle.Get(), &user.UltimateSkills()},
            {ImmortalVehicleToggle.Get(), &user.UnbreakableVehicle()},
            {CharacterControlToggle.Get(), &user.ControlCharacter()},
            {SpawnDollSettingToggle.Get(), &user.SpawnableDoll()},
            {SpawnVehicleSettingToggle.Get(), &user.SpawnableVehicle()},
            {SpawnPropSettingToggle.Get(), &user.SpawnableProp()},
        };
        for (const auto& [toggle, value] : stored) {
            if (toggle) toggle->SetIsOn(value->Value());
        }
    }
    ShowCount(dollSpawnedAmountTxt, dollSpawnedAmountTxtVer2, 0, maxDollSpawn);
    ShowCount(vehicleSpawnedAmountTxt, vehicleSpawnedAmountTxtVer2, 0, maxVehicleSpawn);
    ShowCount(propSpawnedAmountTxt, propSpawnedAmountTxtVer2, 0, maxTrapSpawn);
}

void CheatModeController::Attach() {
    const Ref<CheatModeController> self(this);
    // These helpers live only as long as Attach, but the listeners they add outlive it, so those
    // capture self, the action and the id by value. A listener whose controller is gone finds an
    // empty Ref and does nothing.
    auto click = [&](Button* button, std::function<void(CheatModeController&)> action) {
        if (!button) return;
        const int id = button->onClick.Add([self, action] {
            if (CheatModeController* c = self.Get()) action(*c);
        });
        // Each listener is stored together with the call that takes it off, so Detach need not
        // know which widget or event it belongs to.
        _hooks.push_back({[b = Ref<Button>(button), id] {
            if (Button* x = b.Get()) x->onClick.Remove(id);
        }});
    };
    auto toggle = [&](Toggle* t, void (CheatModeController::*handler)(bool)) {
        if (!t) return;
        const int id = t->onValueChanged.Add([self, handler](bool on) {
            if (CheatModeController* c = self.Get()) (c->*handler)(on);
        });
        _hooks.push_back({[x = Ref<Toggle>(t), id] {
            if (Toggle* y = x.Get()) y->onValueChanged.Remove(id);
        }});
    };
    for (size_t i = 0; i < SlotMachineButtons.size(); ++i) {
        // The index is captured by value, so every button keeps its own number after the loop has
        // moved on.
        click(SlotMachineButtons[i].Get(),
              [i](CheatModeController& c) { c.ImpactClick(static_cast<int>(i)); });
    }
    click(CloseButton.Get(), [](CheatModeController& c) { c.CloseClick(); });
    toggle(CrazyTrapToggle.Get(), &CheatModeController::OnCrazyTrap);
    toggle(ImmortalVehicleToggle.Get(), &CheatModeController::OnImmortalVehicle);
    toggle(SlotMachineToggle.Get(), &CheatModeController::OnSlotMachine);
    toggle(CharacterControlToggle.Get(), &CheatModeController::OnCharacterControl);
    toggle(SpawnDollSettingToggle.Get(), &CheatModeController::OnSpawnDollSetting);
    toggle(SpawnVehicleSettingToggle.Get(), &CheatModeController::OnSpawnVehicleSetting);
    toggle(SpawnPropSettingToggle.Get(), &CheatModeController::OnSpawnPropSetting);
    toggle(ControlCharacterButton.Get(), &CheatModeController::OnControlCharacter);
    // An indicator only mirrors its switch. The three spawn switches have no handler that stores
    // anything; SpawnAt reads them directly when a tap comes.
    auto indicator = [&](Toggle* t, Ref<GameObject> shown) {
        if (!t) return;
        const int id = t->onValueChanged.Add([shown](bool on) { SetActive(shown, on); });
        _hooks.push_back({[x = Ref<Toggle>(t), id] {
            if (Toggle* y = x.Get()) y->onValueChanged.Remove(id);
        }});
    };
    indicator(SpawnDollToggle.Get(), SpawnDollToggleOnSelect);
    indicator(SpawnVehicleToggle.Get(), SpawnVehicleToggleOnSelect);
    indicator(SpawnTrapToggle.Get(), SpawnTrapToggleOnSelect);
    click(BackButton.Get(), [](CheatModeController& c) { c.BackClick(); });

    // A doll's guard against passing through walls switches dragging off, unless the body
    // belongs to a doll dropped here.
    _onCorrected = DontGoThroughThings::Corrected.Add([self](GameObject* body) {
        CheatModeController* c = self.Get();
        if (!c || !body) return;
        // The name is looked up on the root because the corrected body can be a part deep inside
        // the doll. It must stay equal to the object name SpawnAt passes for dolls.
        if (body->GetTransform()->Root()->GetGameObject()->Name() != "SpawnDoll")
            c->HideCharacterControlButton();
    });
}

void CheatModeController::Detach() {
    // Clearing the list and resetting the id to 0, which stands for no subscription, makes a
    // second call harmless.
    for (Hook& hook : _hooks) hook.remove();
    _hooks.clear();
    if (_onCorrected != 0) DontGoThroughThings::Corrected.Remove(_onCorrected);
    _onCorrected = 0;
}

// ------------------------------------------------------------------ the settings

float CheatModeController::GravityAt(float sliderValue) const {
    // Linear between the bounds, with positions outside 0 to 1 clamped: for bounds -25 and -5,
    // position 0.5 gives -25 + 0.5 * 20 = -15.
    return MinGravityForce + Mathf::Clamp01(sliderValue) * (MaxGravityForce - MinGravityForce);
}

float CheatModeController::GameSpeedAt(float sliderValue) const {
    return MinGameSpeed + Mathf::Clamp01(sliderValue) * (MaxGameSpeed - MinGameSpeed);
}

float CheatModeController::GetGameSpeed() const {
    const Text* label = GameSpeedTxt.Get();
    // The label doubles as the record of the chosen speed, so its texts must match those
    // OnGameSpeed writes. A missing label means normal speed.
    const std::string text = label ? label->GetText() : "";
    if (text == "0.5x") return 0.75f;
    if (text == "2x") return 1.5f;
    return 1.0f;
}

void CheatModeController::OnGravity(float value) {
    const float g = GravityAt(value);
    const char* label = nullptr;
    // Only three exact gravities are accepted, so the bounds and the slider's steps have to land
    // on them. With bounds -25 and -5 these are the positions 0, 0.5 and 1. At any other position
    // the method returns with label, gravity and stored value unchanged.
    if (g == -25.0f)
        label = "-10";
    else if (g == -15.0f)
        label = "0";
    else if (g == -5.0f)
        label = "10";
    if (!label) return;
    SetText(GravityForceTxt, label);
    Physics::SetGravity({0, g, 0});
    // The position is stored, not g, because Start feeds it back to the slider.
    App::UserData().GravityForce().SetAndSave(value);
}

void CheatModeController::OnGameSpeed(float value) {
    const float s = GameSpeedAt(value);
    UserData& user = App::UserData();
    // The exact comparison picks out the two special speeds, and everything else counts as normal.
    // Slow motion is switched off for the two, and the player's own setting comes back with normal
    // speed.
    if (s == 0.5f || s == 1.5f) {
        SetText(GameSpeedTxt, s == 0.5f ? "0.5x" : "2x");
        user.SlowMo().SetAndSave(false);
    } else {
        SetText(GameSpeedTxt, "1x");
        user.SlowMo().SetAndSave(normalModeSlowmo);
    }
    user.GameSpeed().SetAndSave(value);
}

void CheatModeController::SetSwitch(Toggle* toggle, bool on) {
    // Moves the switch without running its handler. Callers therefore update the matching flag,
    // and whatever else that handler would have done, themselves.
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

void CheatModeController::OnCrazyTrap(bool on) {
    GameData::isCrazyTrap = on;
    App::UserData().CrazyTrap().SetAndSave(on);
    if (on) LogEvent("Active_Crazy_Trap");
}

void CheatModeController::OnImmortalVehicle(bool on) {
    GameData::isImmortalVehicle = on;
    UserData& user = App::UserData();
    user.UnbreakableVehicle().SetAndSave(on);
    // An unbreakable vehicle and spawnable vehicles exclude each other, though both may be off.
    // The other switch is moved silently, so its flag and its stored value are cleared here by
    // hand; OnSpawnVehicleSetting does the same in the other direction.
    if (on) {
        SetSwitch(SpawnVehicleSettingToggle.Get(), false);
        GameData::isSpawnableVehicle = false;
        user.SpawnableVehicle().SetAndSave(false);
    }
}

void CheatModeController::OnSlotMachine(bool on) {
    GameData::isUltimateSkill = on;
    App::UserData().UltimateSkills().SetAndSave(on);
}

void CheatModeController::OnCharacterControl(bool on) {
    GameData::isCharacterControl = on;
    App::UserData().ControlCharacter().SetAndSave(on);
}

void CheatModeController::OnSpawnDollSetting(bool on) {
    GameData::isSpawnableDoll = on;
    App::UserData().SpawnableDoll().SetAndSave(on);
    if (on) LogEvent("Active_CharacterControllable");
}

void CheatModeController::OnSpawnVehicleSetting(bool on) {
    GameData::isSpawnableVehicle = on;
    UserData& user = App::UserData();
    user.SpawnableVehicle().SetAndSave(on);
    if (on) {
        SetSwitch(ImmortalVehicleToggle.Get(), false);
        GameData::isImmortalVehicle = false;
        user.UnbreakableVehicle().SetAndSave(false);
    }
}

void CheatModeController::OnSpawnPropSetting(bool on) {
    GameData::isSpawnableProp = on;
    App::UserData().SpawnableProp().SetAndSave(on);
}

void CheatModeController::OnControlCharacter(bool on) {
    // Unlike the settings above, the drag switch is not stored: it belongs to the current run
    // only.
    GameData::isCharacterControllable = on;
    SetActive(CharacterControlToggleOnSelect, on);
}

void CheatModeController::SetDefaultCheatMode() {
    // SetIsOn runs the handlers, so the three settings are stored as well, and switching on the
    // unbreakable vehicle also switches vehicle spawning off. The remaining switches keep their
    // state.
    for (Toggle* t : {SlotMachineToggle.Get(), CrazyTrapToggle.Get(), ImmortalVehicleToggle.Get()}) {
        if (t) t->SetIsOn(true);
    }
}

void CheatModeController::CloseClick() {
    SetActive(CheatModePanel, false);
    LogEvent("Play_cheat_mode");
}

void CheatModeController::BackClick() {
    // Nothing is undone here, since OnDestroy does that whichever way the scene is left.
    Loading::Load("Menu");
}

// ------------------------------------------------------------------ the run's controls

void CheatModeController::ShowRunControls() {
    // The flags are read once, at this call; a later change of a setting does not bring a control
    // in or take it away. The toggle group is shown if at least one of the three kinds can be
    // spawned, and then each kind switches on its own toggle.
    if (GameData::isUltimateSkill) ShowSlotMachineButton();
    if (GameData::isCharacterControl) ShowCharacterControlButton();
    if (GameData::isSpawnableDoll || GameData::isSpawnableVehicle || GameData::isSpawnableProp) ShowToggleGroup();
    if (GameData::isSpawnableDoll) ShowSpawnDollButton();
    if (GameData::isSpawnableVehicle) ShowSpawnVehicleButton();
    if (GameData::isSpawnableProp) ShowSpawnPropButton();
}

void CheatModeController::ShowSlotMachineButton() {
    StartSequence(SlideIn());
}

Sequence CheatModeController::SlideIn() {
    // The loop runs over its own copy of the list, because the sequence is suspended between
    // buttons and the member could change meanwhile. The wait puts the starts 0.05 s apart, so the
    // fourth button begins 0.15 s after the first. SlideOut works the same way.
    for (const Ref<Button>& button : std::vector<Ref<Button>>(SlotMachineButtons)) {
        if (Button* b = button.Get()) App::TweenFromLeft(b->GetTransform(), true);
        co_await WaitSeconds(0.05);
    }
}

void CheatModeController::HideSlotMachineButton() {
    StartSequence(SlideOut());
}

Sequence CheatModeController::SlideOut() {
    for (const Ref<Button>& button : std::vector<Ref<Button>>(SlotMachineButtons)) {
        if (Button* b = button.Get()) App::TweenToLeft(b->GetTransform());
        co_await WaitSeconds(0.05);
    }
}

void CheatModeController::ShowCharacterControlButton() {
    Toggle* control = ControlCharacterButton.Get();
    if (!control) return;
    // With the impact buttons off, the drag switch moves to the place of the first of them, so
    // that no gap is left.
    if (!GameData::isUltimateSkill && !SlotMachineButtons.empty() && SlotMachineButtons[0]) {
        control->GetTransform()->SetPosition(SlotMachineButtons[0]->GetTransform()->Position());
    }
    App::TweenFromLeft(control->GetTransform(), true);
}

void CheatModeController::ShowToggleGroup() {
    Transform* group = toggleGroup.Get();
    if (!group) return;
    // Each coordinate closes a different gap. Without impact buttons the group takes the x of the
    // first of them, and without the drag switch it takes that switch's y. With both controls
    // present it keeps its own x and y.
    Vector3 at = group->Position();
    if (!GameData::isUltimateSkill && !SlotMachineButtons.empty() && SlotMachineButtons[0]) {
        at.x = SlotMachineButtons[0]->GetTransform()->Position().x;
    }
    if (!GameData::isCharacterControl && ControlCharacterButton) {
        at.y = ControlCharacterButton->GetTransform()->Position().y;
    }
    at.z = 0;
    group->SetPosition(at);
    App::TweenFromLeft(group, true);
}

void CheatModeController::ShowSpawnDollButton() {
    if (Toggle* t = SpawnDollToggle.Get()) t->GetGameObject()->SetActive(true);
}
void CheatModeController::ShowSpawnVehicleButton() {
    if (Toggle* t = SpawnVehicleToggle.Get()) t->GetGameObject()->SetActive(true);
}
void CheatModeController::ShowSpawnPropButton() {
    if (Toggle* t = SpawnTrapToggle.Get()) t->GetGameObject()->SetActive(true);
}
void CheatModeController::HideSpawnDollButton() {
    if (Toggle* t = SpawnDollToggle.Get()) App::TweenToRight(t->GetTransform());
}
void CheatModeController::HideSpawnVehicleButton() {
    if (Toggle* t = SpawnVehicleToggle.Get()) App::TweenToRight(t->GetTransform());
}
void CheatModeController::HideSpawnPropButton() {
    if (Toggle* t = SpawnTrapToggle.Get()) App::TweenToRight(t->GetTransform());
}

void CheatModeController::HideCharacterControlButton() {
    // The button stays on screen; only dragging ends. The switch is moved silently, so the flag
    // and the indicator that OnControlCharacter would handle are set here.
    GameData::isCharacterControllable = false;
    SetSwitch(ControlCharacterButton.Get(), false);
    SetActive(CharacterControlToggleOnSelect, false);
}

// ------------------------------------------------------------------ impacts and cool-downs

void CheatModeController::ImpactClick(int index) {
    Game* game = Game::Instanse();
    // A click that cannot set off an impact returns before the cool-down, so the button is not
    // blocked for nothing.
    if (!game || index < 0 || index >= kImpactButtons) return;
    // The table translates button places into impact numbers: the third button, index 2, sets off
    // impact 0.
    game->addImpact(kButtonImpacts[static_cast<size_t>(index)]);
    SetCoolDown(index);
}

void CheatModeController::SetCoolDown(int index) {
    if (index < 0 || static_cast<size_t>(index) >= SlotMachineButtons.size()) return;
    const size_t i = static_cast<size_t>(index);
    // Covers a call before Start and a list of buttons that has grown since. Resizing keeps the
    // cool-downs that are already running.
    if (coolDownTimers.size() < SlotMachineButtons.size()) {
        coolDownTimers.resize(SlotMachineButtons.size(), 0.0f);
        coolingDown.resize(SlotMachineButtons.size(), false);
    }
    // The button stays locked until UpdateCoolDowns sees its timer run out. Calling again during a
    // cool-down starts the full time anew.
    if (Button* b = SlotMachineButtons[i].Get()) b->SetInteractable(false);
    coolDownTimers[i] = CoolDownTime;
    coolingDown[i] = true;
}

void CheatModeController::UpdateCoolDowns() {
    for (size_t i = 0; i < coolingDown.size(); ++i) {
        if (!coolingDown[i]) continue;
        coolDownTimers[i] -= Time::DeltaTime();
        // There may be fewer images than buttons; a button without one still cools down, just
        // without a display.
        Image* fill = i < CoolDownImage.size() ? CoolDownImage[i].Get() : nullptr;
        // The fill shows the share of time left: with a cool-down of 2 s, 0.5 s after the click it
        // is 1.5 / 2 = 0.75. A cool-down of 0 is not divided by and ends on the next update.
        if (fill) fill->fillAmount = CoolDownTime > 0 ? coolDownTimers[i] / CoolDownTime : 0.0f;
        if (coolDownTimers[i] <= 0) {
            coolingDown[i] = false;
            // The last step can take the timer below zero, so the fill is set to exactly 0.
            if (fill) fill->fillAmount = 0;
            if (Button* b = SlotMachineButtons[i].Get()) b->SetInteractable(true);
        }
    }
}

// ------------------------------------------------------------------ tap to spawn

void CheatModeController::Update() {
    UpdateCoolDowns();
    TapToSpawn();
}

void CheatModeController::TapToSpawn() {
    if (!Input::GetMouseButtonDown(0)) return;
    // A tap on the interface is the interface's: it never also drops something behind it.
    if (UiSystem* ui = UiSystem::Find(); ui && ui->Events().IsPointerOverGameObject()) return;
    const Vector2 pointer = Input::MousePosition();
    SpawnAt({pointer.x, pointer.y, 0});
}

GameObject* CheatModeController::SpawnAt(const Vector3& screenPoint) {
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    Vector3 origin, direction;
    camera->ScreenPointToRay(screenPoint, origin, direction);
    // Anything with a collider under the pointer blocks the drop, including objects dropped
    // earlier.
    if (Physics::Raycast(origin, direction)) return nullptr;
    // The distance along z from the camera to the controller puts the drop in the controller's own
    // plane: a camera at z -10 and a controller at 0 give a depth of 10.
    const float depth = std::abs(camera->GetTransform()->Position().z - GetTransform()->Position().z);
    const Vector3 at = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});

    const Toggle* doll = SpawnDollToggle.Get();
    const Toggle* vehicle = SpawnVehicleToggle.Get();
    const Toggle* trap = SpawnTrapToggle.Get();
    // The kinds are tried in the order doll, vehicle, trap, and one tap drops at most one object.
    // A kind that has reached its limit is passed over, so with the doll and vehicle switches both
    // on, taps drop vehicles once the dolls are used up.
    if (doll && doll->IsOn() && dollSpawned < maxDollSpawn) {
        GameObject* made = Spawn("dollsNew/", Spawnable(App::DollNames()), "SpawnDoll", 0,
                                 "Failed to load doll prefab!", at);
        // A failed spawn ends the tap without counting against the limit and without trying the
        // next kind.
        if (!made) return nullptr;
        // A dropped doll is set going at once, as the push that starts the run is not meant for
        // it.
        if (Doll* d = made->GetComponent<Doll>()) d->StartSimulate(0);
        ShowCount(dollSpawnedAmountTxt, dollSpawnedAmountTxtVer2, ++dollSpawned, maxDollSpawn);
        return made;
    }
    if (vehicle && vehicle->IsOn() && vehicleSpawned < maxVehicleSpawn) {
        GameObject* made = Spawn("vehiclesProp/", Spawnable(App::VehicleNames()), "SpawnVehicle", -90,
                                 "Failed to load vehicle prefab!", at);
        if (!made) return nullptr;
        ShowCount(vehicleSpawnedAmountTxt, vehicleSpawnedAmountTxtVer2, ++vehicleSpawned, maxVehicleSpawn);
        return made;
    }
    if (trap && trap->IsOn() && trapSpawned < maxTrapSpawn) {
        std::vector<std::string> props = Spawnable(App::PropNames());
        for (std::string& name : props) {
            // Only the local list is changed. The ramps are replaced rather than removed, so each
            // one listed adds another chance of drawing the turret.
            if (name == "Big Ramp" || name == "Medium Ramp" || name == "Small Ramp") name = "Missle Turret";
        }
        GameObject* made = Spawn("propsNew1/", props, "SpawnProp", 0, "Failed to load prop prefab!", at);
        if (!made) return nullptr;
        ShowCount(propSpawnedAmountTxt, propSpawnedAmountTxtVer2, ++trapSpawned, maxTrapSpawn);
        return made;
    }
    return nullptr;
}

GameObject* CheatModeController::Spawn(const std::string& folder, const std::vector<std::string>& names,
                                       const char* objectName, float angleZ, const char* failure,
                                       const Vector3& at) {
    const Template* t = nullptr;
    if (!names.empty())
        t = Resources::Load(folder +
                            names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))]);
    if (!t) {
        Log::Error(failure);
        return nullptr;
    }
    // Built where it is dropped, so that nothing of it (a body part's guard against passing
    // through walls, say) starts out from where the template stands.
    Json tree = t->Tree();
    tree["name"] = t->Name() + "(Clone)";
    tree["position"] = Json::array({at.x, at.y, at.z});
    tree["rotation"] = Json::array({0, 0, angleZ});
    GameObject* made = ObjectTree::Build(tree, nullptr, t->Path());
    if (!made) {
        Log::Error(failure);
        return nullptr;
    }
    // The object is built without a parent, which makes it a root; the Corrected listener relies
    // on that when it compares the root's name.
    made->SetName(objectName);
    Log::Message("Spawned " + folder + t->Name() + " at (" + FormatFloatG7(at.x) + ", " +
                 FormatFloatG7(at.y) + ")");
    return made;
}

void CheatModeController::ShowCount(const Ref<Text>& count, const Ref<Text>& left, int spawned, int limit) {
    // For 3 of 10 the two labels read "3/10" and "x7".
    SetText(count, std::to_string(spawned) + "/" + std::to_string(limit));
    SetText(left, "x" + std::to_string(limit - spawned));
}

// ------------------------------------------------------------------ leaving

void CheatModeController::OnDestroy() {
    Detach();
    // The world's own gravity again: the sandbox's never reaches a normal run.
    Physics::SetGravity(_worldGravity);
    GameData::isX2Speed = false;
    // The flags are cleared directly and not through the switches, whose handlers would also store
    // false. The player's settings thus survive for the next sandbox run, where Start reads them
    // again.
    GameData::isCrazyTrap = false;
    GameData::isImmortalVehicle = false;
    GameData::isCharacterControllable = false;
    GameData::isCharacterControl = false;
    GameData::isUltimateSkill = false;
    GameData::isSpawnableDoll = false;
    GameData::isSpawnableVehicle = false;
    GameData::isSpawnableProp = false;
    App::UserData().SlowMo().SetAndSave(normalModeSlowmo);
    // If another controller has already registered itself in its Awake, its entry is left in
    // place.
    if (s_instance.Get() == this) s_instance = nullptr;
}

}  // namespace zorvane
