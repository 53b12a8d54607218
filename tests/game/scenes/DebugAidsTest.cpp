// The keyboard debug aids come only with --debug (the log's debug lines).
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/run/Game.h"
#include "game/run/OffUIGame.h"
#include "game/run/ScorePanel.h"
#include "game/ui/ScreenshotTheGame.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {
namespace {

// Loads real scenes twice, first without debug lines and then with them, and checks that the
// screenshot object and the HUD key appear only the second time. The flag is read as a scene
// loads, so it has to be set before LoadSceneNow. It is static, and the destructor turns it off
// again.
class DebugAids : public SceneTest {
  protected:
    ~DebugAids() override { zv::Log::SetDebugLines(false); }
};

TEST_F(DebugAids, TheScreenshotKeyComesOnlyWithDebug) {
    App::Init();
    engine->LoadSceneNow("Menu");
    Frames(2);
    EXPECT_EQ(ScreenshotTheGame::instance(), nullptr);

    zv::Log::SetDebugLines(true);
    engine->LoadSceneNow("Menu");
    Frames(2);
    ScreenshotTheGame* shots = ScreenshotTheGame::instance();
    ASSERT_NE(shots, nullptr);
    // It lives on through the next scene, once.
    engine->LoadSceneNow("Menu");
    Frames(2);
    // The same pointer and a count of one: the kept object survives the load and the new scene
    // adds no second one.
    EXPECT_EQ(ScreenshotTheGame::instance(), shots);
    EXPECT_EQ(engine->FindObjectsOfType<ScreenshotTheGame>(true).size(), 1u);
    // It outlives scene loads, so it has to be destroyed by hand.
    zv::Object::Destroy(shots->GetGameObject());
    Frames(1);
}

TEST_F(DebugAids, TheHudKeyComesWithDebugAndHidesTheRunsHud) {
    App::Init();
    App::SetCurrentLevelName(App::LevelNames().front());
    engine->LoadSceneNow("Game");
    Frames(3);
    EXPECT_TRUE(engine->FindObjectsOfType<OffUIGame>(true).empty());

    zv::Log::SetDebugLines(true);
    engine->LoadSceneNow("Game");
    Frames(3);
    const auto keys = engine->FindObjectsOfType<OffUIGame>(true);
    ASSERT_EQ(keys.size(), 1u);
    Game* game = Game::Instanse();
    ASSERT_NE(game, nullptr);
    zv::GameObject* score = game->ScorePanel()->GetGameObject();
    ASSERT_TRUE(score->ActiveSelf());
    EXPECT_EQ(keys[0]->score.Get(), score);
    // Press and release go into separate frames, so the press is seen as one.
    zv::Input::QueueKey(zv::KeyCode::K, true);
    Frames(1);
    zv::Input::QueueKey(zv::KeyCode::K, false);
    Frames(1);
    EXPECT_FALSE(score->ActiveSelf());
    EXPECT_EQ(keys[0]->play->color.a, 0.0f);
    Game::ResetForTests();
}

}  // namespace
}  // namespace zorvane::test
