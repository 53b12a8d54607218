// The sandbox's panel and run controls and the slot machine's board as the game scene builds
// them, pressed with the simulated pointer.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/picking/ColliderPointer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "game/data/UserData.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/run/CheatModeController.h"
#include "game/run/Game.h"
#include "game/run/SlotMachineController.h"
#include "game/run/TouchMoving.h"
#include "game/scenes/ImpactsUi.h"
#include "game/ui/CustomCanvasScalerMatch.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {
namespace {

// Two fixtures divide the work. The first builds the sandbox controls and the slot machine
// straight onto a bare canvas with a camera, loads no scene, and checks each press against
// toggles, labels and the GameData flags. The second loads the whole Game scene and starts a run,
// because dragging needs a simulated doll under the interface. Input takes effect only as frames
// are run, so each step is an action, some frames, then the expectations.
class ImpactsUiTest : public SceneTest {
  protected:
    ImpactsUiTest() {
        App::Init();
        // The mode is a global that is set before the controls are built, so they come up in
        // sandbox mode.
        GameData::mode = GameMode::CheatMode;
        zv::GameObject* eye = zv::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        eye->AddComponent<zv::Camera>();
        zv::Canvas* canvas = zv::UiFactory::CreateCanvas("GameCanvas");
        canvas->GetGameObject()->AddComponent<CustomCanvasScalerMatch>();
        sandbox = BuildSandbox(canvas->GetTransform());
        slot = BuildSlotMachine(canvas->GetTransform());
        // Gives the new components their first frames before a test reads rectangles or presses
        // anything.
        Frames(2);
    }
    void ClickToggle(zv::Toggle* t) { Click(t->GetGameObject()); }
    // A press on a slider's track at a share of its width.
    void ClickSlider(zv::Slider* s, float share) {
        auto* rect = s->GetComponent<zv::RectTransform>();
        const zv::Rect r = rect->WorldRect();
        // Shares are squeezed into the middle 90 % of the track to keep the press off its very
        // edges: 0 lands at 5 % of the width, 1 at 95 % and 0.45 at 45.5 %.
        ClickAt({r.x + r.width * (0.05f + 0.9f * share), r.y + r.height * 0.5f});
    }

    CheatModeController* sandbox = nullptr;
    SlotMachineUi slot;
};

TEST_F(ImpactsUiTest, EverySettingOfThePanelAnswersThePointer) {
    Shot("sandbox_panel");
    ASSERT_TRUE(sandbox->CheatModePanel->ActiveInHierarchy());
    EXPECT_EQ(sandbox->GameSpeedTxt->GetText(), "1x");
    EXPECT_EQ(sandbox->GravityForceTxt->GetText(), "0");
    // The stored defaults came in: all on but the unbreakable vehicle.
    struct Case {
        zv::Toggle* toggle;
        // Points at the live flag, so each check after a click reads the current value and not a
        // copy.
        bool* flag;
    };
    const Case cases[] = {{sandbox->CrazyTrapToggle.Get(), &GameData::isCrazyTrap},
                          {sandbox->SlotMachineToggle.Get(), &GameData::isUltimateSkill},
                          {sandbox->CharacterControlToggle.Get(), &GameData::isCharacterControl},
                          {sandbox->SpawnDollSettingToggle.Get(), &GameData::isSpawnableDoll},
                          {sandbox->SpawnVehicleSettingToggle.Get(), &GameData::isSpawnableVehicle},
                          {sandbox->SpawnPropSettingToggle.Get(), &GameData::isSpawnableProp}};
    // The second click restores the flag, so every row, and the unbreakable vehicle check after
    // the loop, starts with the other settings on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle->GetGameObject()->Name());
        EXPECT_TRUE(*c.flag);
        ClickToggle(c.toggle);
        EXPECT_FALSE(c.toggle->IsOn());
        EXPECT_FALSE(*c.flag);
        ClickToggle(c.toggle);
        EXPECT_TRUE(*c.flag);
    }
    // Turning the unbreakable vehicle on also turns the vehicle spawn setting off, which the loop
    // had left on.
    ClickToggle(sandbox->ImmortalVehicleToggle.Get());
    EXPECT_TRUE(GameData::isImmortalVehicle);
    EXPECT_FALSE(sandbox->SpawnVehicleSettingToggle->IsOn());

    ClickSlider(sandbox->GameSpeedSlider.Get(), 0);
    EXPECT_EQ(sandbox->GameSpeedTxt->GetText(), "0.5x");
    ClickSlider(sandbox->GameSpeedSlider.Get(), 1);
    EXPECT_EQ(sandbox->GameSpeedTxt->GetText(), "2x");
    // Label and speed are checked apart because they differ: at the right end the text reads 2x
    // while the speed returned is 1.5.
    EXPECT_EQ(sandbox->GetGameSpeed(), 1.5f);
    ClickSlider(sandbox->GravityForceSlider.Get(), 1);
    EXPECT_EQ(sandbox->GravityForceTxt->GetText(), "10");
    // Lands at 45.5 % of the track, yet the slider is expected to read exactly 0.5, the value
    // whose label is 0.
    ClickSlider(sandbox->GravityForceSlider.Get(), 0.45f);
    EXPECT_EQ(sandbox->GravityForceTxt->GetText(), "0") << "a press near the middle stops at the middle";
    EXPECT_EQ(sandbox->GravityForceSlider->Value(), 0.5f);
    Shot("sandbox_panel_changed");

    Click(sandbox->CloseButton->GetGameObject());
    EXPECT_FALSE(sandbox->CheatModePanel->ActiveSelf());
}

