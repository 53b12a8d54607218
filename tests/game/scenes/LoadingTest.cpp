// Scene changes behind the fade overlay: the overlay made on first use, requests dropped
// while it shows, the synchronous action in the frame of the load request (before the new
// scene exists), the asynchronous one after the new scene has started, and the music lowered
// while it covers the screen.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ui/Loading.h"
#include "game/ui/MusicManager.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {
namespace {

class LoadingTest : public SceneTest {
  protected:
    LoadingTest() {
        zv::Engine::RegisterScene("TestA", [] { zv::GameObject::Create("A"); });
        zv::Engine::RegisterScene("TestB", [] { zv::GameObject::Create("B"); });
        engine->LoadSceneNow("TestA");
        // A component that survives the change, for the asynchronous form.
        runner = zv::GameObject::Create("Runner");
        zv::Object::DontDestroyOnLoad(runner);
        marker = runner->AddComponent<zv::Component>();
    }
    zv::GameObject* runner = nullptr;
    zv::Component* marker = nullptr;
};

TEST_F(LoadingTest, TheFadeTimeIsZeroUntilTheOverlayExists) {
    EXPECT_EQ(Loading::FadeTime(), 0.0f);
    EXPECT_FALSE(Loading::IsVisible());
    Loading::Load("TestB");
    EXPECT_TRUE(Loading::IsVisible());
    EXPECT_FLOAT_EQ(Loading::FadeTime(), 0.25f);
}

TEST_F(LoadingTest, TheSynchronousActionRunsBeforeTheNewSceneExistsAndLaterRequestsAreDropped) {
    std::vector<std::string> seen;
    Loading::Load("TestB", [&] { seen.push_back(Find("B") ? "B there" : "B not yet"); });
    Loading::Load("Menu");  // dropped: the overlay shows
    ASSERT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "TestB"; }, 60));
    EXPECT_EQ(seen, (std::vector<std::string>{"B not yet"}));
    EXPECT_EQ(Loading::PrevSceneName(), "TestA");
    // Still covering, then fading out: still dropping.
    EXPECT_TRUE(Loading::IsVisible());
    Loading::Load("TestA");
    Frames(30);
    Loading::Load("TestA");
    ASSERT_TRUE(RunUntil([] { return !Loading::IsVisible(); }, 120));
    EXPECT_EQ(engine->ActiveSceneName(), "TestB");
    // About 1 s from the request to the overlay gone (0.25 + 0.5 + 0.25).
    Loading::Load("TestA");
    int frames = 0;
    while (Loading::IsVisible() && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 4);
    EXPECT_EQ(engine->ActiveSceneName(), "TestA");
}

TEST_F(LoadingTest, TheAsynchronousActionRunsAfterTheNewSceneHasStarted) {
    bool bThere = false;
    int framesAfterLoad = -1;
    Loading::Load("TestB", marker, [&] {
        bThere = Find("B") != nullptr;
        framesAfterLoad = 1;
    });
    ASSERT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "TestB"; }, 60));
    EXPECT_EQ(framesAfterLoad, -1);
    Frames(12);  // 0.2 s
    EXPECT_EQ(framesAfterLoad, -1);
    Frames(10);
    EXPECT_TRUE(bThere);
    ASSERT_TRUE(RunUntil([] { return !Loading::IsVisible(); }, 120));
}

TEST_F(LoadingTest, TheMusicIsLoweredWhileTheOverlayCovers) {
    MusicManager::Init();
    MusicManager::SetMusicVolume(1.0f);
    Loading::Load("TestB");
    EXPECT_FLOAT_EQ(MusicManager::MusicVolume(), 0.2f);
    ASSERT_TRUE(RunUntil([] { return !Loading::IsVisible(); }, 120));
    EXPECT_FLOAT_EQ(MusicManager::MusicVolume(), 1.0f);
}

TEST_F(LoadingTest, ABuildIndexOutsideTheScenesIsRefused) {
    zv::test::LogCapture log;
    Loading::Load(7, nullptr);
    EXPECT_FALSE(Loading::IsVisible());
    EXPECT_TRUE(log.Contains("no scene number 7"));
    Loading::Load(1, nullptr);
    ASSERT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "Menu"; }, 60));
}

}  // namespace
}  // namespace zorvane::test
