// A run in the real game scene: the set-up from the carried choices, the push and what it
// counts, the end of the run (record, goal, reward item, statistics, hand-over), and the
// restart and the way to the menu with what they keep of the set-up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/CustomLevel.h"
#include "game/data/DismountData.h"
#include "game/data/Goal.h"
#include "game/data/LevelReward.h"
#include "game/data/OfferCounters.h"
#include "game/data/StoredEntry.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/Level.h"
#include "game/physics/PropPlaceholder.h"
#include "game/physics/Vehicle.h"
#include "game/run/ScorePanel.h"
#include "game/ui/MessageBox.h"
#include "game/ui/MyButton.h"
#include "game/ui/Window.h"
#include "tests/game/run/RunScene.h"

namespace zorvane::test {
namespace {

class GameRunTest : public RunScene {};

TEST_F(GameRunTest, TheSetUpBuildsTheRunFromTheCarriedChoices) {
    Game::SetVehicleName("Scooter");
    // Names go by slot index, and an empty name leaves its slot empty. Here "Saw" at index 1
    // becomes an object called "prop1" at the level's placeholder 1, while slots 0 and 2 stay as
    // null entries, so the list still has three.
    Game::SetPropNames(std::vector<std::string>{"", "Saw", ""});
    // Stored before the run starts, because the score panel is expected to show it as the best
    // score once the set-up is done.
    App::UserData().SetAndSaveLevelRecord(kLevel, 1234);
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);

    ASSERT_NE(game->Doll(), nullptr);
    EXPECT_EQ(game->Doll()->Name(), App::DollNames().front()) << "a first visit plays the first character";
    EXPECT_EQ(game->Doll()->GetTransform()->Parent(), game->GetTransform());
    ASSERT_NE(game->Vehicle(), nullptr);
    EXPECT_EQ(game->Vehicle()->GetGameObject()->Name(), "Scooter(Clone)");
    ASSERT_NE(game->Level(), nullptr);
    EXPECT_EQ(game->Level()->Name(), kLevel);

    ASSERT_EQ(game->Props().size(), 3u);
    EXPECT_EQ(game->Props()[0].Get(), nullptr);
    ASSERT_NE(game->Props()[1].Get(), nullptr);
    EXPECT_EQ(game->Props()[1]->Name(), "prop1");
    EXPECT_EQ(game->Props()[1]->GetTransform()->Position(),
              game->Level()->PropPlaceholders[1]->GetTransform()->Position());
    EXPECT_EQ(game->Props()[2].Get(), nullptr);

