#pragma once
// An earlier switch between the main panel and a spin panel, with a back button that slides
// in from the right and out again (0.5 s, back-out, unscaled time).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace zv {
class Button;
class GameObject;
}  // namespace zv

namespace zorvane {

class GuiManager : public zv::Component {
    ZV_COMPONENT(GuiManager, zv::Component)
  public:
    static GuiManager* instance() { return s_instance.Get(); }

    zv::Ref<zv::GameObject> _spinPanel, _panelMainScreen;
    zv::Ref<zv::Button> _backButton;

    void MenuToSpin();
    void SpinToMenu();

    void Start() override;
    void OnDestroy() override;

  private:
    static inline zv::Ref<GuiManager> s_instance;
    zv::Vector3 _backStart;
};

}  // namespace zorvane
