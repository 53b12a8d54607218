// The offers in the real game scene: the fifth run brings the trial offer, a run whose doll
// touched the mystery box shows the box screen before the end screen, and a hero lent by
// try-a-hero plays that run and is taken back at its end screen.
#include "engine/core/Time.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/OfferCounters.h"
#include "game/data/UserData.h"
#include "game/physics/Doll.h"
#include "game/run/EndScreen.h"
#include "game/run/Game.h"
#include "game/run/PowerBar.h"
#include "game/scenes/HeadlessRun.h"
#include "game/services/ServiceObjects.h"
#include "game/ui/MysteryBoxScreen.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/TryHeroPopUp.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {
namespace {

// Plays whole runs in the real game scene and checks what the offers do before, during and after
// them. StartScene loads the scene and waits for its set-up, Run pushes the doll and steps frames
// until the end screen or the box screen shows, and the tests then read counters, coins and
// ownership. Counters and ownership have to be written before StartScene, because the scene
// decides on its offers while loading. Doll name, level, mode and random seed are fixed for
// repeatable runs.
class GameOffers : public SceneTest {
  protected:
    GameOffers() {
        App::Init();
        Game::Clear();
        Game::SetDollName(App::DollNames().front());
        App::SetCurrentLevelName("2. Rat Hole");
        GameData::mode = GameMode::Normal;
        Game::randomSeed = 7;
    }
    ~GameOffers() override { Game::ResetForTests(); }

    // A new game scene, set up.
    Game* StartScene() {
        engine->LoadSceneNow("Game");
        Game* game = Game::Instanse();
        // Set-up takes some frames after loading; ten are allowed, and a missing game ends the
        // loop at once.
        for (int i = 0; i < 10 && game && !game->IsSetUp(); ++i) engine->Frame(HeadlessRun::FrameSeconds());
        EXPECT_TRUE(game && game->IsSetUp());
        return game;
    }
    MysteryBoxScreen* BoxScreen() {
        zv::GameObject* go = Find("MysteryBoxScreen");
        return go ? go->GetComponent<MysteryBoxScreen>() : nullptr;
    }
    // The push at full power and frames until the end screen or the box screen shows.
    void Run(Game* game, bool touchTheBox = false) {
        game->_powerBar->SetValue(1.0f);
        game->PlayButtonClick();
        // Stands in for the doll touching the box, right after the push, so no test depends on
        // where the doll flies.
        if (touchTheBox) game->TurnOnMysteryBox();
        const double at = zv::Time::NowPrecise();
        while (zv::Time::NowPrecise() - at < 60) {
            if (game->_endScreen->IsShown()) return;
            if (MysteryBoxScreen* box = BoxScreen(); box && box->GetGameObject()->ActiveInHierarchy()) return;
            // A scale of 0 means the run is held by the impact pop-up; closing it is what lets the
            // run go on.
            if (zv::Time::TimeScale() == 0.0f) game->ThunderImpactCloseClick();
            engine->Frame(HeadlessRun::FrameSeconds());
        }
        ADD_FAILURE() << "the run did not end";
    }
    bool OfferShown() {
        RewardScreen* trial = RewardScreen::instance();
        // No reward screen at all counts as no offer shown.
        return trial && trial->panelReward->ActiveSelf();
    }
};

TEST_F(GameOffers, TheFifthRunBringsTheTrialOffer) {
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE(run);
        Game* game = StartScene();
        EXPECT_FALSE(OfferShown());
        Run(game);
        // The counter rises by one with each finished run. The offer comes with the scene after
        // the fifth, and refusing it sets the counter back to 0.
        EXPECT_EQ(GameData::totalDismountCurrent(), run);
    }
    StartScene();
    EXPECT_TRUE(OfferShown());
    Shot("trial_offer_in_run");
    Click(RewardScreen::instance()->noThanksButton->GetGameObject());
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(GameData::totalDismountCurrent(), 0);
}