    EXPECT_EQ(game->_playButton->Text(), "START");
    EXPECT_EQ(game->ScorePanel()->BestScore(), 1234);
    EXPECT_EQ(game->_window->Elements().size(), 20u);
    EXPECT_TRUE(game->CanShowThunderPopUp);
    EXPECT_FALSE(game->CanCallEndCount);
    EXPECT_EQ(StoredEntry::ReadInt("TimeToShowImpactPopUp"), 0) << "the set-up stores the pop-up counter";
    Wait(1.0f);
    EXPECT_TRUE(Shown(game->_playButton.Get()));
    EXPECT_TRUE(Shown(game->_vehicleButton.Get()));
    EXPECT_TRUE(Shown(game->_changeModeButton.Get())) << "the manual/auto toggle comes with a vehicle";
}

TEST_F(GameRunTest, CarriedChoicesThatDoNotFitTheLevelAreLeftOut) {
    // Names carried from a level with five slots onto one with three; a vehicle and a
    // character that are no longer templates.
    Game::SetPropNames(std::vector<std::string>{"", "Saw", "", "TNT", "Saw"});
    Game::SetVehicleName("A Vehicle Gone");
    Game::SetDollName("A Character Gone");
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    // The carried names may be absent altogether, which is the state after a return to the menu,
    // so their presence is asserted before they are dereferenced.
    ASSERT_TRUE(Game::PropNames());
    // Five names are cut to the three slots of this level: indices 3 ("TNT") and 4 ("Saw") go, and
    // the first three keep their places. The carried list itself is shortened, not just the
    // objects built from it.
    EXPECT_EQ(*Game::PropNames(), (std::vector<std::string>{"", "Saw", ""}));
    EXPECT_NE(game->Props()[1].Get(), nullptr);
    EXPECT_EQ(zv::GameObject::Find("prop3"), nullptr);
    // The two unknown names end differently. A run can do without a vehicle, so that name is
    // cleared to empty; it needs a character, so that one falls back to the first in the list.
    EXPECT_EQ(game->Vehicle(), nullptr);
    EXPECT_EQ(Game::VehicleName(), "");
    ASSERT_NE(game->Doll(), nullptr);
    EXPECT_EQ(Game::DollName(), App::DollNames().front());
}

TEST_F(GameRunTest, AWholeRunCountsDownThenPaysAndRecordsItsResults) {
    // The wallet is read before the run because the payment is checked as a rise over this
    // balance.
    const int coinsBefore = App::UserData().Coins().Value();
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    Push(1.0f);
    EXPECT_EQ(game->_playButton->Text(), "RESET");
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::StartsCount), 1);

    // The countdown as the player sees it.
    std::vector<std::string> shown;
    // The run goes frame by frame so that no number of the count is missed. The bound of 2000
    // frames makes a run that never ends fail at the assertion below instead of hanging.
    for (int i = 0; i < 2000 && !game->_endScreen->IsShown(); ++i) {
        zv::Text* count = game->_endCountText.Get();
        // The same label carries the closing title once the run is completed, so its text counts
        // as a countdown number only before that. A number stays up for many frames and is noted
        // once, when it differs from the last one noted.
        if (count->GetGameObject()->ActiveSelf() && !game->IsCompleted() &&
            (shown.empty() || shown.back() != count->GetText()))
            shown.push_back(count->GetText());
        engine->Frame(HeadlessRun::FrameSeconds());
    }
    ASSERT_TRUE(game->_endScreen->IsShown());
    ASSERT_GE(shown.size(), 3u);
    // The last three entries alone are compared, since a doll that rests briefly and moves again
    // leaves broken-off counts in front: "3", "2", "3", "2", "1" would pass too.
    EXPECT_EQ(std::vector<std::string>(shown.end() - 3, shown.end()),
              (std::vector<std::string>{"3", "2", "1"}));

    const int score = game->ScorePanel()->Score();
    // The expected coins are worked out from the score this run really reached, as the physics
    // decides the score and no fixed number could be written here.
    const int coins = EndScreen::RunCoins(score, false, GameMode::Normal, RewardGame::None, 2, 500);
    EXPECT_EQ(game->_endScreen->Num(), coins);
    Wait(1.5f);  // a rise of the wallet lands after 1.2 s
    EXPECT_GE(App::UserData().Coins().GetFromFile(), coinsBefore + coins);

    const Doll* doll = game->Doll();
    EXPECT_EQ(App::UserData().GetLevelRecord(kLevel), score);
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::BestScore), score);
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::BrokenBones), doll->TotalBoneBreaksCount());
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::FlipsCount), doll->TotalFlipCount());
    // Air time is measured as a fraction but kept as a whole number, so the expected value has to
    // be rounded the same way.
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::AirTime), zv::Mathf::RoundToInt(doll->TotalAirTime()));
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::TotalDismemberments),
              static_cast<int>(doll->TearedParts().size()));
    // One run moves this item by one step of 25, starting from nothing.
    EXPECT_EQ(LevelReward::Progress("10000 Coin"), 25) << "the level's reward item";
    EXPECT_EQ(Game::PlayCountForRate(), 1);

    const auto& record = App::ReplayData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->DollName(), doll->Name());
    EXPECT_EQ(record->LevelName(), kLevel);
    EXPECT_EQ(record->VehicleName(), "");
    EXPECT_EQ(record->Score(), score);
    EXPECT_NE(App::Replay(), nullptr) << "the run was recorded for its replay";
}

