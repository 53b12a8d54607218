#pragma once
// What shows the consent service's own overlay (the consent form, or the privacy-options
// form the player opens later) and reports the player's answer. `done` runs on the main thread.
#include <functional>

namespace zv {

enum class ConsentFormKind { Consent, PrivacyOptions };
enum class ConsentChoice { Consent, Decline, Dismiss };

class ConsentFormPresenter {
  public:
    virtual ~ConsentFormPresenter() = default;
    virtual void Present(ConsentFormKind kind, std::function<void(ConsentChoice)> done) = 0;
};

}  // namespace zv