TEST_F(GameOffers, ARunningTrialShowsItsLineInTheHud) {
    // The three stored values make up the line: the kind of reward, the 3 behind "x3" and the 2
    // dismounts left.
    OfferCounters::SetCurrentReward(RewardGame::MultiCoin);
    OfferCounters::SetHsCoin(3);
    OfferCounters::SetCountPlayReward(2);
    StartScene();
    Frames(60);
    RewardScreen* trial = RewardScreen::instance();
    ASSERT_NE(trial, nullptr);
    EXPECT_FALSE(trial->panelReward->ActiveSelf());
    EXPECT_EQ(trial->labelReward->GetText(), "Get x3 Coins on Dismount done 2 Dismounts left");
    Shot("trial_line_in_run");
}

TEST_F(GameOffers, ATouchedBoxShowsItsScreenBeforeTheEndScreen) {
    Game* game = StartScene();
    Run(game, true);
    MysteryBoxScreen* box = BoxScreen();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(game->_endScreen->IsShown());
    Frames(60);
    Shot("mystery_box_in_run");
    // Read before the box is opened, because the prize is added to the wallet as it rises over the
    // following frames.
    const int coins = App::UserData().Coins().Value();
    box->BoxOnClick(0);
    Frames(90);  // the wallet's rise lands
    EXPECT_EQ(App::UserData().Coins().Value(), coins + box->LastCoins());
    Click(box->BackButton->GetGameObject());
    EXPECT_FALSE(box->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(game->_endScreen->IsShown());
    EXPECT_FALSE(game->HaveMysteryBox());
}

TEST_F(GameOffers, ALentHeroPlaysTheRunAndIsTakenBackAtItsEnd) {
    AddServiceObjects();
    // The hero must not be owned, otherwise there would be nothing to lend and nothing to take
    // back.
    App::UserData().SetAndSaveItemBuyStatus("Spoodie", false);
    OfferCounters::SetCurrentTryHeroReward(4);
    Game* game = StartScene();
    TryHeroPopUp* popUp = TryHeroPopUp::Instance();
    ASSERT_NE(popUp, nullptr);
    ASSERT_TRUE(popUp->GetGameObject()->ActiveSelf());
    EXPECT_EQ(popUp->OfferedHero(), "Spoodie");
    // The SDK services finish their work outside the frames, so each round waits for them and then
    // gives the game frames to take in the answer.
    for (int i = 0; i < 30; ++i) {
        zv::SdkServices::Get().WaitIdle();
        Frames(2);
    }
    Click(popUp->_watchButton->GetGameObject());
    for (int i = 0; i < 30; ++i) {
        zv::SdkServices::Get().WaitIdle();
        Frames(5);
    }
    // While lent, the hero reads as bought and has already replaced the doll in the current run.
    EXPECT_TRUE(App::UserData().GetItemBuyStatus("Spoodie"));
    ASSERT_NE(game->Doll(), nullptr);
    EXPECT_EQ(game->Doll()->Name(), "Spoodie");
    EXPECT_FALSE(game->_heroesPopUpButton->GetGameObject()->ActiveSelf());
    Run(game);
    // A run that touched the box shows it first; the hero goes back at the end screen.
    if (MysteryBoxScreen* box = BoxScreen(); box && box->GetGameObject()->ActiveInHierarchy()) {
        EXPECT_TRUE(App::UserData().GetItemBuyStatus("Spoodie"));
        // Leaving the box screen opens the end screen, and that is where the loan ends: the hero
        // reads as not bought again and the doll chosen in the constructor returns.
        box->BackOnClick();
    }
    ASSERT_TRUE(game->_endScreen->IsShown());
    EXPECT_FALSE(App::UserData().GetItemBuyStatus("Spoodie"));
    EXPECT_EQ(OfferCounters::CurrentTryingHero(), "");
    EXPECT_EQ(Game::DollName(), App::DollNames().front());
}

TEST_F(GameOffers, WithEveryHeroOwnedThereIsNoTryHeroButton) {
    OfferCounters::SetCurrentTryHeroReward(9);
    Game* game = StartScene();
    EXPECT_FALSE(game->_heroesPopUpButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(TryHeroPopUp::Instance()->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace zorvane::test
