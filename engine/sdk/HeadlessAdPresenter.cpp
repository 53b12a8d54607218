#include "engine/sdk/HeadlessAdPresenter.h"

#include <algorithm>

#include "engine/sdk/SdkServices.h"

namespace zv {

void HeadlessAdPresenter::Present(const AdPresentation& ad, std::function<void(AdOutcome)> done) {
    const bool closeEarly = _services.Settings().presentation.closeEarly;
    const int ms = static_cast<int>(std::clamp(ad.seconds, 0.0f, 600.0f) * 1000.0f);
    // A viewer who closes early leaves at once; one who watches waits for the countdown.
    _services.Worker().Post([done = std::move(done), closeEarly] { done(AdOutcome{!closeEarly}); },
                            closeEarly ? 0 : ms);
}

}  // namespace zv
