#pragma once
// Which editor items overlap one another: the shell of each item is a rectangle turned with
// the item (its box collider seen from the front), and two items overlap when their
// rectangles do (separating axes), however either is turned. Each pass tells every item
// which shells began and stopped overlapping its own.
#include <array>
#include <vector>

#include "engine/core/Vector2.h"

namespace zorvane {

class LevelItem;

class ItemOverlaps {
  public:
    // The four corners of an item's shell in the world's x and y, in order round it; none
    // for an item without a box on its own object.
    using Corners = std::array<zv::Vector2, 4>;
    static bool ShellCorners(const LevelItem& item, Corners& corners);
    // Whether two convex quadrilaterals overlap (touching edges do not count).
    static bool Overlap(const Corners& a, const Corners& b);

    // One pass over the items of the scene (null entries are skipped).
    static void Update(const std::vector<LevelItem*>& items);
};

}  // namespace zorvane
