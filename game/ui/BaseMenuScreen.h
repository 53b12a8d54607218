#pragma once
// The base of the menu's full screens (main screen, level list, statistics, customization
// ...): a cross-fade of the screen's canvas group on unscaled time, and whether the screen
// stack shows its dim and a back button behind it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class CanvasGroup;
}

namespace zorvane {

class BaseMenuScreen : public zv::Component {
    ZV_COMPONENT(BaseMenuScreen, zv::Component)
  public:
    // Set on the scene object.
    bool _showBack = true;

    virtual void Show(float time);
    virtual void Hide(float time);

    // The canvas group of the screen's own object (looked up once; added when missing).
    zv::CanvasGroup* CanvasGroup();
    bool IsShowBackground() const { return _showBack; }

  private:
    zv::Ref<zv::CanvasGroup> _canvasGroup;
};

}  // namespace zorvane
