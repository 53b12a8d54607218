/*
 * Hands out the goals of one row in order; _left is the only state that changes, so each call uses
 * up one goal.
 */
#include "game/data/GoalVariant.h"

namespace zorvane {

GoalVariant::GoalVariant(GoalType type, bool once, std::string add, int count,
                         std::function<int(int)> amountFunc, int aperAfter)
    : _type(type),
      _inOneDismount(once),
      _additional(std::move(add)),
      _apearAfter(aperAfter),
      _amountFunc(std::move(amountFunc)),
      _count(count),
      _left(count) {}

std::optional<Goal> GoalVariant::GetNextGoal(int reward) {
    if (_left <= 0) return std::nullopt;
    // Counts up from 1 as _left falls: with _count 10, _left 10 gives 1 and _left 1 gives 10.
    const int n = _count - _left + 1;
    --_left;
    return Goal(reward, _type, _amountFunc ? _amountFunc(n) : 0, _inOneDismount, _additional);
}

}  // namespace zorvane
