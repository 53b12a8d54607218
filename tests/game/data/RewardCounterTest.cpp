/*
 * Checks the counters that record how often a reward was watched for an item, and the tests that
 * decide whether the item has been earned. SetRewardCount finds the row of a name and raises its
 * counter in the preference store; the reading calls then look the same name up again. Two targets
 * exist for a row: the base target and the stored one, and the stored one decides. The tests
 * compare snapshots of all counters, so a count that lands under a wrong row is noticed.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/storage/PrefStore.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "tests/game/data/DataFixture.h"

namespace zorvane {
namespace {

using zv::PrefStore;

class RewardCounterTest : public ::testing::Test {
  protected:
    // Every counter of the table by row.
    static std::map<int, int> Counters() {
        std::map<int, int> out;
        // Rows are numbered from 1, and the last one is included.
        for (int row = 1; row <= GameData::RewardRowCount(); ++row) out[row] = GameData::RewardCounter(row);
        return out;
    }
    // Raises the counter once per call, as separate views would.
    static void Watch(const std::string& name, int times) {
        for (int i = 0; i < times; ++i) GameData::SetRewardCount(name);
    }
    test::FreshGame game;
};

TEST_F(RewardCounterTest, TableTargetsAndKeys) {
    struct Case {
        const char* name;
        int row;
        int baseTarget;
    };
    // Several names contain others, such as "Jeep 2" and "Jeep" or "3 TNT", "TNT Wall" and "TNT",
    // so a loose match would raise the wrong row.
    const Case cases[] = {{"Bed", 1, 5},
                          {"Red Man", 3, 7},
                          {"HouseLander", 14, 15},
                          {"Mecha Knight", 15, 15},
                          {"Shop Cart", 19, 1},
                          {"Fit Ball", 20, 5},
                          {"Jeep 2", 21, 9},
                          {"Jeep", 22, 9},
                          {"Rocket Bike", 31, 18},
                          {"2. Rat Hole", 33, 1},
                          {"15. The bug", 46, 20},
                          {"Tesla Tower", 50, 18},
                          {"Ball", 55, 3},
                          {"3 TNT", 49, 9},
                          {"TNT Wall", 63, 5},
                          {"TNT", 64, 3},
                          {"Missle Turret", 53, 20},
                          {"Sport Car 2", 26, 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameData::GetRewardCountBase(c.name), c.baseTarget) << c.name;
        const auto before = Counters();
        GameData::SetRewardCount(c.name);
        auto after = before;
        // The expected state is the old snapshot with one row raised by one, so comparing whole
        // maps also covers the rows that must not move.
        after[c.row] += 1;
        EXPECT_EQ(Counters(), after) << c.name << " counts under its own row only";
        EXPECT_EQ(GameData::GetRewardCount(c.name), 1) << c.name;
    }
    // Counts are saved under this exact spelling; under a changed key the saved ones would no
    // longer be found.
    EXPECT_STREQ(GameData::RewardCounterKey(50), "numberRewardSTeslaTower");
    GameData::SetRewardCount("Tesla Tower");
    // One count comes from the table loop above and one from the line before.
    EXPECT_EQ(PrefStore::Shared().GetInt("numberRewardSTeslaTower"), 2);
}

TEST_F(RewardCounterTest, UnmatchedNameChangesAndPassesNothing) {
    const auto before = Counters();
    // "bed" differs from the row "Bed" only in case, so matching is case-sensitive. "Fated Plane"
    // is a real item that has no row.
    for (const std::string name : {"Nobody", "", "bed", "Fated Plane"}) {
        GameData::SetRewardCount(name);
        EXPECT_EQ(GameData::GetRewardCount(name), 0) << name;
        EXPECT_EQ(GameData::GetRewardCountBase(name), 0) << name;
        EXPECT_FALSE(GameData::CanUseItemReward(name)) << name;
        for (auto kind : {CurrentReward::None, CurrentReward::Level, CurrentReward::Character,
                          CurrentReward::Vehicle, CurrentReward::Prop}) {
            EXPECT_FALSE(GameData::GetRewardInList(name, kind)) << name;
        }
    }
    EXPECT_EQ(Counters(), before);
}

TEST_F(RewardCounterTest, StoredTargetsDifferForTwoItems) {
    // The base target is 15, but the item is earned only at the stored target: 15 views are not
    // enough, and 85 more bring it to 100.
    Watch("HouseLander", 15);
    EXPECT_EQ(GameData::GetRewardCount("HouseLander"), GameData::GetRewardCountBase("HouseLander"));
    EXPECT_FALSE(GameData::CanUseItemReward("HouseLander"));
    Watch("HouseLander", 85);
    EXPECT_TRUE(GameData::CanUseItemReward("HouseLander"));

    // Here the stored target is the lower one: a single view is enough although the base target is
    // 5.
    Watch("Fit Ball", 1);
    EXPECT_TRUE(GameData::CanUseItemReward("Fit Ball"));
    EXPECT_EQ(GameData::GetRewardCountBase("Fit Ball"), 5);

    // The count must equal the target: 3 passes, and the fourth view makes the answer no again.
    Watch("Scooter", 3);
    EXPECT_TRUE(GameData::CanUseItemReward("Scooter"));
    Watch("Scooter", 1);
    EXPECT_FALSE(GameData::CanUseItemReward("Scooter")) << "above the target is not equal to it";
}

TEST_F(RewardCounterTest, CountReadsByContainmentWhereTheOthersWantEquality) {
    // "Moped" is contained in the name, and no other row's text is.
    PrefStore::Shared().SetInt("numberRewardMopedVehicle", 4);
    EXPECT_EQ(GameData::GetRewardCount("Moped Deluxe"), 4);
    // Raising needs the exact name, so this changes nothing and the count stays at 4.
    GameData::SetRewardCount("Moped Deluxe");
    EXPECT_EQ(GameData::GetRewardCount("Moped"), 4);
    // The base target and the earned test also want the exact name, so the longer one gets 0 and
    // no.
    EXPECT_EQ(GameData::GetRewardCountBase("Moped Deluxe"), 0);
    EXPECT_FALSE(GameData::CanUseItemReward("Moped Deluxe"));
    GameData::SetRewardCount("Moped");
    EXPECT_EQ(GameData::GetRewardCount("Moped"), 5);
    EXPECT_EQ(GameData::GetRewardCountBase("Moped"), 7);
}

TEST_F(RewardCounterTest, ListTest) {
    struct Case {
        const char* name;
        CurrentReward kind;
        bool expected;
    };
    // The name must belong to the asked kind: "2. Rat Hole" is a level and not a vehicle. Spaces
    // around a name are ignored, and having a counter row is not enough, as "Mecha Knight" shows.
    const Case cases[] = {
        {"HouseLander", CurrentReward::Character, true},
        {"House Lander", CurrentReward::Character, true},
        {"Mecha Knight", CurrentReward::Character, false},
        {"Grey Noir", CurrentReward::Character, false},
        {"8. Spin to win", CurrentReward::Level, true},
        {"2. Rat Hole", CurrentReward::Level, true},
        {"2. Rat Hole", CurrentReward::Vehicle, false},
        {" Sport Car 2 ", CurrentReward::Vehicle, true},
        {"TNT", CurrentReward::Prop, true},
        {"Speed Boost", CurrentReward::Prop, true},
        {"Speed Stick", CurrentReward::Prop, false},
        {"HouseLander", CurrentReward::None, false},
        {"", CurrentReward::Prop, false},
        {"1. Simple Stairs", CurrentReward::Level, false},
    };
    for (const Case& c : cases) {
        // The quotes make leading and trailing spaces visible in a failure message.
        EXPECT_EQ(GameData::GetRewardInList(c.name, c.kind), c.expected) << '"' << c.name << '"';
    }
}

// Every catalogue item that has a row is counted, targeted and tested under that row and no
// other; the items without a row (the defaults, "None", the limited vehicle) match none.
TEST_F(RewardCounterTest, CatalogueNamesNeverCountUnderAnotherItem) {
    App::Init();
    std::vector<std::string> names;
    for (const auto* list :
         {&App::LevelNames(), &App::DollNames(), &App::VehicleNames(), &App::PropNames()}) {
        names.insert(names.end(), list->begin(), list->end());
    }
    // These names must leave all counters alone and have a base target of 0.
    const std::set<std::string> withoutRow = {"1. Simple Stairs", "Simple", "None", "Fated Plane"};
    for (const std::string& name : names) {
        // Both snapshots are taken anew for each name, so counts from earlier names don't disturb
        // the comparison.
        const auto before = Counters();
        GameData::SetRewardCount(name);
        const auto after = Counters();
        int changed = 0;
        int changedRow = 0;
        for (const auto& [row, n] : after) {
            if (n != before.at(row)) {
                ++changed;
                changedRow = row;
            }
        }
        if (withoutRow.count(name)) {
            EXPECT_EQ(changed, 0) << name;
            EXPECT_EQ(GameData::GetRewardCountBase(name), 0) << name;
            continue;
        }
        // Ends the test unless exactly one row moved, because changedRow is used as a row number
        // from here on.
        ASSERT_EQ(changed, 1) << name;
        EXPECT_EQ(GameData::GetRewardCount(name), after.at(changedRow)) << name;
        EXPECT_GT(GameData::GetRewardCountBase(name), 0) << name;
        // The done test looks at the same counter: move it to the stored target and back.
        const int target = GameData::StoredTarget(changedRow);
        // Uses the stored target rather than the base one, since the two differ for some items.
        PrefStore::Shared().SetInt(GameData::RewardCounterKey(changedRow), target);
        EXPECT_TRUE(GameData::CanUseItemReward(name)) << name;
        // Puts the counter back to its value after the single view, so later names start from real
        // counts.
        PrefStore::Shared().SetInt(GameData::RewardCounterKey(changedRow), after.at(changedRow));
    }
}

}  // namespace
}  // namespace zorvane
