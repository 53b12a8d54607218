#pragma once
// The shared background of the panels that open over a menu screen (the online-time bonus,
// the match's find panel): switched on by whoever opens a panel, off by every step back of
// the screen stack and by the panels' close actions.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class GameObject;
}

namespace zorvane {

class OffBgGame : public zv::Component {
    ZV_COMPONENT(OffBgGame, zv::Component)
  public:
    static OffBgGame* instance() { return s_instance.Get(); }

    // Set on the scene object.
    zv::Ref<zv::GameObject> bg;

    void SetOffBackground();
    void Start() override;

  private:
    static inline zv::Ref<OffBgGame> s_instance;
};

}  // namespace zorvane
