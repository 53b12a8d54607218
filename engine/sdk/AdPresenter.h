#pragma once
// What puts a simulated ad in front of the player: a short full-screen placeholder with a
// countdown and a close button. The window's version draws it; the headless one finishes
// by the settings. `done` may be called on any thread, exactly once.
#include <functional>
#include <string>

namespace zv {

enum class AdKind { Rewarded, MediationRewarded, RewardedAudio };

struct AdPresentation {
    AdKind kind = AdKind::Rewarded;
    std::string unitId;
    float seconds = 5.0f;  // the countdown before the ad counts as watched
};

struct AdOutcome {
    bool watchedToEnd = true;  // false: the player closed it before the countdown ended
};

class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    virtual void Present(const AdPresentation& ad, std::function<void(AdOutcome)> done) = 0;
};

}  // namespace zv
