// The rate prompt: at the fifth end screen after the last prompt, not on a level whose reward
// item is full, never again once the player chose to rate; its coins are promised and paid
// only while the remote switch pays them. The pause dialog and the keys of the desktop.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/net/UrlOpener.h"
#include "game/data/StoredEntry.h"
#include "game/physics/Doll.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/MessageBox.h"
#include "game/ui/MyButton.h"
#include "tests/game/run/RunScene.h"

namespace zorvane::test {
namespace {

// The fixture redirects opened addresses into `opened`, so a test can count them instead of
// leaving the program.
class RatePromptTest : public RunScene {
  protected:
    RatePromptTest() {
        zv::UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
    }
    // The handler captures this fixture, so it is cleared here, before `opened` is destroyed; a
    // handler left in place would write into a dead vector.
    ~RatePromptTest() override { zv::UrlOpener::SetHandler({}); }
    bool PromptShown() const { return Game::Instanse()->_rateScreen->ActiveSelf(); }
    std::vector<std::string> opened;
};

// The count runs 1, 2, 3, 4 with the prompt hidden, and the fifth check shows it and puts the
// count back to 0. RateLater only hides it: the stored choice stays 0, so a later round can ask
// again.
TEST_F(RatePromptTest, TheFifthCheckShowsThePromptAndStartsTheCountAgain) {
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    for (int i = 1; i <= 4; ++i) {
        game->CheckShowRate();
        EXPECT_EQ(Game::PlayCountForRate(), i);
        EXPECT_FALSE(PromptShown());
    }
    game->CheckShowRate();
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(Game::PlayCountForRate(), 0);
    game->RateLater();
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(Game::RateTheGame(), 0);
}

TEST_F(RatePromptTest, AFullRewardItemSkipsThePromptAndRatingEndsItForGood) {
    StoredEntry::WriteInt("10000 Coin", 100);  // the reward item of the first level
    // With 4 already counted, the next check is the fifth and would show the prompt if the item
    // were not full.
    Game::SetPlayCountForRate(4);
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    game->CheckShowRate();
    EXPECT_FALSE(PromptShown());
    // The skipped prompt still uses up its round: the count is 0 again, so the next chance comes
    // five checks later.
    EXPECT_EQ(Game::PlayCountForRate(), 0);

    StoredEntry::WriteInt("10000 Coin", 50);
    Game::SetPlayCountForRate(4);
    game->CheckShowRate();
    ASSERT_TRUE(PromptShown());
    game->RateNow();
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(Game::RateTheGame(), 1);
    EXPECT_EQ(opened.size(), 0u) << "no publisher bridge in this scene, so no store page";
    // Ten checks would be two full rounds for a player who had not rated, so a prompt or a count
    // left by either would show up here.
    for (int i = 0; i < 10; ++i) game->CheckShowRate();
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(Game::PlayCountForRate(), 0) << "once rated, nothing counts";
}

// The wording and the payment follow the remote switch (off by default).
TEST_F(RatePromptTest, CoinsArePromisedAndPaidOnlyWhereTheSwitchPaysThem) {
    struct Case {
        int rateType;
        const char* label;
        int paid;
    };
    for (const Case& c : {Case{0, "Like our game? Please let us know", 0},
                          Case{1, "Having fun?\nRate us for 10000 coins", 10000}}) {
        AnalyticsManager::SetRateType(c.rateType);
        // RateNow stores the choice as 1, so each pass begins from an unrated player.
        Game::SetRateTheGame(0);
        Game* game = StartRun();
        ASSERT_NE(game, nullptr);
        game->ShowRateScreen();
        EXPECT_EQ(TextOf(game->labelRate), c.label);
        // Read after the screen is up and before the choice, so that the difference is the payment
        // of RateNow alone.
        const int before = App::UserData().Coins().Value();
        game->RateNow();
        EXPECT_EQ(App::UserData().Coins().Value(), before + c.paid);
    }
}

// A scale of 0.5 refuses the pause, while 0.2 accepts it. Resuming must bring back the 0.2 it
// found and not 1, or a pause would cut slow motion short.
TEST_F(RatePromptTest, PauseFreezesTheWorldOnlyAtAPlainTimeScaleAndResumes) {
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    zv::Time::SetTimeScale(0.5f);  // easing out of slow motion
    game->PauseButtonClick();
    EXPECT_FALSE(MessageBox::IsShowing());
    zv::Time::SetTimeScale(0.2f);
    game->PauseButtonClick();
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(zv::Time::TimeScale(), 0.0f);
    // 0.6 s is 37 frames of 1/60 s; they pass although the time scale is 0, and only then is the
    // dialog answered.
    Wait(0.6f);
    MessageBox::Instance()->OkClick();  // "Resume"
    EXPECT_FLOAT_EQ(zv::Time::TimeScale(), 0.2f);
    EXPECT_EQ(engine->ActiveSceneName(), "Game");
}

TEST_F(RatePromptTest, TheSpaceBarHoldsThePlayButtonAndEscapePausesAndResumes) {
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    Wait(1.0f);
    // A queued key is seen by the next frame, so each press and release is followed by a frame
    // before anything is checked.
    zv::Input::QueueKey(zv::KeyCode::Space, true);
    Frames(1);
    EXPECT_TRUE(game->_powerBar->IsSwinging());
    Frames(10);
    zv::Input::QueueKey(zv::KeyCode::Space, false);
    Frames(1);
    EXPECT_TRUE(game->Doll()->IsSimulating()) << "the release pushes";
    EXPECT_EQ(game->_playButton->Text(), "RESET");

    zv::Input::QueueKey(zv::KeyCode::Escape, true);
    Frames(1);
    // This release is taken up by the frames of the wait below, so that the second Escape is a new
    // press and not the first one still held.
    zv::Input::QueueKey(zv::KeyCode::Escape, false);
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(zv::Time::TimeScale(), 0.0f);
    Wait(0.6f);
    zv::Input::QueueKey(zv::KeyCode::Escape, true);
    Frames(1);
    zv::Input::QueueKey(zv::KeyCode::Escape, false);
    EXPECT_EQ(zv::Time::TimeScale(), 1.0f) << "Escape backs out of the pause";
    EXPECT_EQ(engine->ActiveSceneName(), "Game");
}

TEST_F(RatePromptTest, TheDebugKeysWorkOnlyWhenAskedFor) {
    for (bool debug : {false, true}) {
        // The switch is static and outlives the scene, so each pass sets it before its run starts.
        Game::debugKeys = debug;
        Game* game = StartRun();
        ASSERT_NE(game, nullptr);
        zv::Input::QueueKey(zv::KeyCode::D, true);
        Frames(1);
        zv::Input::QueueKey(zv::KeyCode::D, false);
        Frames(1);
        EXPECT_EQ(game->Doll()->IsSimulating(), debug);
        zv::Input::QueueKey(zv::KeyCode::A, true);
        Frames(1);
        // Find is expected to miss the hidden interface, so a null result means that A worked.
        EXPECT_EQ(zv::GameObject::Find("GUI") == nullptr, debug) << "A hides the interface";
        zv::Input::QueueKey(zv::KeyCode::A, false);
        zv::Input::QueueKey(zv::KeyCode::S, true);
        Frames(1);
        zv::Input::QueueKey(zv::KeyCode::S, false);
        // S shows the interface again. Without the debug keys it was never hidden, so the same
        // check holds in both passes.
        EXPECT_NE(zv::GameObject::Find("GUI"), nullptr);
    }
}

}  // namespace
}  // namespace zorvane::test
