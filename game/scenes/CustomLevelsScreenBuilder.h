#pragma once
// The menu screen of the player's own levels: a row of tiles (thumbnail, name, edit and
// delete buttons, the marker of a level that cannot be played) and the new-level button.
namespace zv {
class Transform;
}

namespace zorvane {

class CustomLevelsScreen;

CustomLevelsScreen* BuildCustomLevelsScreen(zv::Transform* canvas);

}  // namespace zorvane
