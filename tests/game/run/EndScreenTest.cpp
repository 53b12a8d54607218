// The end screen: the coins of a run, the result lines, the goal it pays and swaps, the
// double-coins offer and the level reward's claim, each paying once for one completed ad, and
// the buttons of each mode.
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Goal.h"
#include "game/data/LevelReward.h"
#include "game/data/OfferCounters.h"
#include "game/data/StoredEntry.h"
#include "game/physics/Doll.h"
#include "game/run/ScorePanel.h"
#include "game/services/PellaryBridge.h"
#include "game/services/ServiceObjects.h"
#include "game/ui/DynamicText.h"
#include "game/ui/LevelsScreen.h"
#include "game/ui/Loading.h"
#include "game/ui/MenuScreensManager.h"
#include "tests/game/run/RunScene.h"

namespace zorvane::test {
namespace {

// Coins are checked first as plain arithmetic through EndScreen::RunCoins, then on the end screens
// of played runs. EndWith starts a run, adds the score, ends the doll's movement and waits for the
// end screen, which by then has paid the run's coins. Later payments (goal, doubled coins, level
// reward) are therefore measured against a balance read after that point. The ad tests bring in
// the simulated ads once the end screen is up, press or call the offer, let the ads play and
// compare the balance. Each offer is then tried again to show that it pays a single time.
TEST(RunCoinsTest, ThreePercentDoubledForABuiltInLevelHalfAPercentForACustomOne) {
    struct Case {
        int score;
        bool custom;
        GameMode mode;
        RewardGame offer;
        int coins;
    };
    // Halves round to the even neighbour: 4.5 to 4, 7.5 to 8, 2.5 to 2. A score of 1000 gives 30,
    // doubled to 60; the multiplier of 2 makes that 120, and the plus offer brings 1060, which is
    // 60 and twice 500. A score of 16 gives 0.48, which rounds to nothing.
    const Case cases[] = {
        {150, false, GameMode::Normal, RewardGame::None, 8},   // 4.5 rounds to 4, doubled
        {250, false, GameMode::Normal, RewardGame::None, 16},  // 7.5 rounds to 8
        {16, false, GameMode::Normal, RewardGame::None, 0},
        {250000, false, GameMode::Normal, RewardGame::None, 15000},  // capped after the doubling
        {500, true, GameMode::Editor, RewardGame::None, 2},          // 2.5 rounds to 2, not doubled
        {3000000, true, GameMode::Editor, RewardGame::None, 15000},
        {1000, false, GameMode::Normal, RewardGame::MultiCoin, 120},
        {1000, false, GameMode::Normal, RewardGame::PlusCoin, 1060},
        {1000, false, GameMode::CheatMode, RewardGame::MultiCoin,
         60},  // offers count in the normal mode only
        {0, false, GameMode::Normal, RewardGame::None, 0},
    };
    for (const Case& c : cases) {
        // The multiplier 2 and the bonus 500 are passed in every case; the offer and the mode
        // decide whether either is used.
        EXPECT_EQ(EndScreen::RunCoins(c.score, c.custom, c.mode, c.offer, 2, 500), c.coins)
            << c.score << (c.custom ? " custom" : "");
    }
    // A damaged multiplier cannot take coins away or run past the cap.
    EXPECT_EQ(EndScreen::RunCoins(1000, false, GameMode::Normal, RewardGame::MultiCoin, -5, 500), 0);
    // 60 coins times 2^30 is far beyond a 32-bit int, so the result must reach the cap of 15000
    // without wrapping round on the way.
    EXPECT_EQ(EndScreen::RunCoins(1000, false, GameMode::Normal, RewardGame::MultiCoin, 1 << 30, 500), 15000);
}

// Adds to the run scene a way to end a run with a given score and a way to have a rewarded ad
// ready.
class EndScreenTest : public RunScene {
  protected:
    // A run of the level that ends where the doll stands, with `score` points on the panel.
    EndScreen* EndWith(int score) {
        Game* game = StartRun();
        if (!game) return nullptr;
        // The score has to be on the panel before the movement ends, because the run's coins are
        // worked out from it.
        game->ScorePanel()->AddScore(score, ScoreType::Regular, "", false);
        game->DollOnMoveEnd();
        RunToEndScreen(10);
        return game->_endScreen.Get();
    }
    // The simulated ads, with one ready to show.
    void WithAds() {
        AddServiceObjects();
        EXPECT_TRUE(WaitForRewardedAd()) << "no rewarded ad became ready";
    }
    using SceneTest::LetTheAdsPlay;
    // Lets the ads play with a condition that never comes true, so the wait isn't cut short. It
    // suits the checks that nothing more is paid, where a late payment has to have time to arrive.
    void LetTheAdsPlay() {
        SceneTest::LetTheAdsPlay([] { return false; });
    }
};

TEST_F(EndScreenTest, TheRunsCoinsArePaidAndTheLinesShowTheResults) {
    const int before = App::UserData().Coins().Value();
    EndScreen* screen = EndWith(1000);
    ASSERT_NE(screen, nullptr);
    // 3% of 1000 is 30, doubled for a built-in level.
    EXPECT_EQ(screen->Num(), 60);
    EXPECT_EQ(App::UserData().Coins().Value(), before + 60);
    EXPECT_EQ(screen->_statsTexts.Coins()->GetText(), "60");
    EXPECT_EQ(screen->_statsTexts.Damage()->GetText(), "1000");
    // The texts are compared to the letter, with two spaces before the word for flips and one
    // before the word for seconds.
    EXPECT_EQ(screen->_statsTexts.Flips()->GetText(), "0 (0  " + Sl::GetValue("NFlips", 0) + ")");
    EXPECT_EQ(screen->_statsTexts.AirTime()->GetText(), "0 (0 " + Sl::GetValue("NSeconds", 0) + ")");
    EXPECT_FALSE(screen->_statsTexts.VehicleBreaking()->GetGameObject()->ActiveSelf()) << "no vehicle";
    EXPECT_FALSE(screen->_statsTexts.VehicleBreakingText()->GetGameObject()->ActiveSelf());
    Wait(1.5f);
    EXPECT_TRUE(Shown(screen->_restartButton.Get()));
    EXPECT_TRUE(Shown(screen->_toLevelSelect.Get()));
    EXPECT_FALSE(Shown(screen->_menuButton.Get()));
    EXPECT_FALSE(Shown(screen->_editorButton.Get())) << "not a run from the editor";
}

TEST_F(EndScreenTest, TheLevelListButtonOpensTheMenuOnTheLevelsAndClearsTheSetUp) {
    // The set-up is kept on Game itself and not on one run, so going to the level list has to
    // clear it.
    Game::SetVehicleName("Scooter");
    Game::SetPropNames(std::vector<std::string>{"Saw", "", ""});
    EndScreen* screen = EndWith(10);
    ASSERT_NE(screen, nullptr);
    Wait(1.5f);
    ASSERT_TRUE(Shown(screen->_toLevelSelect.Get()));
    screen->_toLevelSelect->Press();
    // The menu comes up over several frames. The instances are tested for null before they are
    // used, since they may not exist while the scene is loading.
    ASSERT_TRUE(RunUntil([this] {
        return engine->ActiveSceneName() == "Menu" && !Loading::IsVisible() && LevelsScreen::instance() &&
               MenuScreensManager::Instanse() &&
               MenuScreensManager::Instanse()->Current() == LevelsScreen::instance();
    }));
    EXPECT_EQ(GameData::stateScreen, StateScreen::Level);
    EXPECT_EQ(Game::VehicleName(), "");
    EXPECT_FALSE(Game::PropNames());
}

TEST_F(EndScreenTest, AGoalReachedPaysItsRewardAndShowsTheNextGoal) {
    App::UserData().GoalIndex().SetAndSave(0);
    const Goal& first = App::Goals()[0];
    const Goal& next = App::Goals()[1];
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    // The goal is completed during the run, before the movement ends, so that the end screen finds
    // it done.
    game->CompleteGoal();
    game->DollOnMoveEnd();
    ASSERT_TRUE(RunToEndScreen(10));
    EndScreen* screen = game->_endScreen.Get();
    // Read once the run's own coins are in, so the rise checked below is the goal's reward alone.
    const int afterRun = App::UserData().Coins().Value();
    EXPECT_EQ(screen->_goalRewardText->Value(), first.Reward());
    Run(1.5f);
    EXPECT_EQ(App::UserData().Coins().Value(), afterRun + first.Reward());
    // The panel changes in two stages: the reward is paid within the first 1.5 s, and the next
    // goal has replaced the old one by 4 s.
    Run(2.5f);
    EXPECT_EQ(screen->_goalText->GetText(), next.Description());
    EXPECT_EQ(screen->_goalRewardText->Value(), next.Reward());
    // Read back from the file, to show that the step to the next goal was saved and not just held
    // in memory.
    EXPECT_EQ(App::UserData().GoalIndex().GetFromFile(), 1);
}

TEST_F(EndScreenTest, WithNoGoalLeftThePanelSaysAllGoalsAreDone) {
    // An index equal to the number of goals is one past the last, which means that none is left.
    App::UserData().GoalIndex().SetAndSave(static_cast<int>(App::Goals().size()));
    EndScreen* screen = EndWith(10);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_goalText->GetText(), Sl::GetValue("GoalsCompleted"));
    EXPECT_FALSE(screen->_goalRewardText->GetGameObject()->ActiveSelf());
}

TEST_F(EndScreenTest, TheSandboxPaysNothingAndOffersRestartAndMenuOnly) {
    GameData::mode = GameMode::CheatMode;
    const int before = App::UserData().Coins().Value();
    EndScreen* screen = EndWith(100000);
    ASSERT_NE(screen, nullptr);
    // RunCoins by itself still gives coins in this mode (60 for a score of 1000), so the zero is
    // the end screen's own rule for the sandbox.
    EXPECT_EQ(screen->Num(), 0);
    EXPECT_EQ(App::UserData().Coins().Value(), before);
    Wait(1.5f);
    EXPECT_FALSE(Shown(screen->_X2GoldButton.Get()));
    // Side by side about the middle, apart.
    const float restartX = screen->_restartButton->GetTransform()->LocalPosition().x;
    const float menuX = screen->_menuButton->GetTransform()->LocalPosition().x;
    // Opposite positions of equal size put the middle between the two buttons at zero.
    EXPECT_FLOAT_EQ(restartX, -menuX);
    const float width = screen->_menuButton->GetComponent<zv::RectTransform>()->SizeDelta().x;
    EXPECT_GE(menuX - restartX, width) << "the buttons do not overlap";
    EXPECT_TRUE(Shown(screen->_menuButton.Get()));
    EXPECT_FALSE(Shown(screen->_toLevelSelect.Get()));
}

TEST_F(EndScreenTest, TheDoubleCoinsPayOnceForACompletedAd) {
    EndScreen* screen = EndWith(1000);
    ASSERT_NE(screen, nullptr);
    Wait(1.5f);
    WithAds();
    const int before = App::UserData().Coins().Value();
    screen->DoubleCoinsClick();
    // Ends the wait as soon as the balance moves; the exact sum is checked on the next line.
    EXPECT_TRUE(LetTheAdsPlay([&] { return App::UserData().Coins().Value() != before; }));
    // The ad pays the run's 60 coins a second time, on top of the 60 already in the balance.
    EXPECT_EQ(App::UserData().Coins().Value(), before + 60);
    EXPECT_FALSE(screen->_X2GoldButton->GetGameObject()->ActiveSelf());
    // Another completed ad for it (an old request, a second tap) pays nothing more.
    screen->DoubleCoinsClick();
    LetTheAdsPlay();
    EXPECT_EQ(App::UserData().Coins().Value(), before + 60);
}

TEST_F(EndScreenTest, EveryLevelsRewardIconFitsItsBox) {
    // Vehicles, characters, props and coins: each picture within the box the screen gave it.
    for (const std::string& level : App::LevelNames()) {
        SCOPED_TRACE(level);
        Game* game = StartRun(level);
        ASSERT_NE(game, nullptr);
        game->DollOnMoveEnd();
        ASSERT_TRUE(RunToEndScreen(10));
        EndScreen* screen = game->_endScreen.Get();
        // The largest width and height allowed for the vehicle picture and for the picture of
        // other rewards. Both are checked on every level, with half a unit of slack.
        const struct {
            zv::Image* image;
            zv::Vector2 box;
        } icons[] = {{screen->RewardVehicleImage.Get(), {150, 130}}, {screen->LevelRewardImage.Get(), {120, 110}}};
        for (const auto& icon : icons) {
            ASSERT_NE(icon.image, nullptr);
            const zv::Vector2 size = icon.image->GetRectTransform()->SizeDelta();
            EXPECT_LE(size.x, icon.box.x + 0.5f);
            EXPECT_LE(size.y, icon.box.y + 0.5f);
        }
    }
}

TEST_F(EndScreenTest, TheLevelRewardIsClaimedOnceWhenFullAndNeverBefore) {
    // "1. Simple Stairs" rewards 10000 coins.
    StoredEntry::WriteInt("10000 Coin", 75);
    EndScreen* screen = EndWith(10);
    ASSERT_NE(screen, nullptr);
    Run(2.0f);  // the bar fills, the pop-up comes
    // One finished run adds 25 to the stored progress, so 75 becomes 100 and the reward is full.
    EXPECT_EQ(LevelReward::Progress("10000 Coin"), 100);
    EXPECT_EQ(screen->AmoutRewardTxt->GetText(), "100%");
    EXPECT_TRUE(screen->PopUpWatchAd->ActiveSelf());
    WithAds();
    // A score of 10 comes to 0.3 coins, which rounds to nothing, so the 10000 below can only be
    // the reward.
    const int before = App::UserData().Coins().Value();
    screen->WatchAdOnPopUpButton->Press();
    EXPECT_TRUE(LetTheAdsPlay([] { return App::UserData().GetItemBuyStatus("10000 Coin"); }));
    EXPECT_TRUE(App::UserData().GetItemBuyStatus("10000 Coin"));
    EXPECT_EQ(App::UserData().Coins().Value(), before + 10000);
    EXPECT_EQ(screen->AmoutRewardTxt->GetText(), "Done");
    // The screen's other way to the same reward has to refuse as well, once the item is marked as
    // bought.
    screen->WatchAdBTNOnClick();
    LetTheAdsPlay();
    EXPECT_EQ(App::UserData().Coins().Value(), before + 10000) << "claimed already";
}

TEST_F(EndScreenTest, ARewardNotYetFullCannotBeClaimed) {
    // 25 stored and 25 for this run make 50, half of what the reward needs, so the pop-up stays
    // away.
    StoredEntry::WriteInt("10000 Coin", 25);
    EndScreen* screen = EndWith(10);
    ASSERT_NE(screen, nullptr);
    Run(2.0f);
    EXPECT_EQ(screen->AmoutRewardTxt->GetText(), "50%");
    EXPECT_FALSE(screen->PopUpWatchAd->ActiveSelf());
    WithAds();
    const int before = App::UserData().Coins().Value();
    // Called directly, as the pop-up with its button isn't shown. Even with an ad ready and time
    // for it to play, neither the item nor the balance may change.
    screen->WatchAdBTNOnClick();
    LetTheAdsPlay();
    EXPECT_FALSE(App::UserData().GetItemBuyStatus("10000 Coin"));
    EXPECT_EQ(App::UserData().Coins().Value(), before);
}

}  // namespace
}  // namespace zorvane::test
