// The end countdown: a rest counts "3", "2", "1"; a movement cancels it and the next rest
// counts from "3" again; the slot-machine offer comes instead at a later rest of a run every
// few countdowns, never in the sandbox and never without a slot machine in the scene.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/StoredEntry.h"
#include "game/physics/Doll.h"
#include "tests/game/run/RunScene.h"

namespace zorvane::test {
namespace {

class GameCountdownTest : public RunScene {
  protected:
    std::string Count() {
        zv::Text* count = Game::Instanse()->_endCountText.Get();
        return count->GetGameObject()->ActiveSelf() ? count->GetText() : std::string();
    }
    // Stand-ins for the slot machine and its board.
    void GiveSlotMachine(Game* game) {
        zv::GameObject* machine = zv::GameObject::Create("SlotMachine");
        zv::GameObject* board = zv::GameObject::Create("Board", machine->GetTransform());
        machine->SetActive(false);
        game->_slotmachine = machine;
        game->_slotmachineBoard = board;
    }
    static int StoredCounter() { return StoredEntry::ReadInt("TimeToShowImpactPopUp").value_or(-1); }
};

TEST_F(GameCountdownTest, AMovementCancelsTheCountAndTheNextRestCountsFromThree) {
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    game->DollOnMoveEnd();
    EXPECT_EQ(Count(), "") << "the first number comes after 0.75 s";
    Run(0.8f);
    EXPECT_EQ(Count(), "3");
    Run(0.8f);
    EXPECT_EQ(Count(), "2");
    game->DollOnMoveStart();
    EXPECT_EQ(Count(), "");
    Run(4.0f);
    EXPECT_EQ(Count(), "") << "nothing else starts";
    EXPECT_FALSE(game->IsCompleted());

    game->DollOnMoveEnd();
    Run(0.8f);
    EXPECT_EQ(Count(), "3");
    Run(kToResults);
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_TRUE(game->ScorePanel()->IsDisabled());
    // Rests and movements after the end change nothing.
    game->DollOnMoveStart();
    game->DollOnMoveEnd();
    Run(2.0f);
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_TRUE(game->_endScreen->IsShown());
}

TEST_F(GameCountdownTest, TheOfferComesAtASecondRestWhenItsCounterIsDown) {
    Game* game = StartRun();
    ASSERT_NE(game, nullptr);
    GiveSlotMachine(game);
    ASSERT_EQ(StoredCounter(), 0);
    // The rest that follows the push never brings the offer: it counts.
    game->DollOnMoveEnd();
    Run(0.8f);
    EXPECT_EQ(Count(), "3");
    game->DollOnMoveStart();
    // The second rest brings it, 1.5 s later, freezing the world.
    game->DollOnMoveEnd();
    Run(1.6f);
    EXPECT_EQ(zv::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(game->_slotmachineBoard->ActiveInHierarchy());
    EXPECT_EQ(StoredCounter(), 3);
    EXPECT_EQ(Count(), "");

    // Closed, the world goes on and the countdown runs, now without the offer.
    game->ThunderImpactCloseClick();
    EXPECT_EQ(zv::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(game->CanShowThunderPopUp);
    Run(kToResults);
    EXPECT_TRUE(game->IsCompleted());
    EXPECT_EQ(StoredCounter(), 2) << "each completed count lowers it";
}

TEST_F(GameCountdownTest, NoOfferInTheSandboxOrWithoutASlotMachineOrWhileTheCounterRuns) {
    struct Case {
        const char* what;
        GameMode mode;
        bool machine;
        int counter, counterAfter;
    };
    const Case cases[] = {
        {"the sandbox", GameMode::CheatMode, true, 0, 0},
        {"no slot machine in the scene", GameMode::Normal, false, 0, 0},
        {"the counter still running", GameMode::Normal, true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData::mode = c.mode;
        StoredEntry::WriteInt("TimeToShowImpactPopUp", c.counter);
        Game* game = StartRun();
        ASSERT_NE(game, nullptr);
        if (c.machine) GiveSlotMachine(game);
        game->DollOnMoveEnd();
        game->DollOnMoveStart();
        game->DollOnMoveEnd();
        Run(1.6f);
        EXPECT_EQ(zv::Time::TimeScale(), 1.0f);
        Run(kToResults);
        EXPECT_TRUE(game->IsCompleted());
        EXPECT_EQ(StoredCounter(), c.counterAfter);
    }
}

}  // namespace
}  // namespace zorvane::test
