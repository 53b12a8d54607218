/*
 * Checks how a goal turns its type, amount and area into text, when a measured value completes it,
 * and how a goal row hands out goals of growing amounts. The texts depend on the language held in
 * Sl, which is shared between tests, so the fixture resets it on both sides of each one. Row tests
 * draw either from a hand-made GoalVariant or from the ladder's own table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/data/Goal.h"
#include "game/data/GoalLadder.h"
#include "game/data/GoalVariant.h"
#include "game/data/Sl.h"

namespace zorvane {
namespace {

class GoalTest : public ::testing::Test {
  protected:
    // Without the resets the Russian test would leave its language behind for tests that expect
    // English.
    GoalTest() { Sl::ResetForTests(); }
    ~GoalTest() override { Sl::ResetForTests(); }
};

TEST_F(GoalTest, DescriptionsInEnglish) {
    struct Case {
        GoalType type;
        int amount;
        bool once;
        const char* area;
        const char* text;
    };
    // The amount also picks the word form: 45 gives "meters" but 21 gives "meter". An empty area
    // falls back to "bones", while "Leg" is lowered to "leg".
    const Case cases[] = {
        {GoalType::Score, 2000, true, "", "Score 2000 points at once"},
        {GoalType::Bones, 20, false, "Leg", "Break leg 20 times"},
        {GoalType::Bones, 2, true, "Leg", "Break leg 2 times at once"},
        {GoalType::Bones, 1, true, "", "Break bones 1 time at once"},
        {GoalType::Flips, 3, false, "", "Make 3 flips"},
        {GoalType::Air, 2, true, "", "Hold in air 2 seconds at once"},
        {GoalType::VehicleParts, 10, false, "", "Break 10 vehicle's parts"},
        {GoalType::ScoreWithoutVehicle, 1500, true, "", "Score 1500 points without vehicle at once"},
        {GoalType::Velocity, 20, true, "", "Reach 20 km/h velocity at once"},
        {GoalType::TNT, 5, false, "", "Explode 5 TNT"},
        {GoalType::Arrows, 1, true, "", "Get hit from arrows 1 time at once"},
        {GoalType::Saws, 10, false, "", "Get hit from saws 10 times"},
        {GoalType::ScoreAlive, 1000, true, "", "Score 1000 points without head break at once"},
        {GoalType::Meters, 45, true, "", "Move 45 meters at once"},
        {GoalType::Meters, 21, false, "", "Move 21 meter"},
    };
    for (const Case& c : cases) EXPECT_EQ(Goal(110, c.type, c.amount, c.once, c.area).Description(), c.text);
}

TEST_F(GoalTest, DescriptionsInRussian) {
    Sl::ChangeLanguage("ru");
    // Russian forms follow the number: 2 and 22 take one ending, 5 and 21000 another.
    EXPECT_EQ(Goal(110, GoalType::Bones, 2, true, "Leg").Description(), "Cломай ногу 2 раза за бросок");
    EXPECT_EQ(Goal(110, GoalType::Score, 21000, false).Description(), "Набери 21000 очков");
    EXPECT_EQ(Goal(110, GoalType::Flips, 22, false).Description(), "Сделай 22 кувырка");
    EXPECT_EQ(Goal(110, GoalType::Velocity, 30, true).Description(), "Набери скорость 30 км/ч за бросок");
    EXPECT_EQ(Goal(110, GoalType::Air, 5, false).Description(), "Пробудь в воздухе 5 секунд");
}

TEST_F(GoalTest, VelocityIsAlwaysWithinOneRun) {
    // The flag passed in is false, yet a Velocity goal still counts as within one run.
    const Goal g(110, GoalType::Velocity, 20, false);
    EXPECT_TRUE(g.InOneDismount());
    EXPECT_EQ(g.Description(), "Reach 20 km/h velocity at once");
}

TEST_F(GoalTest, ProgressRoundsHalfToEven) {
    // Ties go to the even number: 9.5 becomes 10 and reaches 10, 10.5 also becomes 10 and misses
    // 11, 11.5 becomes 12.
    EXPECT_TRUE(Goal(110, GoalType::Score, 10, false).IsCompleteAt(9.5f));
    EXPECT_FALSE(Goal(110, GoalType::Score, 11, false).IsCompleteAt(10.5f));
    EXPECT_TRUE(Goal(110, GoalType::Score, 11, false).IsCompleteAt(11.5f));
    EXPECT_FALSE(Goal(110, GoalType::Score, 10, false).IsCompleteAt(std::nanf("")));
    EXPECT_TRUE(Goal(110, GoalType::Score, 10, false).IsCompleteAt(3e10f)) << "a huge value must not wrap";
    const Goal g(110, GoalType::Bones, 20, false);
    EXPECT_EQ(g.AmountDescriptionAt(7.0f), "(7 / 20)");
    // The shown progress is held between 0 and the amount, so 25.4 reads 20 and -3 reads 0.
    EXPECT_EQ(g.AmountDescriptionAt(25.4f), "(20 / 20)");
    EXPECT_EQ(g.AmountDescriptionAt(-3.0f), "(0 / 20)");
    EXPECT_EQ(g.AmountDescriptionAt(2.5f), "(2 / 20)");
}

TEST_F(GoalTest, VariantCountsItsOwnGoals) {
    GoalVariant row(
        GoalType::Bones, true, "", 3, [](int n) { return 4 * n - 3; }, 10);
    // The rule is called with n from 1, so 4 * n - 3 gives 1, 5, 9. The argument of GetNextGoal
    // comes back as the reward.
    EXPECT_EQ(row.GetNextGoal(110)->Amount(), 1);
    EXPECT_EQ(row.GetNextGoal(120)->Amount(), 5);
    const auto third = row.GetNextGoal(130);
    EXPECT_EQ(third->Amount(), 9);
    EXPECT_EQ(third->Reward(), 130);
    EXPECT_EQ(row.Left(), 0);
    // A row of three is used up by now and gives an empty result.
    EXPECT_FALSE(row.GetNextGoal(140));
    GoalVariant none(GoalType::TNT, false, "", 1, nullptr, 0);
    // A row without a rule yields the amount 0.
    EXPECT_EQ(none.GetNextGoal(1)->Amount(), 0);
}

TEST_F(GoalTest, RowAmountRules) {
    auto rows = GoalLadder::Rows();
    ASSERT_EQ(rows.size(), 41u);
    auto nth = [&](size_t row, int n) {
        // Drawing uses the row up, so each query works on a copy and counts from the first goal.
        // Row numbers start at 1.
        GoalVariant r = rows[row - 1];
        int amount = 0;
        for (int i = 0; i < n; ++i) amount = r.GetNextGoal(0)->Amount();
        return amount;
    };
    EXPECT_EQ(nth(12, 1), 1);
    EXPECT_EQ(nth(12, 3), 9);
    EXPECT_EQ(nth(12, 10), 37);
    EXPECT_EQ(nth(1, 10), 20000);
    EXPECT_EQ(nth(39, 5), 65);
    EXPECT_EQ(nth(23, 10), 400000);
    EXPECT_EQ(nth(41, 1), 55);
    int total = 0;
    for (const auto& r : rows) total += r.Count();
    EXPECT_EQ(total, GoalLadder::kGoalCount);
}

}  // namespace
}  // namespace zorvane
