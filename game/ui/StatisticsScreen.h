#pragma once
// The menu screen of the fifteen lifetime statistics: one row per statistic (its label by
// text key, its value), made from a template row when the screen starts.
#include "engine/core/Ref.h"
#include "game/ui/BaseMenuScreen.h"

namespace zv {
class GameObject;
}

namespace zorvane {

class StatisticsScreen : public BaseMenuScreen {
    ZV_COMPONENT(StatisticsScreen, BaseMenuScreen)
  public:
    // Set on the scene object: a row made of a name label whose first child is the value
    // label (kept inactive).
    zv::Ref<zv::GameObject> _statItem;

    void Start() override;
};

}  // namespace zorvane
