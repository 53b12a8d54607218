#pragma once
// A debug aid for clean pictures of a run: releasing K hides the run's HUD (the coin and
// score panels, the labels, and the pause, eject, power-bar and play images made clear).
// The game scene carries it only when the game runs with --debug.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class GameObject;
class Image;
}  // namespace zv

namespace zorvane {

class PowerBar;

class OffUIGame : public zv::Component {
    ZV_COMPONENT(OffUIGame, zv::Component)
  public:
    // Set on the scene object.
    zv::Ref<zv::GameObject> coin, score, label, textEject, textPlay;
    zv::Ref<zv::Image> pause, eject, powerBar, play;
    zv::Ref<PowerBar> bar;

    void Update() override;
    // What K does.
    void HideHud();
};

}  // namespace zorvane
