// The keyboard debug aids come only with --debug (the log's debug lines).
#include "engine/core/Log.h"
#include "game/ui/ScreenshotTheGame.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {
namespace {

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
    EXPECT_EQ(ScreenshotTheGame::instance(), shots);
    EXPECT_EQ(engine->FindObjectsOfType<ScreenshotTheGame>(true).size(), 1u);
    zv::Object::Destroy(shots->GetGameObject());
    Frames(1);
}

}  // namespace
}  // namespace zorvane::test
