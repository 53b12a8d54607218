/*
 * Checks how the player's settings, owned items, level records and statistics reach the preference
 * store and come back. Each test gets a fresh store through FreshGame; Reopen then shows that
 * values were really stored and not just held in memory. Settings and ownership flags are
 * scrambled in both key and value, while statistics are stored plainly. Setters flush at once,
 * which the tests see as no pending changes.
 */
#include <gtest/gtest.h>

#include "engine/storage/PrefStore.h"
#include "game/data/PrefScramble.h"
#include "game/data/UserData.h"
#include "tests/game/data/DataFixture.h"

namespace zorvane {
namespace {

using zv::PrefStore;

class UserDataTest : public ::testing::Test {
  protected:
    test::FreshGame game;
};

TEST_F(UserDataTest, FreshInstallReadsTheDefaults) {
    UserData u;
    EXPECT_EQ(u.Coins().Value(), 100);
    EXPECT_EQ(u.GoalIndex().Value(), 0);
    EXPECT_EQ(u.GoalValue().Value(), 0.0f);
    EXPECT_TRUE(u.Sound().Value());
    EXPECT_TRUE(u.SlowMo().Value());
    EXPECT_EQ(u.PlayedTime().Value(), 0);
    EXPECT_EQ(u.BackGroundColor().Value(), 0);
    EXPECT_EQ(u.GroundColor().Value(), 0);
    EXPECT_EQ(u.ParallaxElement().Value(), 0);
    EXPECT_FLOAT_EQ(u.GravityForce().Value(), 0.5f);
    EXPECT_FLOAT_EQ(u.GameSpeed().Value(), 0.5f);
    EXPECT_TRUE(u.CrazyTrap().Value());
    EXPECT_TRUE(u.UltimateSkills().Value());
    EXPECT_FALSE(u.UnbreakableVehicle().Value());
    EXPECT_TRUE(u.ControlCharacter().Value());
    EXPECT_TRUE(u.SpawnableDoll().Value());
    EXPECT_TRUE(u.SpawnableVehicle().Value());
    EXPECT_TRUE(u.SpawnableProp().Value());
    EXPECT_FALSE(u.BoughtAllDoll || u.BoughtAllVehicle || u.BoughtAllProp);
    // Reading writes nothing.
    EXPECT_EQ(PrefStore::Shared().PendingChanges(), 0u);
}

TEST_F(UserDataTest, EverySettingIsStoredScrambledUnderItsKey) {
    UserData u;
    u.SlowMo().SetAndSave(false);
    u.PlayedTime().SetAndSave(61);
    // The expected key and value are scrambled again here, so this works only while Encrypt gives
    // the same result for the same text. Booleans are stored as the word "False", not as 0.
    EXPECT_EQ(PrefStore::Shared().GetString(PrefScramble::Encrypt("SlowMo")), PrefScramble::Encrypt("False"));
    EXPECT_EQ(PrefStore::Shared().GetString(PrefScramble::Encrypt("PlayedTime")),
              PrefScramble::Encrypt("61"));
    game.Reopen();
    UserData again;
    EXPECT_FALSE(again.SlowMo().Value());
    EXPECT_EQ(again.PlayedTime().Value(), 61);
}

TEST_F(UserDataTest, OwnershipIsOneScrambledFlagPerName) {
    UserData u;
    EXPECT_FALSE(u.GetItemBuyStatus("Fated Plane"));
    u.SetAndSaveItemBuyStatus("Fated Plane", false);
    EXPECT_FALSE(u.GetItemBuyStatus("Fated Plane"));
    // Setting false still writes an entry, although it reads the same as an item that was never
    // stored.
    EXPECT_TRUE(PrefStore::Shared().HasKey(PrefScramble::Encrypt("Fated Plane HasBought")));
    u.SetAndSaveItemBuyStatus("Fated Plane", true);
    EXPECT_EQ(PrefStore::Shared().PendingChanges(), 0u) << "written and flushed at once";
    EXPECT_TRUE(u.GetItemBuyStatus("Fated Plane"));
    // Names are matched exactly: with two spaces it is another item, and not owned.
    EXPECT_FALSE(u.GetItemBuyStatus("Fated  Plane"));
}

TEST_F(UserDataTest, LevelRecordsAreStoredAndRemoved) {
    UserData u;
    EXPECT_EQ(u.GetLevelRecord("2. Rat Hole"), 0);
    u.SetAndSaveLevelRecord("2. Rat Hole", 5000);
    u.SetAndSaveLevelRecord("2. Rat Hole", 10);  // no comparing
    EXPECT_EQ(u.GetLevelRecord("2. Rat Hole"), 10);
    u.SetAndSaveLevelRecord("CustomHill", 77);
    u.RemoveLevelRecord("CustomHill");
    EXPECT_EQ(PrefStore::Shared().PendingChanges(), 0u);
    game.Reopen();
    EXPECT_EQ(u.GetLevelRecord("CustomHill"), 0);
    EXPECT_EQ(u.GetLevelRecord("2. Rat Hole"), 10);
    // Removing a record that does not exist is harmless, and reading it afterwards still gives 0.
    u.RemoveLevelRecord("Never Played");  // nothing to remove
    EXPECT_EQ(u.GetLevelRecord("Never Played"), 0);
}

TEST_F(UserDataTest, StatisticsArePlainAndNeverFallBelowZero) {
    struct Case {
        StatisticsName stat;
        int stored;  // -1: never stored
        int add;
        int expected;
    };
    // Sums are clamped at both ends: 3 - 10 gives 0, not -7, and adding 5 to one below the largest
    // int stays at the largest int and does not wrap round. A statistic never stored counts as 0,
    // so adding 5 gives 5.
    const Case cases[] = {
        {StatisticsName::BrokenBones, 3, -10, 0},
        {StatisticsName::FlipsCount, -1, 5, 5},
        {StatisticsName::AirTime, 7, 3, 10},
        {StatisticsName::StartsCount, std::numeric_limits<int>::max() - 1, 5,
         std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        // The -1 cases skip this, so AddStatistics starts with no stored entry.
        if (c.stored >= 0) UserData::SetStatistics(c.stat, c.stored);
        UserData::AddStatistics(c.stat, c.add);
        EXPECT_EQ(UserData::GetStatistics(c.stat), c.expected) << StatisticsNameText(c.stat);
    }
    UserData::SetStatistics(StatisticsName::BestScore, 50);
    // The last value set wins, even for BestScore: keeping the higher score is up to the caller.
    UserData::SetStatistics(StatisticsName::BestScore, 10);
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::BestScore), 10);
    UserData::SetStatistics(StatisticsName::MaxSpeed, 88);
    // Statistics are read back with a plain key and a plain integer, so changing this key text
    // would lose the saved values.
    EXPECT_EQ(PrefStore::Shared().GetInt("Statistics: MaxSpeed"), 88);
    EXPECT_EQ(PrefStore::Shared().PendingChanges(), 0u);
}

}  // namespace
}  // namespace zorvane
