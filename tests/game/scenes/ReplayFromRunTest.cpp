// A normal run in the real game scene is recorded from the push to its end, and the end
// screen's replay button opens it in the replay scene, from which exit leads back to the run.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/UserData.h"
#include "game/replay/ReplayManager.h"
#include "game/run/EndScreen.h"
#include "game/run/Game.h"
#include "game/scenes/HeadlessRun.h"
#include "game/ui/ReplayScene.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane {
namespace {

// Plays one whole headless run and follows its recording through three stages: the run's own
// result, the replay and record that App holds afterwards, and the replay scene that plays them.
// The RunResult is the yardstick, so score and length are compared with it at more than one stage.
// The steps build on one another: the end screen has to be up before its button is clicked, and
// playback has to finish before the final score is read. The fixture raises the log level to
// warnings for each test and sets it to Message afterwards.
class ReplayFromRunTest : public test::SceneTest {
  protected:
    ReplayFromRunTest() { zv::Log::SetMinLevel(zv::LogLevel::Warning); }
    ~ReplayFromRunTest() override { zv::Log::SetMinLevel(zv::LogLevel::Message); }
    // Converts seconds to frames at 60 per second. Adding 0.5 before the cast rounds to the
    // nearest frame: 1.5 s gives 90.5, which is cut to 90.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

// Searches the curves in order and returns the first match, or null if there is none. The pointer
// leads into the replay's own list, so it holds only while that replay lives and its curves stay
// unchanged.
const ReplayCurve* CurveOf(const Replay& replay, const std::string& path, const std::string& property) {
    for (const ReplayCurve& c : replay.Curves()) {
        if (c.GameObjectPath == path && c.PropertyName == property) return &c;
    }
    return nullptr;
}

TEST_F(ReplayFromRunTest, TheEndScreenOpensTheRunJustRecorded) {
    App::Init();
    RunOptions options;
    options.level = "1. Simple Stairs";
    options.vehicle = "Shop Cart";
    const RunResult result = HeadlessRun::Play(*engine, options);
    ASSERT_TRUE(result.ended);
    Game* game = Game::Instanse();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->ReplayManager()->IsRecording()) << "the recording ends with the run";

    // What the run handed over: the replay and the run's record.
    const std::shared_ptr<Replay> replay = App::Replay();
    ASSERT_TRUE(replay);
    ASSERT_TRUE(App::ReplayData());
    EXPECT_EQ(App::ReplayData()->LevelName(), "1. Simple Stairs");
    EXPECT_EQ(App::ReplayData()->VehicleName(), "Shop Cart");
    EXPECT_EQ(App::ReplayData()->Score(), result.total);
    const ReplayCurve* spine = CurveOf(*replay, "Doll/spine1", "localPosition.x");
    ASSERT_NE(spine, nullptr);
    EXPECT_NEAR(spine->Keys.back().Time, result.gameSeconds, 0.5);
    const ReplayCurve* score = CurveOf(*replay, "Score", "_score");
    ASSERT_NE(score, nullptr) << "the score is recorded below the run's root";
    EXPECT_EQ(score->Keys.back().Value, static_cast<float>(result.total));
    EXPECT_TRUE(CurveOf(*replay, "Shop Cart(Clone)/wheelBack", "_angularSpeed"));

    // The end screen's replay button.
    Seconds(1.5f);
    zv::Button* button = game->_replayButton.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetGameObject()->ActiveInHierarchy());
    Click(button->GetGameObject());
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "Replay" && ReplayScene::Instanse(); }, 300));
    Seconds(1.0f);
    ReplayScene* scene = ReplayScene::Instanse();
    ASSERT_NE(scene->Doll(), nullptr);
    // The flag tells where the replay was opened from; here that was the end screen, so exit has
    // to lead to the run and not to the menu.
    EXPECT_FALSE(App::ReplayFromMenu());
    ReplayManager* player = scene->_replayManager.Get();
    EXPECT_NEAR(player->ReplayLength(), result.gameSeconds, 0.5);
    Click(scene->_playButton->GetGameObject());
    // The limit is 7200 frames, two minutes at 60 per second, so a playback that never stops fails
    // here instead of hanging.
    ASSERT_TRUE(RunUntil([&] { return !scene->IsPlayingWanted(); }, 60 * 120));
    EXPECT_EQ(scene->_scoreText->GetText(), "SCORE: " + std::to_string(result.total));
    Click(scene->_exitButton->GetGameObject());
    EXPECT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "Game" && Game::Instanse(); }, 300))
        << "back to the run, for another one";
}

}  // namespace
}  // namespace zorvane