TEST_F(GameRunTest, ARestartKeepsTheSetUpAndTheMenuClearsItButTheCharacter) {
    Game::SetVehicleName("Scooter");
    Game::SetPropNames(std::vector<std::string>{"Saw", "", ""});
    Game::SetDollName("Red Man");
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    // The last pose of the scooter's set.
    const int last = static_cast<int>(game->CurrentPoses().size()) - 1;
    ASSERT_GT(last, 0);
    // One step back from the first pose wraps round to the last. This gives an index other than
    // the 0 that the menu resets to, so its survival across the restart can be seen.
    game->PrevPose();
    ASSERT_EQ(Game::PoseIndex(), last);
    Push();
    Run(1.0f);
    game->PlayButtonClick();  // the play button restarts a run under way
    // The instance can be null while the scene is being replaced, so it is tested before IsSetUp
    // is called on it. The loading screen has to be gone as well before the new run is looked at.
    ASSERT_TRUE(
        RunUntil([] { return Game::Instanse() && Game::Instanse()->IsSetUp() && !Loading::IsVisible(); }));
    // The pointer from before the restart may belong to a destroyed controller, so it is fetched
    // again before any use.
    game = Game::Instanse();
    EXPECT_FALSE(game->Doll()->IsSimulating());
    EXPECT_EQ(game->Vehicle()->GetGameObject()->Name(), "Scooter(Clone)");
    EXPECT_EQ(game->Doll()->Name(), "Red Man");
    EXPECT_NE(game->Props()[0].Get(), nullptr);
    EXPECT_EQ(Game::PoseIndex(), last);

    game->PauseButtonClick();
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(zv::Time::TimeScale(), 0.0f);
    Wait(0.6f);
    MessageBox::Instance()->CancelClick();  // "To Menu"
    ASSERT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "Menu"; }));
    // Vehicle, props, pose and manual mode belong to the set-up of one level and are dropped on
    // the way to the menu. The chosen character is the one choice expected to outlast it.
    EXPECT_EQ(Game::VehicleName(), "");
    EXPECT_FALSE(Game::PropNames());
    EXPECT_EQ(Game::PoseIndex(), 0);
    EXPECT_FALSE(Game::IsManualMode());
    EXPECT_EQ(Game::DollName(), "Red Man");
}

