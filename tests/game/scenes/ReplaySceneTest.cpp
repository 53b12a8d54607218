// The scene "Replay": the run rebuilt from its record, the playback controls, the panel, exit
// and saving under a name.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/CustomLevel.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/DollPose.h"
#include "game/physics/Vehicle.h"
#include "game/replay/ReplayBindings.h"
#include "game/replay/ReplayManager.h"
#include "game/ui/MyButton.h"
#include "game/ui/ReplayScene.h"
#include "tests/game/scenes/ReplayRunTest.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane {
namespace {

using zv::GameObject;

// The level named by every record that Record() makes; the custom level test builds a record of
// its own instead.
constexpr const char* kLevel = "1. Simple Stairs";

// Two seconds of the doll's root part sliding along x, and a scream at one second.
std::shared_ptr<Replay> SlideReplay() {
    // The 31 keys lie 1/15 s apart and x grows by 1 a key, so x is 15 times the time: key 15 is x
    // = 15 at 1 s, and key 30 is x = 30 at 2 s. Later tests rely on that end, both as the slider's
    // maximum and as the place where the part comes to stand.
    auto replay = std::make_shared<Replay>();
    ReplayCurve x("Doll/spine1", ReplayBindings::EngineType("Transform"), "localPosition.x", nullptr);
    for (int i = 0; i <= 30; ++i) x.Keys.emplace_back(static_cast<float>(i) / 15, static_cast<float>(i));
    replay->Curves().push_back(x);
    replay->Events().emplace_back(1.0f, "Doll", "Scream", 1.0f);
    return replay;
}

class ReplaySceneTest : public test::SceneTest {
  protected:
    // The base constructor has already set the temporary data folder and reset the game's statics,
    // so App is initialised over that fresh state.
    ReplaySceneTest() { App::Init(); }
    // Loads the scene "Replay" with the given replay and record, and points `scene` and `player`
    // at the new objects. A null replay is allowed. It returns a value, so it cannot use ASSERT
    // macros; callers wrap it in ASSERT_NE and stop there when no scene came up.
    ReplayScene* Open(std::shared_ptr<Replay> replay, std::shared_ptr<DismountData> data, bool fromMenu = false) {
        // Out of a replay scene first: when it ends, it lets its replay go.
        if (ReplayScene::Instanse()) engine->LoadSceneNow("Game");
        // The scene takes no arguments: replay, record and origin reach it through App, so all
        // three must be in place before the load.
        App::SetReplay(std::move(replay));
        App::SetReplayData(std::move(data));
        App::SetReplayFromMenu(fromMenu);
        engine->LoadSceneNow("Replay");
        EXPECT_TRUE(RunUntil([] { return ReplayScene::Instanse() && ReplayScene::Instanse()->HasStarted(); }, 10));
        // The controls slide in.
        Seconds(1.0f);
        scene = ReplayScene::Instanse();
        player = scene ? scene->_replayManager.Get() : nullptr;
        return scene;
    }
    // An empty vehicle name means a run without a vehicle, and an empty string among the props is
    // a slot left free. The pose is an index into the vehicle's poses, or into the no-vehicle set.
    static std::shared_ptr<DismountData> Record(std::string doll = "Simple", int pose = 0,
                                                std::string vehicle = test::DefaultVehicle(),
                                                std::vector<std::string> props = {}) {
        return std::make_shared<DismountData>(std::move(doll), kLevel, pose, std::move(vehicle), props, 1234);
    }
    // Counts 60 frames to a second and rounds to the nearest frame, so 0.25 s is 15 frames; the
    // added half keeps a product just under a whole number from losing a frame.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The dialog: its message, its input, its buttons (pressed with the pointer).
    MessageBox* Box() { return MessageBox::Instance(); }
    // Gives an empty string when no dialog is up, so a missing dialog shows as a failed comparison
    // and not as a null access.
    std::string Message() { return Box() && MessageBox::IsShowing() ? Box()->_text->GetText() : ""; }
    // Types into the shown dialog and accepts it. The waits of 42 frames let the dialog come in
    // before the click, and let it leave or the next one appear before the caller reads Message().
    // A failed ASSERT in here leaves only this helper; the test itself goes on.
    void Answer(const std::string& text) {
        Seconds(0.7f);
        ASSERT_TRUE(MessageBox::IsShowing());
        Box()->_inputField->SetText(text);
        Click(Box()->_okButton->GetGameObject());
        Seconds(0.7f);
    }
    void Ok() { Press(true); }
    void Cancel() { Press(false); }
    // Same waits as Answer(), but leaves the input as it is; used for plain questions and for
    // declining.
    void Press(bool ok) {
        Seconds(0.7f);
        ASSERT_TRUE(MessageBox::IsShowing());
        Click((ok ? Box()->_okButton : Box()->_cancelButton)->GetGameObject());
        Seconds(0.7f);
    }
    GameObject* Root() { return scene->GetGameObject(); }
    // Holds the pointer down on a button for `seconds`, then lets go.
    void Hold(zv::Component* button, float seconds) {
        // The pointer is moved a frame ahead of the press, so the press lands on the button. The
        // button is then down for one frame more than `seconds`: 0.2 s makes 13 frames.
        zv::Input::QueueMousePosition(CentreOf(button->GetGameObject()));
        Frames(1);
        zv::Input::QueueMouseButton(0, true);
        Frames(1);
        Seconds(seconds);
        zv::Input::QueueMouseButton(0, false);
        Frames(1);
    }

