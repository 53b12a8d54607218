#pragma once
// The consent service's own overlay in the game's window: the consent form (first launch in a
// consent area) or the privacy-options form the main screen opens, each with Consent, Do not
// consent and a close control that dismisses it. Separate from the game's dialog.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sdk/ConsentFormPresenter.h"

namespace zv {
class Text;
}

namespace zorvane {

class ConsentFormOverlay : public zv::Component {
    ZV_COMPONENT(ConsentFormOverlay, zv::Component)
  public:
    static ConsentFormOverlay* Get();

    zv::Ref<zv::Text> _title;
    zv::Ref<zv::Text> _message;

    // Main thread; a form asked for while one shows is dismissed at once.
    void Present(zv::ConsentFormKind kind, std::function<void(zv::ConsentChoice)> done);
    void Answer(zv::ConsentChoice choice);
    bool IsShowing() const { return static_cast<bool>(_done); }

    void OnDestroy() override;

  private:
    std::function<void(zv::ConsentChoice)> _done;
    static inline zv::Ref<ConsentFormOverlay> s_instance;
};

}  // namespace zorvane
