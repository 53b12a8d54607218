#pragma once
// One row of the goal ladder's generator: it makes `Count` goals of one kind in turn, the
// n-th with the amount AmountFunc(n), and takes part in a generation pass once at least
// `ApearAfter` goals exist.
#include <functional>
#include <optional>
#include <string>

#include "game/data/Goal.h"

namespace zorvane {

class GoalVariant {
  public:
    GoalVariant(GoalType type, bool once, std::string add, int count, std::function<int(int)> amountFunc,
                int aperAfter);

    GoalType Type() const { return _type; }
    bool InOneDismount() const { return _inOneDismount; }
    const std::string& Additional() const { return _additional; }
    int ApearAfter() const { return _apearAfter; }
    int Count() const { return _count; }
    int Left() const { return _left; }

    // The row's next goal with that reward, or none when the row has made all its goals.
    std::optional<Goal> GetNextGoal(int reward);

  private:
    GoalType _type;
    bool _inOneDismount;
    std::string _additional;
    int _apearAfter;
    std::function<int(int)> _amountFunc;
    int _count;
    int _left;
};

}  // namespace zorvane
