#pragma once
// The goal ladder: 330 goals made once per process from 41 generator rows. The stored goal
// index points into it, so it must come out the same on every start: the rows due in each
// pass are shuffled with the shared generator seeded with 24.
#include <vector>

#include "game/data/Goal.h"
#include "game/data/GoalVariant.h"

namespace zorvane {

class GoalLadder {
  public:
    static constexpr int kSeed = 24;
    static constexpr int kGoalCount = 330;

    // The 41 generator rows, in table order.
    static std::vector<GoalVariant> Rows();
    // Seeds the shared random generator with 24 and makes the ladder.
    static std::vector<Goal> Generate();
    // The coins the goal at ladder index g pays.
    static int RewardAt(int g) { return 110 + 10 * g; }
};

}  // namespace zorvane