    // Both are set anew by Open() and nothing clears them when a test leaves the scene, so they
    // must not be used after an exit until the next Open().
    ReplayScene* scene = nullptr;
    ReplayManager* player = nullptr;
};

// Rebuilds the run for records with and without a vehicle, and for records whose doll name or pose
// cannot be used as given, which must fall back to the first entry instead of failing.
TEST_F(ReplaySceneTest, TheRunIsRebuiltFromItsRecord) {
    struct Case {
        const char* what;
        std::string doll;
        int pose;
        std::string vehicle;
        std::vector<std::string> props;
        std::string expectedDoll;
        int expectedPose;
    };
    const Case cases[] = {
        {"on a vehicle", "Simple", 1, test::DefaultVehicle(), {}, "Simple", 1},
        {"without a vehicle: the no-vehicle poses", "Simple", 2, "", {"", "Ball"}, "Simple", 2},
        {"an empty doll name: the catalogue's first", "", 0, "", {}, App::DollNames().front(), 0},
        {"a pose outside the set: its first", "Simple", 99, "", {}, "Simple", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass opens a new scene; from the second one on, Open() leaves the previous replay
        // scene first.
        ASSERT_NE(Open(SlideReplay(), Record(c.doll, c.pose, c.vehicle, c.props)), nullptr);
        Doll* doll = scene->Doll();
        ASSERT_NE(doll, nullptr);
        EXPECT_EQ(doll->Name(), c.expectedDoll);
        EXPECT_EQ(doll->GetTransform()->Parent(), Root()->GetTransform());
        EXPECT_FALSE(doll->ArrowEnd->GetGameObject()->ActiveInHierarchy());
        Vehicle* vehicle = Root()->GetComponentInChildren<Vehicle>();
        EXPECT_EQ(vehicle != nullptr, !c.vehicle.empty());
        // The same pose on a doll of the same template, made apart.
        const auto poses = vehicle ? vehicle->Poses() : DollPose::LoadAll("Poses/NoVehicle/");
        // Guards the indexing below: a set with too few poses ends the test here instead of
        // reading past its end.
        ASSERT_LT(static_cast<size_t>(c.expectedPose), poses.size());
        // The pose is judged by its effect: one limb of the scene's doll must stand where the same
        // limb of a separately posed doll stands. World positions are compared, so the doll as a
        // whole must not be displaced either.
        Doll* reference = zv::Resources::Instantiate("DollsNew/" + c.expectedDoll)->GetComponent<Doll>();
        reference->SetHead();
        reference->SetPose(*poses[static_cast<size_t>(c.expectedPose)]);
        EXPECT_NEAR((doll->GetPart("legLU")->GetTransform()->Position() -
                     reference->GetPart("legLU")->GetTransform()->Position())
                        .Magnitude(),
                    0.0f, 1e-3f);
        // Removed before the next case, so that reference dolls do not pile up in the scene.
        zv::Object::Destroy(reference->GetGameObject());
        // Props by slot.
        zv::Transform* prop1 = Root()->GetTransform()->Find("prop1");
        // Props are named after their slot. With {"", "Ball"} slot 0 is free and slot 1 gives
        // "prop1"; the other cases have no slots, so neither name may exist.
        EXPECT_EQ(prop1 != nullptr, c.props.size() > 1);
        EXPECT_EQ(Root()->GetTransform()->Find("prop0"), nullptr) << "an empty slot gets no prop";
        for (zv::Rigidbody* body : Root()->GetComponentsInChildren<zv::Rigidbody>(true))
            EXPECT_TRUE(body->isKinematic) << body->Name() << " moves by the replay alone";
        EXPECT_EQ(zv::Time::TimeScale(), 0.0f) << "it opens paused";
        // Index 2 is the normal speed, the top of the three steps 0.2, 0.5 and 1.
        EXPECT_EQ(scene->SpeedIndex(), 2);
        EXPECT_EQ(player->ReplayTime(), 0.0f);
        // The slider's range is the replay's length, the time of its last key: 30 / 15 = 2 s.
        EXPECT_FLOAT_EQ(scene->_slider->MaxValue(), 2.0f);
    }
}

TEST_F(ReplaySceneTest, AReplayOfACustomLevelRebuildsItsOwnCopy) {
    CustomLevel hill("Hill");
    hill.FillLevelItems({{"Box", {4, 1, 0}, {}, {1, 1, 1}, 0, false, false}}, false);
    hill.StickmanZonePosition = {2, 7, 0};
    // The replay is built from the level, and the scene has to restore it from there. Only the
    // sliding curve is added, without the scream.
    auto replay = std::make_shared<Replay>(&hill);
    replay->Curves() = SlideReplay()->Curves();
    // The record says "CustomHill" for the level called "Hill", and the rebuilt level object is
    // looked up below under the record's name.
    auto record = std::make_shared<DismountData>("Simple", "CustomHill", 0, "", std::vector<std::string>{}, 5);
    ASSERT_NE(Open(replay, record), nullptr);
    zv::Transform* level = Root()->GetTransform()->Find("CustomHill");
    ASSERT_NE(level, nullptr) << "the replay's copy of the level, below the root";
    EXPECT_GE(level->ChildCount(), 1);
    EXPECT_EQ(Root()->GetTransform()->Find("Floor")->Position(), level->Position()) << "moved with the level";
    EXPECT_NE(scene->Doll(), nullptr);
}

// The chosen speed and the pause are separate: changing the speed while paused alters the text
// only, and the time scale takes it on when play is pressed.
TEST_F(ReplaySceneTest, SpeedsAndTheDollsSlowMotion) {
    ASSERT_NE(Open(SlideReplay(), Record()), nullptr);
    const auto speedText = [&] { return scene->_timescaleText->GetText(); };
    EXPECT_EQ(speedText(), "speed: 1");
    EXPECT_FALSE(scene->Doll()->IsUseSlowMo) << "paused";
    // At the top step there is nothing faster, so the button is off; the same holds for the slower
    // button at 0.2.
    EXPECT_FALSE(scene->_speedUpButton->Interactable());
    Click(scene->_speedDownButton->GetGameObject());
    EXPECT_EQ(speedText(), "speed: 0.5");
    EXPECT_FALSE(scene->Doll()->IsUseSlowMo);
    EXPECT_EQ(zv::Time::TimeScale(), 0.0f) << "still paused";
    Click(scene->_speedDownButton->GetGameObject());
    EXPECT_EQ(speedText(), "speed: 0.2");
    EXPECT_FALSE(scene->_speedDownButton->Interactable());
    Click(scene->_playButton->GetGameObject());
    // Play applies the speed picked during the pause, not the normal one.
    EXPECT_FLOAT_EQ(zv::Time::TimeScale(), 0.2f);
    EXPECT_TRUE(scene->_pauseImage->ActiveSelf());
    EXPECT_FALSE(scene->_playImage->ActiveSelf());
    Click(scene->_speedUpButton->GetGameObject());
    // Two steps up: 0.2 to 0.5, then 0.5 to 1. Playing at the normal speed, the doll may use its
    // slow motion again.
    Click(scene->_speedUpButton->GetGameObject());
    EXPECT_FLOAT_EQ(zv::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(scene->Doll()->IsUseSlowMo);
    EXPECT_FALSE(scene->_speedUpButton->Interactable());
    Click(scene->_playButton->GetGameObject());
    EXPECT_EQ(zv::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(scene->_playImage->ActiveSelf());
    // A slow motion that an event of the frame the pause came in starts leaves it paused.
    EXPECT_FALSE(scene->Doll()->IsUseSlowMo);
    scene->Doll()->SlowMo();
    // Runs 120 frames to give the started slow motion time to act; a time scale that it changed
    // would show as something other than 0.
    Seconds(2.0f);
    EXPECT_EQ(zv::Time::TimeScale(), 0.0f);
}

TEST_F(ReplaySceneTest, PlayingToTheEndPausesThereAndPlayingAgainStartsOver) {
    ASSERT_NE(Open(SlideReplay(), Record()), nullptr);
    Click(scene->_playButton->GetGameObject());
    // Half a second more than the replay lasts, so the end is certainly passed; the time must
    // still stop at exactly 2 and not run on to 2.5.
    Seconds(2.5f);
    EXPECT_FALSE(scene->IsPlayingWanted()) << "the end pauses the scene";
    EXPECT_EQ(zv::Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(player->ReplayTime(), 2.0f);
    EXPECT_FLOAT_EQ(scene->_slider->Value(), 2.0f);
    // The doll holds the last key's value, x = 30, instead of springing back to its start.
    EXPECT_NEAR(scene->Doll()->GetPart("spine1")->GetTransform()->LocalPosition().x, 30.0f, 1e-3f);
    Click(scene->_playButton->GetGameObject());
    Seconds(0.5f);
    EXPECT_TRUE(player->IsPlaying());
    // Half a second after the restart the time is near 0.5. Had play gone on from the end it would
    // read 2, so the upper bound is what proves the return to zero.
    EXPECT_GT(player->ReplayTime(), 0.3f);
    EXPECT_LT(player->ReplayTime(), 0.7f);
}

TEST_F(ReplaySceneTest, RewindAndFastForwardWhileHeld) {
    ASSERT_NE(Open(SlideReplay(), Record()), nullptr);
    Click(scene->_playButton->GetGameObject());
    Seconds(2.5f);  // parked at the end
    ASSERT_FALSE(player->IsPlaying());
    // Called directly, without the pointer, so that the jump from 2.0 to 1.9 can be checked before
    // a frame has run.
    scene->BackwardsDown();
    EXPECT_NEAR(player->ReplayTime(), 1.9f, 1e-4f) << "from just before the end";
    // Rewinding towards 0.9 passes the scream at 1 s, which must not sound on the way back;
    // letting go turns events on again.
    EXPECT_FALSE(player->IsEventsEnabled);
    EXPECT_FLOAT_EQ(zv::Time::TimeScale(), ReplayScene::kScrubSpeed);
    Seconds(0.25f);
    // Back at four times the normal speed: a quarter of a second takes one second off.
    EXPECT_NEAR(player->ReplayTime(), 0.9f, 0.1f);
    scene->BackwardsUp();
    EXPECT_TRUE(player->IsEventsEnabled);
    EXPECT_EQ(zv::Time::TimeScale(), 0.0f) << "paused as before";
    // Time must stand still after the release, since the scene was paused before the rewind began.
    const float at = player->ReplayTime();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(player->ReplayTime(), at);

    // The real buttons: fast forward runs while held, also when paused.
    Hold(scene->_forwardsButton.Get(), 0.2f);
    // At least 13 frames at four times the speed add about 0.87 s, which leads from about 0.9 to
    // about 1.8, still short of the end at 2. The bound of 0.6 leaves room for a few frames.
    EXPECT_GT(player->ReplayTime(), at + 0.6f);
    EXPECT_EQ(zv::Time::TimeScale(), 0.0f);
    const float before = player->ReplayTime();
    Hold(scene->_backwardsButton.Get(), 0.1f);
    // Seven frames back at that speed take off about 0.47 s; 0.2 is a loose lower bound.
    EXPECT_LT(player->ReplayTime(), before - 0.2f);
    EXPECT_TRUE(player->IsEventsEnabled);
}

TEST_F(ReplaySceneTest, ThePanelHidesAndComesBack) {
    ASSERT_NE(Open(SlideReplay(), Record()), nullptr);
    zv::Transform* panel = scene->_controls.Get();
    // Taken before the first click, as both the hidden and the restored place are measured from
    // it.
    const zv::Vector3 home = panel->Position();
    Click(scene->_showHideButton->GetGameObject());
    Seconds(0.7f);
    EXPECT_FALSE(scene->ControlsVisible());
    EXPECT_NEAR(panel->Position().y, home.y - 300.0f, 1.0f);
    // A half turn may be reported as 180 or as -180 degrees, so the sign is dropped.
    EXPECT_NEAR(std::fabs(scene->_showHideButton->GetTransform()->EulerAngles().z), 180.0f, 1.0f);
    // Click() works out the button's centre anew, so it finds the button wherever the slide has
    // left it.
    Click(scene->_showHideButton->GetGameObject());
    Seconds(0.7f);
    EXPECT_TRUE(scene->ControlsVisible());
    EXPECT_NEAR(panel->Position().y, home.y, 1.0f);
}

TEST_F(ReplaySceneTest, ExitGoesBackWhereTheReplayCameFrom) {
    // The origin flag decides both the scene that exit leads to and whether saving is offered: a
    // replay opened from the list is not saved again.
    for (const bool fromMenu : {true, false}) {
        SCOPED_TRACE(fromMenu ? "from the list" : "from a run");
        ASSERT_NE(Open(SlideReplay(), Record(), fromMenu), nullptr);
        if (fromMenu) {
            EXPECT_LT(scene->_saveButton->GetTransform()->Position().x, 0.0f) << "set aside off the screen";
        }
        Click(scene->_exitButton->GetGameObject());
        const std::string wanted = fromMenu ? "Menu" : "Game";
        EXPECT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == wanted; }, 200));
        EXPECT_FALSE(App::Replay()) << "the scene lets the replay go";
        // The flag is cleared on the way out, so it cannot leak into a later replay that comes
        // from a run.
        EXPECT_FALSE(App::ReplayFromMenu());
        EXPECT_TRUE(App::ReplayData()) << "the record stays";
        // Waits for the loading cover to go, so the next pass starts from a settled screen. The
        // result is left unchecked on purpose: it is no part of what is tested.
        RunUntil([] { return !Loading::IsVisible(); }, 200);
    }
}

TEST_F(ReplaySceneTest, WithoutAReplayOnlyExitActs) {
    // The record still names a vehicle, yet without a replay neither doll nor vehicle is built;
    // the scene itself must open so that the player can leave it.
    ASSERT_NE(Open(nullptr, Record()), nullptr);
    EXPECT_EQ(scene->Doll(), nullptr);
    EXPECT_EQ(Root()->GetComponentInChildren<Vehicle>(), nullptr);
    EXPECT_FALSE(scene->_playButton->Interactable());
    EXPECT_FALSE(scene->_saveButton->Interactable());
    EXPECT_FALSE(scene->_backwardsButton->IsEnabled());
    Click(scene->_exitButton->GetGameObject());
    EXPECT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "Game"; }, 200));
}

