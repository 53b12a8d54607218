#pragma once
// The player's choice of background and ground colours (App's colour tables) put on a scene.

namespace zv {
class Camera;
class Transform;
}  // namespace zv

namespace zorvane {

class LevelColors {
  public:
    // Colours a scene after the player's choice: the camera's background (when there is a
    // camera), then, when there is a level, every ground piece below it (bumpers and pistons
    // keep their own colour), the scene's "floor" and the dust effects (twice as light).
    static void Apply(zv::Camera* cam, zv::Transform* level);
};

}  // namespace zorvane
