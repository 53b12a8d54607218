#pragma once
// A stored custom level built into the scene, from the editor item templates.

namespace zv {
class Transform;
}

namespace zorvane {

class CustomLevel;
class Level;

// Builds the level in the current scene: a new object "Custom" + Name with a Level, and
// below it the content of each stored item made from its editor item template, named
// "<n> <content name>" by the item's place n (from 1) in the list. An item whose template
// is missing is logged and left out. The level, and `floor` with it (when given), move so
// that the stickman zone comes to rest at x = 0, y = 5.
Level* LoadCustomLevel(const CustomLevel& custom, zv::Transform* floor);

}  // namespace zorvane