// What the push counts, and what a restart gives back, by mode.
TEST_F(GameRunTest, ThePushCountsTheRunByModeAndARestartGivesItBack) {
    // The first four numbers are expected after the push, and givenBack is the count of trial runs
    // left after the restart.
    struct Case {
        GameMode mode;
        float totalDismount;
        int current, tryHero, trialRunsLeft, givenBack;
    };
    // Every case starts from 0, 0, 0 and 2 trial runs. A normal push makes that 1, 1, 1 and 1, and
    // the restart returns the trial run, giving 2 again. In OnlineFake the trial run is spent but
    // not returned, so it stays at 1. Editor touches none of them, so its 2 is simply the starting
    // value.
    const Case cases[] = {
        {GameMode::Normal, 1, 1, 1, 1, 2},
        {GameMode::CheatMode, 1, 1, 1, 1, 2},
        {GameMode::OnlineFake, 0, 1, 1, 1, 1},  // the match keeps no count of the runs left
        {GameMode::Editor, 0, 0, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // These counters outlive a scene, so without the reset each case would start from what the
        // one before it left.
        GameData::totalDismount(0);
        GameData::totalDismountCurrent(0);
        OfferCounters::SetCurrentTryHeroReward(0);
        OfferCounters::SetCountPlayReward(2);
        GameData::mode = c.mode;
        Game* game = StartRun();
        ASSERT_NE(game, nullptr);
        Push();
        EXPECT_EQ(GameData::totalDismount(), c.totalDismount);
        EXPECT_EQ(GameData::totalDismountCurrent(), c.current);
        EXPECT_EQ(OfferCounters::CurrentTryHeroReward(), c.tryHero);
        EXPECT_EQ(OfferCounters::CountPlayReward(), c.trialRunsLeft);
        game->PlayButtonClick();
        // Checked straight after the click, with no frame in between: the counts are given back by
        // the click itself, not by the scene that loads afterwards.
        EXPECT_EQ(GameData::totalDismountCurrent(), 0);
        EXPECT_EQ(OfferCounters::CurrentTryHeroReward(), 0);
        EXPECT_EQ(OfferCounters::CountPlayReward(), c.givenBack);
        // The restart is left to finish before the next case changes the mode and starts a run of
        // its own.
        ASSERT_TRUE(RunUntil(
            [] { return Game::Instanse() && Game::Instanse()->IsSetUp() && !Loading::IsVisible(); }));
    }
}

// The goal at the end of a normal run: reset and saved, or kept and saved.
TEST_F(GameRunTest, TheEndOfARunResetsOrKeepsTheGoalProgressAndSavesIt) {
    const std::vector<Goal>& goals = App::Goals();
    // Finds the first goal of the wanted kind whose amount is above 10, so that the progress of 3
    // used below cannot reach it by itself. It returns -1 when there is none, which the assertions
    // after it turn into a failure.
    auto first = [&](bool inOne) {
        for (size_t i = 0; i < goals.size(); ++i) {
            if (goals[i].InOneDismount() == inOne && goals[i].Amount() > 10) return static_cast<int>(i);
        }
        return -1;
    };
    struct Case {
        const char* what;
        int index;
        float progress;
        bool complete;
        float stored;
        int indexAfter;
    };
    const int within = first(true), over = first(false);
    ASSERT_GE(within, 0);
    ASSERT_GE(over, 0);
    // One past the last valid index, which stands for having no goal left.
    const int past = static_cast<int>(goals.size());
    // With a progress of 3, a missed goal within one run is stored as 0 and one over many runs as
    // 3, both at the same index. A reached goal stores 0 and moves the index on by one. With no
    // goal left the index must not move further.
    const Case cases[] = {
        {"a goal within one run, missed", within, 3, false, 0, within},
        {"a goal over many runs, missed", over, 3, false, 3, over},
        {"a goal reached", over, 3, true, 0, over + 1},
        {"no goal left", past, 3, false, 0, past},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App::UserData().GoalIndex().SetAndSave(c.index);
        App::UserData().GoalValue().SetAndSave(0);
        Game* game = StartRun();
        ASSERT_NE(game, nullptr);
        // Set changes the value in memory while the file still holds the 0 saved above. A 3 read
        // from the file at the end therefore proves that the end of the run saved it.
        App::UserData().GoalValue().Set(c.progress);
        if (c.complete) game->CompleteGoal();
        // The doll rests where it stands: the countdown ends the run.
        game->DollOnMoveEnd();
        Run(kToResults);
        ASSERT_TRUE(game->IsCompleted());
        EXPECT_FLOAT_EQ(App::UserData().GoalValue().GetFromFile(), c.stored);
        EXPECT_EQ(App::UserData().GoalIndex().GetFromFile(), c.indexAfter);
    }
}

TEST_F(GameRunTest, OnlyABestScoreAboveTheRecordIsANewRecord) {
    struct Case {
        int record, best;
        bool isNew;
    };
    // The comparison is strict: 5000 against a record of 5000 is no new record, while 5000 against
    // 4999 is.
    for (const Case& c : {Case{5000, 5000, false}, Case{4999, 5000, true}}) {
        App::UserData().SetAndSaveLevelRecord(kLevel, c.record);
        Game* game = StartRun();
        ASSERT_NE(game, nullptr);
        // The best score is set by hand and the doll is then reported at rest, so the outcome does
        // not depend on what the physics would score.
        game->ScorePanel()->SetBestScore(c.best);
        game->DollOnMoveEnd();
        Run(kToResults);
        ASSERT_TRUE(game->IsCompleted());
        // The stored record is 5000 in both cases, so it is the label checked next that tells them
        // apart.
        EXPECT_EQ(App::UserData().GetLevelRecord(kLevel), c.isNew ? c.best : c.record);
        EXPECT_EQ(game->_endCountText->GetGameObject()->ActiveSelf(), c.isNew);
        // The text is set in both cases, even though the label stays hidden when there is no new
        // record.
        EXPECT_EQ(game->_endCountText->GetText(),
                  Sl::GetValue(c.isNew ? "LEVEL RECORD" : "DISMOUNT COMPLETED"));
    }
}

TEST_F(GameRunTest, OnlyNormalRunsOnABuiltInLevelMoveTheRewardItem) {
    // "2. Rat Hole" rewards the Scooter: a quarter a run, full after four, then no more.
    for (int run = 1; run <= 5; ++run) {
        Game* game = StartRun("2. Rat Hole");
        ASSERT_NE(game, nullptr);
        game->DollOnMoveEnd();
        Run(kToResults);
        ASSERT_TRUE(game->IsCompleted());
        // Progress carries over from run to run: 25, 50, 75, 100, and the fifth run stays at 100
        // where 125 would be past the end.
        EXPECT_EQ(LevelReward::Progress("Scooter"), std::min(run * 25, 100)) << "run " << run;
    }
    GameData::mode = GameMode::CheatMode;
    // Set to 0 so that any other value after the run could only come from the sandbox run itself.
    StoredEntry::WriteInt("10000 Coin", 0);
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    game->DollOnMoveEnd();
    Run(kToResults);
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_EQ(LevelReward::Progress("10000 Coin"), 0) << "the sandbox";
}

TEST_F(GameRunTest, ACustomLevelOfNothingStillEndsOnTheGamesFloor) {
    GameData::mode = GameMode::Editor;
    // The custom level and its name are handed over before the scene loads, so that they are in
    // place when the set-up builds the run.
    App::SetCustomLevel(std::make_shared<CustomLevel>("Empty"));
    App::SetCurrentLevelName("Custom");
    engine->LoadSceneNow("Game");
    ASSERT_TRUE(RunUntil([] { return Game::Instanse() && Game::Instanse()->IsSetUp(); }, 10));
    Game* game = Game::Instanse();
    // With no slot machine, no offer can freeze the world between the rest and the end screen.
    game->_slotmachine = nullptr;
    EXPECT_EQ(game->Goal(), nullptr) << "no goal on a custom level";
    EXPECT_NE(zv::GameObject::Find("floor"), nullptr);
    Push();
    ASSERT_TRUE(RunToEndScreen(60)) << "the doll comes to rest on the floor";
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::StartsCount), 0) << "a custom level counts no start";
    Wait(1.5f);
    // The editor button depends on a flag, so it is compared with that flag instead of being
    // expected to show.
    EXPECT_EQ(Shown(game->_endScreen->_editorButton.Get()), EndScreen::editorAvailable);
    EXPECT_TRUE(Shown(game->_endScreen->_menuButton.Get()));
    EXPECT_FALSE(Shown(game->_endScreen->_toLevelSelect.Get()));
}

