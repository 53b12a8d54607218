/*
 * Pins the generated goal ladder both as exact text and by its structure. Goals are rendered one
 * per line and compared with a golden file, or written to it when the environment asks for that.
 * The same rendering shows that the state of the random generator beforehand has no effect. The
 * last test tallies slices of the ladder by kind and compares them with tallies of the rows they
 * should come from.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "engine/core/Random.h"
#include "game/data/GoalLadder.h"
#include "game/data/Sl.h"

namespace zorvane {
namespace {

const char* kGolden = ZV_GOAL_LADDER_GOLDEN;

// Fields are separated by spaces and an empty area becomes a dash, so the last column is never
// blank. Type 3, amount 5, reward 110, not in one dismount and no area at index 0 gives "0 3 5 110
// 0 -".
std::string Line(size_t index, const Goal& g) {
    std::ostringstream out;
    out << index << ' ' << static_cast<int>(g.Type()) << ' ' << g.Amount() << ' ' << g.Reward() << ' '
        << (g.InOneDismount() ? 1 : 0) << ' ' << (g.Additional().empty() ? "-" : g.Additional());
    return out.str();
}

// The stored goal index of every player points into the ladder: it must never change.
// To write the file anew after a deliberate change: ZV_UPDATE_GOLDEN=1.
TEST(GoalLadder, MatchesTheGoldenLadder) {
    Sl::ResetForTests();
    const auto goals = GoalLadder::Generate();
    ASSERT_EQ(goals.size(), 330u);
    // Comes after the size check, so a ladder of another length can't replace the file. The run is
    // reported as skipped because nothing was compared.
    if (std::getenv("ZV_UPDATE_GOLDEN")) {
        std::ofstream out(kGolden);
        out << "# index type amount reward once area\n";
        for (size_t i = 0; i < goals.size(); ++i) out << Line(i, goals[i]) << '\n';
        GTEST_SKIP() << "golden ladder written";
    }
    std::ifstream in(kGolden);
    ASSERT_TRUE(in) << kGolden;
    std::string line;
    // Drops the heading line, which holds no goal.
    std::getline(in, line);
    for (size_t i = 0; i < goals.size(); ++i) {
        ASSERT_TRUE(std::getline(in, line)) << "golden file ends at " << i;
        EXPECT_EQ(Line(i, goals[i]), line);
    }
    EXPECT_FALSE(std::getline(in, line)) << "golden file is longer";
}

TEST(GoalLadder, SameOnEveryStartWhateverTheGeneratorHeld) {
    zv::Random::InitState(987);
    zv::Random::Range(0, 100);
    const auto a = GoalLadder::Generate();
    zv::Random::InitState(1);
    const auto b = GoalLadder::Generate();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(Line(i, a[i]), Line(i, b[i]));
}

// The composition of each pass follows from the rows alone: (type, once, area) with counts.
using Kind = std::tuple<int, bool, std::string>;
// Both ends are inclusive: 0 to 6 covers seven goals, and `to` must stay below the size. Order and
// amounts are left out of the tally.
std::map<Kind, int> KindsOf(const std::vector<Goal>& goals, size_t from, size_t to) {
    std::map<Kind, int> out;
    for (size_t i = from; i <= to; ++i) {
        out[{static_cast<int>(goals[i].Type()), goals[i].InOneDismount(), goals[i].Additional()}]++;
    }
    return out;
}
std::map<Kind, int> KindsOfRows(std::initializer_list<int> rowNumbers) {
    const auto rows = GoalLadder::Rows();
    std::map<Kind, int> out;
    for (const int r : rowNumbers) {
        // Row numbers count from 1, the vector from 0.
        const auto& row = rows[static_cast<size_t>(r - 1)];
        // Velocity rows count as once whatever their own flag says, to match the goals made from
        // them.
        out[{static_cast<int>(row.Type()), row.Type() == GoalType::Velocity || row.InOneDismount(),
             row.Additional()}]++;
    }
    return out;
}

TEST(GoalLadder, PassesAndRewards) {
    const auto goals = GoalLadder::Generate();
    // The last index, 329, gives 110 + 3290 = 3400.
    for (size_t g = 0; g < goals.size(); ++g) ASSERT_EQ(goals[g].Reward(), 110 + 10 * static_cast<int>(g));
    EXPECT_EQ(goals.back().Reward(), 3400);

    EXPECT_EQ(KindsOf(goals, 0, 6), KindsOfRows({1, 2, 5, 6, 7, 8, 11}));
    // A multiset compares the amounts without fixing their order within the pass.
    std::multiset<int> firstAmounts;
    for (size_t i = 0; i <= 6; ++i) firstAmounts.insert(goals[i].Amount());
    EXPECT_EQ(firstAmounts, (std::multiset<int>{2000, 10000, 2, 5, 1, 3, 20}));
    EXPECT_EQ(KindsOf(goals, 14, 24), KindsOfRows({1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(KindsOf(goals, 38, 58),
              KindsOfRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
    EXPECT_EQ(KindsOf(goals, 156, 157), KindsOfRows({3, 4}));
    EXPECT_EQ(KindsOf(goals, 158, 164), KindsOfRows({22, 23, 24, 25, 27, 29, 30}));
    // At 241 no row is due by its threshold, so every remaining row takes part, 41 included.
    EXPECT_EQ(KindsOf(goals, 241, 249), KindsOfRows({33, 34, 35, 36, 37, 38, 39, 40, 41}));
    EXPECT_EQ(KindsOf(goals, 286, 293), KindsOfRows({33, 35, 36, 37, 38, 39, 40, 41}));
    EXPECT_EQ(KindsOf(goals, 326, 327), KindsOfRows({39, 40}));
    // Rows 39 and 40 come round again here, so the ladder ends with two passes of the same kinds.
    EXPECT_EQ(KindsOf(goals, 328, 329), KindsOfRows({39, 40}));
}

}  // namespace
}  // namespace zorvane
