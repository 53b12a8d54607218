/*
 * Handles the small counts first, then draws from Range, whose upper bound is exclusive.
 */
#include "game/run/RandomPick.h"

#include <climits>

#include "engine/core/Random.h"

namespace zorvane {

namespace {
int Bounded(size_t count) {
    return count > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}
}  // namespace

std::optional<size_t> PickAny(size_t count) {
    if (count == 0) return std::nullopt;
    return static_cast<size_t>(zv::Random::Range(0, Bounded(count)));
}

std::optional<size_t> PickButLast(size_t count) {
    if (count == 0) return std::nullopt;
    if (count == 1) return 0;
    // For a count of 4 this is Range(0, 3), so 0, 1 or 2; index 3 is never drawn.
    return static_cast<size_t>(zv::Random::Range(0, Bounded(count) - 1));
}

}  // namespace zorvane
