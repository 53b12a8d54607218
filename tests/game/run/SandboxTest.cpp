// The sandbox: its settings and the flags they feed, the impact buttons and their
// cool-downs, the run's controls, tap to spawn, and what leaving it gives back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/physics/Bomb.h"
#include "game/physics/Doll.h"
#include "game/physics/DontGoThroughThings.h"
#include "game/physics/TrapRun.h"
#include "game/run/CheatModeController.h"
#include "game/run/Game.h"
#include "tests/game/run/SandboxScene.h"

namespace zorvane::test {
namespace {

using zv::Vector3;

class SandboxTest : public SandboxScene {
  protected:
    // The controller started in the sandbox mode.
    void Enter() {
        // Whatever the controller should find at its start, such as the mode or a stored setting,
        // must be written before this call, because the single step below already starts it.
        MakeSandbox();
        Steps(1);
    }
    static UserData& User() { return App::UserData(); }
};

// The controls are made off, so applying a stored true is a change, and that change is what raises
// the flag. The unbreakable vehicle is the one setting here that is off by default, which fits the
// rule that it and the spawnable vehicle exclude each other.
TEST_F(SandboxTest, StoredDefaultsReachTheSwitchesThroughControlsThatStartOff) {
    Enter();
    EXPECT_TRUE(sandbox->CrazyTrapToggle->IsOn());
    EXPECT_TRUE(sandbox->SlotMachineToggle->IsOn());
    EXPECT_FALSE(sandbox->ImmortalVehicleToggle->IsOn());
    EXPECT_TRUE(sandbox->CharacterControlToggle->IsOn());
    EXPECT_TRUE(sandbox->SpawnDollSettingToggle->IsOn());
    EXPECT_TRUE(sandbox->SpawnVehicleSettingToggle->IsOn());
    EXPECT_TRUE(sandbox->SpawnPropSettingToggle->IsOn());
    EXPECT_TRUE(GameData::isCrazyTrap);
    EXPECT_TRUE(GameData::isUltimateSkill);
    EXPECT_FALSE(GameData::isImmortalVehicle);
    EXPECT_TRUE(GameData::isCharacterControl);
    EXPECT_TRUE(GameData::isSpawnableDoll && GameData::isSpawnableVehicle && GameData::isSpawnableProp);
    EXPECT_FALSE(GameData::isCharacterControllable) << "dragging waits for its own switch in the run";
    EXPECT_EQ(sandbox->GravityForceSlider->Value(), 0.5f);
    // The label counts from the middle of the range: -15 shows as "0", and the ends at -25 and -5
    // show as "-10" and "10".
    EXPECT_EQ(sandbox->GravityForceTxt->GetText(), "0");
    EXPECT_EQ(zv::Physics::Gravity(), (Vector3{0, -15, 0}));
    EXPECT_EQ(sandbox->GameSpeedTxt->GetText(), "1x");
    EXPECT_EQ(sandbox->GetGameSpeed(), 1.0f);
    EXPECT_EQ(sandbox->dollSpawnedAmountTxt->GetText(), "0/3");
    EXPECT_EQ(sandbox->dollSpawnedAmountTxtVer2->GetText(), "x3");
    EXPECT_FALSE(sandbox->SpawnDollToggle->IsOn()) << "the run's spawn switches start off";
}

TEST_F(SandboxTest, StoredSettingsAreLeftAloneOutsideTheSandbox) {
    GameData::mode = GameMode::Normal;
    // A stored true makes the test tell: had the settings been applied in this mode, the toggle
    // and the flag would both be on.
    User().CrazyTrap().Set(true);
    Enter();
    EXPECT_FALSE(sandbox->CrazyTrapToggle->IsOn());
    EXPECT_FALSE(GameData::isCrazyTrap);
}

// Turning one switch on has to turn the other off in three places: the control, the flag and the
// stored value. The second half goes the opposite way from the state the first half left, so both
// directions are covered.
TEST_F(SandboxTest, TheUnbreakableAndTheSpawnableVehicleExcludeEachOther) {
    Enter();
    sandbox->ImmortalVehicleToggle->SetIsOn(true);
    EXPECT_TRUE(GameData::isImmortalVehicle);
    EXPECT_TRUE(User().UnbreakableVehicle().Value());
    EXPECT_FALSE(sandbox->SpawnVehicleSettingToggle->IsOn());
    EXPECT_FALSE(GameData::isSpawnableVehicle);
    EXPECT_FALSE(User().SpawnableVehicle().Value());

    sandbox->SpawnVehicleSettingToggle->SetIsOn(true);
    EXPECT_TRUE(GameData::isSpawnableVehicle);
    EXPECT_TRUE(User().SpawnableVehicle().Value());
    EXPECT_FALSE(sandbox->ImmortalVehicleToggle->IsOn());
    EXPECT_FALSE(GameData::isImmortalVehicle);
    EXPECT_FALSE(User().UnbreakableVehicle().Value());
}

TEST_F(SandboxTest, AnUnbreakableVehicleStoredOnClearsTheStoredSpawnableOneAtEntry) {
    // Only this value is written. The spawnable vehicle is on by default, so the controller starts
    // with both on and has to settle the conflict itself.
    User().UnbreakableVehicle().Set(true);
    Enter();
    EXPECT_TRUE(GameData::isImmortalVehicle);
    EXPECT_FALSE(GameData::isSpawnableVehicle) << "read after the unbreakable vehicle cleared it";
    EXPECT_FALSE(User().SpawnableVehicle().Value());
}

TEST_F(SandboxTest, SettingsAreStoredAsTheyChange) {
    Enter();
    struct Case {
        zv::Toggle* toggle;
        bool* flag;
        PlayerPrefBool* stored;
    };
    // The two vehicle switches are left out because each also changes the other; they have a test
    // of their own. The list is built after Enter, since the toggles do not exist before it.
    const std::vector<Case> cases = {
        {sandbox->CrazyTrapToggle.Get(), &GameData::isCrazyTrap, &User().CrazyTrap()},
        {sandbox->SlotMachineToggle.Get(), &GameData::isUltimateSkill, &User().UltimateSkills()},
        {sandbox->CharacterControlToggle.Get(), &GameData::isCharacterControl, &User().ControlCharacter()},
        {sandbox->SpawnDollSettingToggle.Get(), &GameData::isSpawnableDoll, &User().SpawnableDoll()},
        {sandbox->SpawnPropSettingToggle.Get(), &GameData::isSpawnableProp, &User().SpawnableProp()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle->GetGameObject()->Name());
        // All five are on after entry, so switching off comes first: it is a real change, and the
        // switch back on is then one too.
        c.toggle->SetIsOn(false);
        EXPECT_FALSE(*c.flag);
        EXPECT_FALSE(c.stored->Value());
        c.toggle->SetIsOn(true);
        EXPECT_TRUE(*c.flag);
        EXPECT_TRUE(c.stored->Value());
    }
}

TEST_F(SandboxTest, GravityTakesOnlyTheThreeChoices) {
    Enter();
    struct Case {
        float slider;
        const char* label;
        float gravity;
    };
    // The slider stands at 0.5 after entry, so the middle choice comes last, when setting it is a
    // change again.
    for (const Case c : {Case{0, "-10", -25}, Case{1, "10", -5}, Case{0.5f, "0", -15}}) {
        sandbox->GravityForceSlider->SetValue(c.slider);
        EXPECT_EQ(sandbox->GravityForceTxt->GetText(), c.label);
        EXPECT_EQ(zv::Physics::Gravity(), (Vector3{0, c.gravity, 0}));
        EXPECT_EQ(User().GravityForce().Value(), c.slider);
    }
    // A value between the choices falls back to the middle in the label, the gravity and the
    // store. The stored value is the corrected 0.5 and not the 0.3 that was set, so a later entry
    // starts from a valid choice.
    sandbox->GravityForceSlider->SetValue(0.3f);  // -19: none of the three
    EXPECT_EQ(sandbox->GravityForceTxt->GetText(), "0");
    EXPECT_EQ(zv::Physics::Gravity(), (Vector3{0, -15, 0}));
    EXPECT_EQ(User().GravityForce().Value(), 0.5f);
}

TEST_F(SandboxTest, TheSpeedLabelsRunTheGameAtThreeQuartersAndOneAndAHalf) {
    // Stored before entry, so that the controller meets it as the player's own setting, to be
    // given back at "1x".
    User().SlowMo().Set(true);
    Enter();
    struct Case {
        float slider;
        const char* label;
        float timeScale;
        bool slowMo;
    };
    // "0.5x" and "2x" turn slow motion off; "1x" gives the player's own setting back.
    for (const Case c :
         {Case{0, "0.5x", 0.75f, false}, Case{0.5f, "1x", 1, true}, Case{1, "2x", 1.5f, false}}) {
        // The labels are not the real factors: "0.5x" runs at 0.75 and "2x" at 1.5. The middle
        // case comes between the two others, so it shows slow motion returning after it was turned
        // off, and the last case shows it going off once more.
        sandbox->GameSpeedSlider->SetValue(c.slider);
        EXPECT_EQ(sandbox->GameSpeedTxt->GetText(), c.label);
        EXPECT_EQ(sandbox->GetGameSpeed(), c.timeScale);
        EXPECT_EQ(User().SlowMo().Value(), c.slowMo) << c.label;
        EXPECT_EQ(User().GameSpeed().Value(), c.slider);
    }
}

TEST_F(SandboxTest, LeavingGivesBackSlowMotionAndGravityAndClearsTheFlags) {
    User().SlowMo().Set(true);
    // Taken before Enter, because starting the sandbox already replaces the world's gravity with
    // its own.
    const Vector3 world = zv::Physics::Gravity();
    Enter();
    // Full speed turns slow motion off and the lowest gravity is -25, so that both have something
    // to be restored from.
    sandbox->GameSpeedSlider->SetValue(1);
    sandbox->GravityForceSlider->SetValue(0);
    sandbox->ControlCharacterButton->SetIsOn(true);
    // Raised by hand, as nothing else in this test turns it on; leaving has to clear it along with
    // the flags that the controls feed.
    GameData::isX2Speed = true;
    ASSERT_FALSE(User().SlowMo().Value());
    zv::Object::Destroy(sandbox->GetGameObject());
    // Destroy does not act at once, so a step passes before the results of leaving are checked.
    Steps(1);
    EXPECT_TRUE(User().SlowMo().Value());
    EXPECT_EQ(zv::Physics::Gravity(), world) << "the sandbox's gravity stays in the sandbox";
    // The list copies the flags when the loop begins, after the controller has gone.
    for (bool flag :
         {GameData::isX2Speed, GameData::isCrazyTrap, GameData::isImmortalVehicle,
          GameData::isCharacterControllable, GameData::isCharacterControl, GameData::isUltimateSkill,
          GameData::isSpawnableDoll, GameData::isSpawnableVehicle, GameData::isSpawnableProp})
        EXPECT_FALSE(flag);
}

TEST_F(SandboxTest, CrazyTrapsStrengthenATrapWhileOnAndGiveBackItsValuesWhenOff) {
    Enter();
    // Off before the bomb is built, so that the bomb first shows its own values.
    sandbox->CrazyTrapToggle->SetIsOn(false);
    Bomb* bomb = BuildWith<Bomb>({{"name", "Bomb"},
                                  {"position", {30, 30, 0}},
                                  {"components",
                                   {{{"type", "Rigidbody"}, {"isKinematic", true}},
                                    {{"type", "SphereCollider"}, {"radius", 0.3}},
                                    {{"type", "Bomb"}, {"_blowForce", 100}, {"_blowRadius", 15}}}}});
    ASSERT_NE(bomb, nullptr);
    // A trap takes up the switch during a step and not at the moment it changes, so a step follows
    // each change here.
    Steps(1);
    EXPECT_EQ(bomb->BlowForce(), 100.0f);
    sandbox->CrazyTrapToggle->SetIsOn(true);
    Steps(1);
    // While the switch is on, the force doubles from 100 to 200 and the radius grows by half, from
    // 15 to 22.5. Switching off must return exactly 100 and 15, so repeated switching cannot build
    // up.
    EXPECT_EQ(bomb->BlowForce(), 200.0f);
    EXPECT_EQ(bomb->BlowRadius(), 22.5f);
    sandbox->CrazyTrapToggle->SetIsOn(false);
    Steps(1);
    EXPECT_EQ(bomb->BlowForce(), 100.0f);
    EXPECT_EQ(bomb->BlowRadius(), 15.0f);
}

// For each button the test follows one whole cool-down of 2 s: struck and locked, half way, then
// free again. The delayed calls run on the game controller, so that is where they are looked up
// and cancelled.
TEST_F(SandboxTest, EachImpactButtonStrikesAndCoolsDownOnGameTime) {
    Doll* doll = StillDoll();
    doll->StartSimulate(0);
    Enter();
    struct Case {
        int button;
        const char* started;  // the delayed call each impact leaves running
    };
    for (const Case c : {Case{0, "SpawnRocketRain"}, Case{1, "SpawnBombRain"}, Case{2, "SpawnSubThunder1"},
                         Case{3, "BlackHole"}}) {
        SCOPED_TRACE(c.button);
        zv::Button* button = sandbox->SlotMachineButtons[static_cast<size_t>(c.button)].Get();
        button->onClick();
        EXPECT_TRUE(game->IsInvoking(c.started));
        EXPECT_FALSE(button->Interactable());
        EXPECT_TRUE(sandbox->coolingDown[static_cast<size_t>(c.button)]);
        Steps(50);  // 1 s of the 2 s
        // The fill runs down from 1 to 0, so half the time leaves about 0.5.
        EXPECT_NEAR(sandbox->CoolDownImage[static_cast<size_t>(c.button)]->fillAmount, 0.5f, 0.02f);
        EXPECT_FALSE(button->Interactable());
        // With the 50 steps before, this makes 101 steps of 0.02 s, or 2.02 s: one step beyond the
        // end, so that rounding cannot leave the button locked.
        Steps(51);
        EXPECT_TRUE(button->Interactable());
        EXPECT_EQ(sandbox->CoolDownImage[static_cast<size_t>(c.button)]->fillAmount, 0.0f);
        // Stops what the impact left pending, so that it does not run on into the next case.
        game->CancelInvoke();
    }
}

TEST_F(SandboxTest, TheCoolDownFollowsTheGameSpeed) {
    Enter();
    // The 2 s are game time: at scale 1.5 they pass in about 1.33 s of real time, and at 0.75 in
    // about 2.67 s.
    for (const auto& [scale, realSeconds] : {std::pair{1.5f, 2.0f / 1.5f}, std::pair{0.75f, 2.0f / 0.75f}}) {
        zv::Time::SetTimeScale(scale);
        sandbox->SetCoolDown(2);
        float real = 0;
        // The limit of 5 s ends the loop if the cool-down never finishes; the check below then
        // fails instead of the test hanging.
        while (sandbox->coolingDown[2] && real < 5) {
            Frames(1, 1.0f / 60);
            real += 1.0f / 60;
        }
        EXPECT_NEAR(real, realSeconds, 0.03f) << "at time scale " << scale;
    }
    zv::Time::SetTimeScale(0);
    sandbox->SetCoolDown(1);
    // 200 frames are about 3.3 s of real time, more than the whole cool-down, so a timer on real
    // time would have run out.
    Frames(200, 1.0f / 60);
    EXPECT_TRUE(sandbox->coolingDown[1]) << "the cool-down stops while the game is paused";
}

TEST_F(SandboxTest, AnImpactButtonWithoutARunDoesNothing) {
    Enter();
    // Destroyed at once, so that the run is already gone when the button is pressed. With nothing
    // to strike, the press must not cost a cool-down.
    zv::Object::DestroyImmediate(game->GetGameObject());
    ASSERT_EQ(Game::Instanse(), nullptr);
    sandbox->SlotMachineButtons[0]->onClick();
    EXPECT_TRUE(sandbox->SlotMachineButtons[0]->Interactable());
    EXPECT_FALSE(sandbox->coolingDown[0]);
}

// With the impact buttons and the control switch both off, the spawn group moves from (-600, -400)
// into the column: it takes x = -800 from the impact buttons and y = -200 from the control button.
TEST_F(SandboxTest, TheRunsControlsCloseUpIntoThePlacesOfThoseThatAreOff) {
    Enter();
    sandbox->SlotMachineToggle->SetIsOn(false);
    sandbox->CharacterControlToggle->SetIsOn(false);
    sandbox->ShowToggleGroup();
    const Vector3 group = sandbox->toggleGroup->Position();
    EXPECT_EQ(group.x, sandbox->SlotMachineButtons[0]->GetTransform()->Position().x);
    // Compared before the control button is shown below, because that call moves the very button
    // whose height is read here.
    EXPECT_EQ(group.y, sandbox->ControlCharacterButton->GetTransform()->Position().y);
    // The control button in turn takes the place of the first impact button, at the top of the
    // column.
    sandbox->ShowCharacterControlButton();
    EXPECT_EQ(sandbox->ControlCharacterButton->GetTransform()->Position(),
              sandbox->SlotMachineButtons[0]->GetTransform()->Position());
}

TEST_F(SandboxTest, ThePushBringsTheImpactButtonsInOneAfterAnother) {
    Enter();
    // Hidden by hand, so that the frame in which each one appears can be recorded.
    for (const auto& b : sandbox->SlotMachineButtons) b->GetGameObject()->SetActive(false);
    sandbox->ShowSlotMachineButton();
    // -1 means not shown yet. A button that never appears keeps it, and its distance to the one
    // before cannot come near 5.
    std::vector<int> shownAt(4, -1);
    for (int frame = 0; frame < 120; ++frame) {
        // At 100 frames a second, 0.05 s is 5 frames; the check allows one frame either way.
        Frames(1, 1.0f / 100);
        for (size_t i = 0; i < 4; ++i) {
            if (shownAt[i] < 0 && sandbox->SlotMachineButtons[i]->GetGameObject()->ActiveSelf())
                shownAt[i] = frame;
        }
    }
    for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(shownAt[i] - shownAt[i - 1], 5, 1) << "0.05 s apart";
}

// Both corrected parts have the same name and differ only in the doll above them: under
// "SpawnDoll" the correction is ignored, under "Doll" it turns dragging off. The flag, the switch
// and its marker must go off together, or the control would show a state that no longer holds.
TEST_F(SandboxTest, DraggingGoesOffWhenTheGuardPutsTheRunsDollBack) {
    Enter();
    sandbox->ControlCharacterButton->SetIsOn(true);
    ASSERT_TRUE(GameData::isCharacterControllable);
    zv::GameObject* spawned = zv::GameObject::Create("SpawnDoll");
    zv::GameObject* part = zv::GameObject::Create("spine2", spawned->GetTransform());
    DontGoThroughThings::Corrected(part);
    EXPECT_TRUE(GameData::isCharacterControllable) << "a doll dropped in the sandbox does not count";
    zv::GameObject* own = zv::GameObject::Create("Doll");
    DontGoThroughThings::Corrected(zv::GameObject::Create("spine2", own->GetTransform()));
    EXPECT_FALSE(GameData::isCharacterControllable);
    EXPECT_FALSE(sandbox->ControlCharacterButton->IsOn());
    EXPECT_FALSE(sandbox->CharacterControlToggleOnSelect->ActiveSelf());
}

// The turret reads the spawn switch of the run, not the setting that allows props. That setting is
// already on after entry, and still the first answer is false.
TEST_F(SandboxTest, TheBowTurretSeesTheRunsTrapSwitch) {
    Enter();
    EXPECT_FALSE(TrapRun::SpawnTrapToggle());
    sandbox->SpawnTrapToggle->SetIsOn(true);
    EXPECT_TRUE(TrapRun::SpawnTrapToggle());
}

// ------------------------------------------------------------------ tap to spawn

class SpawnTest : public SandboxTest {
  protected:
    // Every spawn test starts with the level's colliders in place, the controller started and the
    // run's spawn switches off; a test turns on just the kinds it wants.
    SpawnTest() {
        LoadLevel();
        Enter();
    }
    // An empty spot high above the slope.
    Vector3 Sky(float x = 0) const { return ScreenOf({x, 8, 0}); }
    // Press and release get a frame each, so that the input sees two separate events. The position
    // is queued first, so the press already happens at the right point.
    void Tap(const Vector3& screen) {
        zv::Input::QueueMousePosition({screen.x, screen.y});
        zv::Input::QueueMouseButton(0, true);
        Frames(1, kStep);
        zv::Input::QueueMouseButton(0, false);
        Frames(1, kStep);
    }
    int Count(const std::string& name) const {
        int n = 0;
        // Objects that are being destroyed are still in the list and are left out, as are empty
        // entries; each match adds 1.
        for (const auto& o : engine->Objects()) n += o && !o->IsDestroying() && o->Name() == name;
        return n;
    }
};

TEST_F(SpawnTest, ATapOnEmptySpaceDropsADollThereUpToTheLimit) {
    sandbox->SpawnDollToggle->SetIsOn(true);
    for (int i = 1; i <= 3; ++i) {
        // The taps fall at x = -2, 2 and 6. The gap keeps each one clear of the doll dropped
        // before, since a tap on a collider spawns nothing.
        Tap(Sky(-6.0f + 4.0f * i));
        EXPECT_EQ(Count("SpawnDoll"), i);
    }
    EXPECT_EQ(sandbox->dollSpawnedAmountTxt->GetText(), "3/3");
    EXPECT_EQ(sandbox->dollSpawnedAmountTxtVer2->GetText(), "x0");
    Tap(Sky(8));
    EXPECT_EQ(Count("SpawnDoll"), 3) << "the limit is reached and only dolls are chosen";

    zv::GameObject* first = zv::GameObject::Find("SpawnDoll");
    ASSERT_NE(first, nullptr);
    Doll* doll = first->GetComponent<Doll>();
    ASSERT_NE(doll, nullptr);
    EXPECT_TRUE(doll->IsSimulating()) << "dropped as a ragdoll";
    // The name of the doll is separate from that of its object: the object is renamed to
    // "SpawnDoll", which is how the tests find and count it.
    EXPECT_NE(doll->Name(), "SpawnDoll") << "it keeps its character's name";
}

TEST_F(SpawnTest, AFullKindGivesWayToTheNextOneThatIsOn) {
    // A limit of 0 makes dolls full from the start, so the very first tap has to move on to
    // vehicles.
    sandbox->maxDollSpawn = 0;
    sandbox->SpawnDollToggle->SetIsOn(true);
    sandbox->SpawnVehicleToggle->SetIsOn(true);
    Tap(Sky());
    EXPECT_EQ(Count("SpawnDoll"), 0);
    ASSERT_EQ(Count("SpawnVehicle"), 1);
    EXPECT_EQ(sandbox->vehicleSpawnedAmountTxt->GetText(), "1/2");
    EXPECT_EQ(sandbox->vehicleSpawnedAmountTxtVer2->GetText(), "x1");
    zv::GameObject* vehicle = zv::GameObject::Find("SpawnVehicle");
    // The angle reads as 270 because it is given from 0 to 360.
    EXPECT_NEAR(vehicle->GetTransform()->EulerAngles().z, 270, 0.01f) << "made turned by -90 degrees";
    // Laid out to stand upright all the same, and falling from the start.
    zv::Transform* chassis = vehicle->GetTransform()->GetChild(0);
    // The parent is turned by -90 degrees, but the chassis is measured in the world, where it must
    // stand within 45 degrees of upright.
    EXPECT_LT(zv::Quaternion::Angle(chassis->Rotation(), zv::Quaternion::Identity()), 45.0f);
    const float y = chassis->Position().y;
    Steps(20);
    // In 20 steps, 0.4 s, a free fall at the sandbox's gravity of 15 covers about 1.2 units, so
    // 0.1 tells falling from resting with room to spare.
    EXPECT_LT(chassis->Position().y, y - 0.1f);
}

TEST_F(SpawnTest, PropsNeverDropARamp) {
    // One place for each of the 40 draws below. Destroying a prop does not give its place back,
    // which is why the counter ends at "40/40" with none of them left.
    sandbox->maxTrapSpawn = 40;
    sandbox->SpawnTrapToggle->SetIsOn(true);
    // Lets ordinary messages through to the capture, as the test reads what was drawn from the log
    // and not from the object, which is named "SpawnProp" whatever it is.
    zv::Log::SetMinLevel(zv::LogLevel::Message);
    zv::test::LogCapture log;
    for (int i = 0; i < 40; ++i) {
        zv::GameObject* prop = sandbox->SpawnAt(Sky());
        ASSERT_NE(prop, nullptr) << i;
        EXPECT_EQ(prop->Name(), "SpawnProp");
        zv::Object::DestroyImmediate(prop);  // out of the way of the next
    }
    int turrets = 0;
    for (const auto& [level, line] : log.Lines()) {
        // Finding the text at position 0 means that the line begins with it; other log lines are
        // passed over.
        if (line.rfind("Spawned ", 0) != 0) continue;
        EXPECT_EQ(line.find("Ramp"), std::string::npos) << line;
        turrets += line.find("propsNew1/Missle Turret") != std::string::npos;
    }
    EXPECT_GT(turrets, 0) << "the ramps' draws drop missile turrets";
    EXPECT_EQ(sandbox->propSpawnedAmountTxt->GetText(), "40/40");
}

TEST_F(SpawnTest, ATapOnAColliderOrOnTheInterfaceNeverSpawns) {
    sandbox->SpawnDollToggle->SetIsOn(true);
    Tap(ScreenOf({0, -1, 0}));  // the slope
    EXPECT_EQ(Count("SpawnDoll"), 0);
    // The same empty spot takes a spawn in the test above, so the backdrop over it is what makes
    // the difference here.
    zv::Canvas* canvas = zv::UiFactory::CreateCanvas("Canvas");
    zv::UiFactory::CreateBackdrop(canvas->GetTransform());
    // The new canvas gets one frame before the tap.
    Frames(1, kStep);
    Tap(Sky());
    EXPECT_EQ(Count("SpawnDoll"), 0) << "the interface takes the tap";
}

TEST_F(SpawnTest, AMissingTemplateIsLoggedAndCountsNothing) {
    // A catalogue name whose template has gone since the catalogue was read.
    store.WriteTemplate("DollsNew/Ghost", R"({"components": [{"type": "Doll", "_price": 0}]})");
    // Drops the catalogue read earlier. The check below then reads it again while the file still
    // exists, which puts "Ghost" into it; only after that may the file be removed.
    App::ResetForTests();
    ASSERT_EQ(App::DollNames(), std::vector<std::string>{"Ghost"});
    std::filesystem::remove(store.folder + "/res/DollsNew/Ghost.json");
    // Makes the resources notice that the file is gone, while the catalogue goes on naming it.
    zv::Resources::Refresh();
    zv::test::LogCapture log;
    sandbox->SpawnDollToggle->SetIsOn(true);
    EXPECT_EQ(sandbox->SpawnAt(Sky()), nullptr);
    EXPECT_TRUE(log.Contains("Failed to load doll prefab!"));
    // A failed spawn must not use up a place, or missing templates would fill the limit with
    // nothing in the scene.
    EXPECT_EQ(sandbox->dollSpawned, 0);
    EXPECT_EQ(sandbox->dollSpawnedAmountTxt->GetText(), "0/3");
}

}  // namespace
}  // namespace zorvane::test