TEST_F(GameRunTest, ADollThatFallsOutOfTheLevelEndsItsRunAllTheSame) {
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    Push();
    Run(0.5f);
    // Far below everything the level holds, and falling.
    for (const auto& [name, part] : game->Doll()->Parts()) {
        // A part entry may be null or have no body, and such entries are passed over.
        if (zv::Rigidbody* body = part ? part->Rigidbody() : nullptr) {
            // Every body gets the same offset and the same velocity, so the parts keep their
            // places relative to one another and the doll is moved as a whole.
            body->SetPosition(body->Position() + zv::Vector3{0, -500, 0});
            body->SetVelocity({0, -30, 0});
        }
    }
    ASSERT_TRUE(RunToEndScreen(30));
    EXPECT_TRUE(game->IsCompleted());
}

TEST_F(GameRunTest, TheTipGoesWithThePushInEveryMode) {
    for (const GameMode mode : {GameMode::Normal, GameMode::CheatMode}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameData::mode = mode;
        Game* game = StartRun();
        ASSERT_NE(game, nullptr);
        Wait(1.5f);
        EXPECT_TRUE(Shown(game->_tipText.Get())) << "shown before the push";
        game->PlayButtonDown();
        Push();
        Wait(1.0f);
        EXPECT_FALSE(Shown(game->_tipText.Get())) << "gone after the push";
    }
}

TEST(LevelRewardTest, ProgressStepsByItem) {
    struct Case {
        const char* item;
        int step;
    };
    // The step sets how many runs fill an item: 25 takes four, 20 takes five and 10 takes ten.
    for (const Case& c :
         {Case{"10000 Coin", 25}, Case{"Scooter", 25}, Case{"3 TNT", 25}, Case{"25000 Coin", 20},
          Case{"Moped", 20}, Case{"Head Cam", 20}, Case{"50000 Coin", 10}, Case{"Saw", 10}}) {
        EXPECT_EQ(LevelReward::ProgressStep(c.item), c.step) << c.item;
    }
    EXPECT_EQ(LevelReward::CoinPack("25000 Coin"), 25000);
    // An item that is not a coin pack gives 0 coins, so the result also tells the two kinds apart.
    EXPECT_EQ(LevelReward::CoinPack("Scooter"), 0);
}

}  // namespace
}  // namespace zorvane::test