TEST_F(ImpactsUiTest, TheRunsControlsComeInAndTheirSwitchesExcludeEachOther) {
    // The panel starts open, so it is closed before the run's controls are used.
    Click(sandbox->CloseButton->GetGameObject());
    sandbox->ShowSlotMachineButton();
    sandbox->ShowCharacterControlButton();
    sandbox->ShowToggleGroup();
    sandbox->ShowSpawnDollButton();
    sandbox->ShowSpawnVehicleButton();
    sandbox->ShowSpawnPropButton();
    // Lets the controls finish coming in, so that the clicks below find them at their final
    // places.
    Frames(80);
    Shot("sandbox_run_controls");
    for (const auto& b : sandbox->SlotMachineButtons) EXPECT_TRUE(b->GetGameObject()->ActiveInHierarchy());
    ClickToggle(sandbox->SpawnDollToggle.Get());
    EXPECT_TRUE(sandbox->SpawnDollToggle->IsOn());
    EXPECT_TRUE(sandbox->SpawnDollToggleOnSelect->ActiveSelf());
    ClickToggle(sandbox->SpawnTrapToggle.Get());
    EXPECT_TRUE(sandbox->SpawnTrapToggle->IsOn());
    EXPECT_FALSE(sandbox->SpawnDollToggle->IsOn()) << "one kind at a time";
    EXPECT_FALSE(sandbox->SpawnDollToggleOnSelect->ActiveSelf());
    // Pressing the switch that is already on must clear it, so the group has to allow no
    // selection.
    ClickToggle(sandbox->SpawnTrapToggle.Get());
    EXPECT_FALSE(sandbox->SpawnTrapToggle->IsOn()) << "and none at all";
    ClickToggle(sandbox->ControlCharacterButton.Get());
    EXPECT_TRUE(GameData::isCharacterControllable);
    EXPECT_TRUE(sandbox->CharacterControlToggleOnSelect->ActiveSelf());
}

TEST_F(ImpactsUiTest, TheBoardShowsItsOfferAndItsResult) {
    // Fixes the outcome before the machine is turned on, so the spin ends in the jackpot the last
    // check expects and not in a random result.
    SlotMachineController::ForcedOutcome = 1;
    App::UserData().Sound().Set(false);
    slot.machine->turnOnSlotMachine();
    Frames(20);
    Shot("slot_machine_offer");
    EXPECT_TRUE(slot.watchAd->GetGameObject()->ActiveInHierarchy());
    slot.machine->StartSpinning();
    Frames(60);
    Shot("slot_machine_spinning");
    RunUntil([this] { return slot.machine->_advertiseText->GetGameObject()->ActiveSelf(); }, 600);
    Frames(2);
    Shot("slot_machine_jackpot");
    EXPECT_TRUE(slot.machine->_CoinRainFX->ActiveSelf());
    // The forced outcome is static and outlives this fixture, so it is cleared to keep later spins
    // from inheriting it.
    SlotMachineController::ForcedOutcome.reset();
}

}  // namespace
}  // namespace zorvane::test

namespace zorvane::test {
namespace {

class SandboxSceneTest : public SceneTest {};

TEST_F(SandboxSceneTest, ThePointerOnTheDollsBackDragsItInTheRun) {
    App::Init();
    GameData::mode = GameMode::CheatMode;
    engine->LoadSceneNow("Game");
    Frames(5);
    Game* game = Game::Instanse();
    CheatModeController* sandbox = CheatModeController::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(sandbox, nullptr);
    Click(sandbox->CloseButton->GetGameObject());
    game->StartSimulation(0.5f);
    Frames(60);
    Doll* doll = game->Doll();
    // The doll's slow motion eases on real time, which a busy machine stretches: off, so that
    // the pull below runs at the same game speed every time.
    doll->IsUseSlowMo = false;
    // The 60 frames already run may have left time slowed. Restoring the scale comes after the
    // switch-off, so the easing cannot change it again.
    zv::Time::SetTimeScale(1.0f);
    zv::Transform* back = doll->GetPart(Doll::Spine2)->GetTransform();
    auto* drag = back->GetGameObject()->GetComponent<TouchMoving>();

    // Without the run's drag switch a press does nothing.
    auto press = [&] {
        // The screen point is worked out at each press because the doll moves between them. The
        // pointer gets a frame to arrive before the button goes down, and the button stays down:
        // the caller releases it.
        const zv::Vector3 at = zv::Camera::Main()->WorldToScreenPoint(back->Position());
        zv::Input::QueueMousePosition({at.x, at.y});
        Frames(1);
        zv::Input::QueueMouseButton(0, true);
        Frames(1);
        return at;
    };
    press();
    EXPECT_FALSE(drag->isDragging);
    // Without this release the next press would not be a new one.
    zv::Input::QueueMouseButton(0, false);
    Frames(1);

    sandbox->ControlCharacterButton->SetIsOn(true);
    // With doll spawning on, a press could also drop a doll, which gives the zero count checked
    // below its meaning.
    sandbox->SpawnDollToggle->SetIsOn(true);
    Frames(2);
    const zv::Vector3 at = press();
    ASSERT_TRUE(drag->isDragging) << "the press reached the doll's back through the interface";
    const float x0 = back->Position().x;
    for (int i = 1; i <= 20; ++i) {
        // Moves 10 pixels a frame, 200 in all, measured from the press point and not from the
        // moving doll, so the path does not depend on how the doll follows.
        zv::Input::QueueMousePosition({at.x + 10.0f * i, at.y});
        Frames(1);
    }
    EXPECT_GT(back->Position().x - x0, 3.0f) << "pulled along with the pointer";
    EXPECT_EQ(sandbox->dollSpawned, 0) << "a press on the doll drops nothing";
    zv::Input::QueueMouseButton(0, false);
    Frames(1);
    EXPECT_FALSE(drag->isDragging);
}

}  // namespace
}  // namespace zorvane::test
