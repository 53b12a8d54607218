/*
 * Builds the whole ladder by drawing goals from a table of rows in shuffled passes. Each pass
 * takes the rows that are due at the current ladder length, shuffles them and asks each for one
 * goal, then drops the rows that are used up. Goals of different kinds therefore mix, while the
 * amounts within a row come in the order of its function. The result depends on the seed, the
 * table and the exact sequence of random draws together.
 */
#include "game/data/GoalLadder.h"

#include <utility>

#include "engine/core/Random.h"

namespace zorvane {

// Adding, removing or moving a row, or changing a count or threshold, alters the candidate lists
// and the draws, and so can put other goals at the indices players have stored. Changing only an
// amount function keeps the order and alters just the amounts.
std::vector<GoalVariant> GoalLadder::Rows() {
    using T = GoalType;
    auto row = [](T type, bool once, const char* area, int count, std::function<int(int)> amount, int after) {
        return GoalVariant(type, once, area, count, std::move(amount), after);
    };
    // Later rows carry on where earlier ones stop: Score within one run goes 2000 to 20000, then
    // 23000 to 50000. The first 21 rows, with thresholds up to 30, make 158 goals in all, which is
    // why the next group waits for 158.
    return {
        row(
            T::Score, true, "", 10, [](int n) { return 2000 * n; }, 0),
        row(
            T::Score, false, "", 10, [](int n) { return 10000 * n; }, 0),
        row(
            T::ScoreWithoutVehicle, true, "", 10, [](int n) { return 1500 * n; }, 20),
        row(
            T::ScoreWithoutVehicle, false, "", 10, [](int n) { return 10000 * n; }, 20),
        row(
            T::Air, true, "", 5, [](int n) { return n + 1; }, 0),
        row(
            T::Air, false, "", 10, [](int n) { return 5 * n; }, 0),
        row(
            T::Flips, true, "", 5, [](int n) { return n; }, 0),
        row(
            T::Flips, false, "", 10, [](int n) { return 3 * n; }, 0),
        row(
            T::VehicleParts, true, "", 9, [](int n) { return n; }, 10),
        row(
            T::VehicleParts, false, "", 9, [](int n) { return 10 * n; }, 10),
        row(
            T::Velocity, true, "", 10, [](int n) { return 10 * n + 10; }, 0),
        row(
            T::Bones, true, "", 10, [](int n) { return 4 * n - 3; }, 10),
        row(
            T::Bones, false, "", 10, [](int n) { return 20 * n; }, 10),
        row(
            T::Bones, true, "Leg", 5, [](int n) { return 2 * n; }, 30),
        row(
            T::Bones, false, "Leg", 5, [](int n) { return 20 * n; }, 30),
        row(
            T::Bones, true, "Arm", 5, [](int n) { return 2 * n; }, 30),
        row(
            T::Bones, false, "Arm", 5, [](int n) { return 20 * n; }, 30),
        row(
            T::Bones, true, "Spine", 5, [](int n) { return n; }, 30),
        row(
            T::Bones, false, "Spine", 5, [](int n) { return 20 * n; }, 30),
        row(
            T::Bones, true, "Head", 5, [](int n) { return n; }, 30),
        row(
            T::Bones, false, "Head", 5, [](int n) { return 20 * n; }, 30),
        row(
            T::Score, true, "", 10, [](int n) { return 3000 * n + 20000; }, 158),
        row(
            T::Score, false, "", 10, [](int n) { return 30000 * n + 100000; }, 158),
        row(
            T::ScoreWithoutVehicle, true, "", 10, [](int n) { return 1500 * n + 15000; }, 158),
        row(
            T::ScoreWithoutVehicle, false, "", 10, [](int n) { return 10000 * n + 100000; }, 158),
        row(
            T::Air, true, "", 4, [](int n) { return n + 6; }, 180),
        row(
            T::Air, false, "", 5, [](int n) { return 5 * n + 50; }, 158),
        row(
            T::VehicleParts, false, "", 3, [](int n) { return 10 * n + 90; }, 160),
        row(
            T::TNT, true, "", 10, [](int n) { return n; }, 158),
        row(
            T::TNT, false, "", 10, [](int n) { return 5 * n; }, 158),
        row(
            T::Bones, true, "", 6, [](int n) { return 2 * n + 38; }, 180),
        row(
            T::Bones, false, "", 5, [](int n) { return 20 * n + 200; }, 160),
        row(
            T::ScoreAlive, true, "", 10, [](int n) { return 1000 * n; }, 242),
        row(
            T::ScoreAlive, false, "", 5, [](int n) { return 5000 * n; }, 242),
        row(
            T::Arrows, true, "", 10, [](int n) { return n; }, 242),
        row(
            T::Arrows, false, "", 10, [](int n) { return 10 * n; }, 242),
        row(
            T::Saws, true, "", 10, [](int n) { return n; }, 242),
        row(
            T::Saws, false, "", 10, [](int n) { return 10 * n; }, 242),
        row(
            T::Meters, true, "", 12, [](int n) { return 5 * n + 40; }, 242),
        row(
            T::Meters, false, "", 12, [](int n) { return 50 * n + 250; }, 242),
        row(
            T::TNT, false, "", 10, [](int n) { return 5 * n + 50; }, 250),
    };
}

std::vector<Goal> GoalLadder::Generate() {
    std::vector<GoalVariant> rows = Rows();
    // Nothing else may draw from the shared generator between this seeding and the end of the
    // loop, or the shuffles change.
    zv::Random::InitState(kSeed);
    zv::Rng& rng = zv::Random::Shared();

    std::vector<Goal> goals;
    goals.reserve(kGoalCount);
    while (!rows.empty()) {
        // Taken once per pass, so a row whose threshold is crossed midway waits for the next one.
        // The first two passes have 7 rows each; the rows with threshold 10 join in the third, at
        // 14 goals.
        const int g = static_cast<int>(goals.size());
        std::vector<size_t> candidates;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].ApearAfter() <= g) candidates.push_back(i);
        }
        // Keeps the loop moving when no remaining row is due. This happens at 241 goals: the rows
        // with thresholds up to 180 are then used up and the others ask for 242 or 250, so all
        // nine of them enter together.
        if (candidates.empty()) {
            for (size_t i = 0; i < rows.size(); ++i) candidates.push_back(i);
        }
        // Fisher-Yates, driven by the seeded generator: a fixed order for a fixed seed.
        for (size_t i = candidates.size(); i > 1; --i) {
            // The upper end must be excluded, since j indexes the first i entries. A pass with k
            // candidates makes k - 1 draws.
            const auto j = static_cast<size_t>(rng.Range(0, static_cast<int32_t>(i)));
            std::swap(candidates[i - 1], candidates[j]);
        }
        // The candidates are indices into rows, so no row may be erased until this loop is over.
        // The reward follows the ladder position, not the row: the first goal pays 110, the next
        // 120, the last 3400.
        for (const size_t i : candidates) {
            if (auto goal = rows[i].GetNextGoal(RewardAt(static_cast<int>(goals.size())))) {
                goals.push_back(std::move(*goal));
            }
        }
        // Rows with nothing left drop out; the rest keep their table order.
        std::erase_if(rows, [](const GoalVariant& r) { return r.Left() == 0; });
    }
    return goals;
}

}  // namespace zorvane
