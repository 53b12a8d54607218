#pragma once
// Writes each change of its toggles to the log: the new state, then the toggle's name.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Toggle;
}

namespace zorvane {

class ToogleGroup : public zv::Component {
    ZV_COMPONENT(ToogleGroup, zv::Component)
  public:
    std::vector<zv::Ref<zv::Toggle>> toggles;

    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<std::pair<zv::Ref<zv::Toggle>, int>> _hooks;
};

}  // namespace zorvane
