// From the boot scene to the first level: "First" shows the logo and loads "Menu"; the main
// screen's play button opens the level list; choosing the first level requests "Game".
// With $ZV_SCREENSHOTS set, the screens are written as pictures at 1280 x 720 and 1920 x 1080.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/data/App.h"
#include "game/ui/LevelsScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MenuScreensManager.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {
namespace {

class MenuFlow : public SceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    MenuFlow() : SceneTest(GetParam().first, GetParam().second) {}
};

TEST_P(MenuFlow, BootMenuLevelListAndTheFirstLevel) {
    engine->LoadSceneNow("First");
    Frames(2);
    ASSERT_NE(Find("Logo"), nullptr);
    // Half-way through the logo's fade.
    RunUntil([] { return zv::Time::Now() > 1.6f; });
    Shot("boot_logo");
    ASSERT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "Menu" && !Loading::IsVisible(); }));
    EXPECT_FLOAT_EQ(zv::Time::TimeScale(), MainMenu::kDemoTimeScale);
    Frames(90);
    ASSERT_NE(MainScreen::instance(), nullptr);
    Shot("main_screen");

    // Options panel.
    Click(MainScreen::instance()->_optionsButton->GetGameObject());
    Frames(40);
    Shot("options");
    Click(MainScreen::instance()->_optionsButton->GetGameObject());
    Frames(40);

    // Statistics and back.
    Click(MainScreen::instance()->_statisticsButton->GetGameObject());
    Frames(60);
    Shot("statistics");
    MenuScreensManager::Instanse()->ShowPrevious();
    Frames(60);

    // Customization and back.
    Click(MainScreen::instance()->_customizationButton->GetGameObject());
    Frames(60);
    Shot("customization");
    MenuScreensManager::Instanse()->ShowPrevious();
    Frames(60);

    // The level list; the first card is focused.
    Click(MainScreen::instance()->_playButton->GetGameObject());
    Frames(90);
    ASSERT_NE(LevelsScreen::instance(), nullptr);
    EXPECT_EQ(MenuScreensManager::Instanse()->Current(), LevelsScreen::instance());
    Shot("level_list");

    zv::GameObject* card = Find("LevelScrollElement(Clone)");
    ASSERT_NE(card, nullptr);
    Click(card);
    EXPECT_EQ(App::CurrentLevelName(), App::LevelNames().front());
    ASSERT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "Game"; }, 200));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuFlow, ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const auto& p) {
                             return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

}  // namespace
}  // namespace zorvane::test