TEST_F(ReplaySceneTest, SavingUnderATypedName) {
    ASSERT_NE(Open(SlideReplay(), Record()), nullptr);
    // Reads `scene` at the time of each call, so it keeps working after Open() has replaced the
    // scene.
    const auto save = [&] { Click(scene->_saveButton->GetGameObject()); };

    save();
    // Two blanks count as an empty name.
    Answer("  ");
    EXPECT_EQ(Message(), "Can't save replay with empty name");
    Ok();
    EXPECT_EQ(Message(), "Enter replay name to save") << "asked again";
    // Cyrillic letters and blanks in the name must come through unchanged in both file names and
    // in the list.
    Answer("Мой заезд 1");
    EXPECT_TRUE(std::filesystem::exists(zv::DataFolder::File("Мой заезд 1.rpl")));
    EXPECT_TRUE(std::filesystem::exists(zv::DataFolder::File("Мой заезд 1.add")));
    EXPECT_TRUE(App::ReplaysData().Contains("Мой заезд 1"));
    EXPECT_FALSE(scene->_saveButton->GetGameObject()->ActiveSelf()) << "saved once";
    // Loaded by its bare name and compared by content with the replay that the open scene still
    // holds.
    const auto stored = ReplayManager::LoadReplay("Мой заезд 1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, *App::Replay());

    // Again in a new scene: a name whose file is taken asks first; declined, the name is asked
    // again; accepted, the stored one is replaced and listed once.
    ASSERT_NE(Open(SlideReplay(), Record("Simple", 1)), nullptr);
    save();
    Answer("Мой заезд 1");
    EXPECT_EQ(Message(), "A replay named Мой заезд 1 is already saved. Replace it?");
    Cancel();
    EXPECT_EQ(Message(), "Enter replay name to save");
    Answer("Мой заезд 1");
    Ok();
    EXPECT_EQ(ReplayManager::LoadReplayAdditionalData("Мой заезд 1")->PoseIndex(), 1);
    EXPECT_TRUE(App::ReplaysData().Contains("Мой заезд 1"));
    EXPECT_EQ(App::ReplaysData().Size(), 1u) << "one entry for the one file";

    // One that cannot be written.
    ASSERT_NE(Open(SlideReplay(), Record()), nullptr);
    save();
    // A directory under the record's name makes writing that file fail. It does not count as a
    // taken name: the failure message comes at once, with no question about replacing.
    std::filesystem::create_directories(zv::DataFolder::File("Blocked.add"));  // the record cannot be written
    Answer("Blocked");
    EXPECT_EQ(Message(), "Not enough free memory");
    Ok();
    EXPECT_TRUE(scene->_saveButton->GetGameObject()->ActiveSelf()) << "the player may try again";
    // A failed save must leave no entry in the list, which would otherwise point to a replay that
    // cannot be opened in full.
    EXPECT_FALSE(App::ReplaysData().Contains("Blocked"));
}

}  // namespace
}  // namespace zorvane
