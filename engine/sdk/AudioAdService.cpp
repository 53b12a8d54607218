/*
 * Runs audio-ad placements from creation to the closing notification. A placement can be shown
 * once the service is initialised and an icon or banner has been created for it. ShowAd marks it
 * as showing, hands it to the presenter, and on the outcome raises its events from the worker and
 * frees it for another show. The mutex guards the placement map and its flags, but is not held
 * while events are raised.
 */
#include "engine/sdk/AudioAdService.h"

#include "engine/core/Log.h"
#include "engine/sdk/AdPresenter.h"
#include "engine/sdk/SdkServices.h"

namespace zv {

const char* AudioAdCloseReasonName(AudioAdCloseReason reason) {
    switch (reason) {
        case AudioAdCloseReason::Completed:
            return "Completed";
        case AudioAdCloseReason::Skipped:
            return "Skipped";
        case AudioAdCloseReason::Failed:
            return "Failed";
    }
    return "Unknown";
}

// Creates the placement on first use. The map holds pointers, so the returned reference stays good
// after the lock is released and while other placements are added. It takes the mutex itself, so
// it must not be called with the mutex held.
AudioAdService::PlacementState& AudioAdService::State(const std::string& placementId) {
    std::lock_guard lock(_mutex);
    auto& p = _placements[placementId];
    if (!p) p = std::make_unique<PlacementState>();
    return *p;
}

AudioAdService::Placement& AudioAdService::Events(const std::string& placementId) {
    return State(placementId).events;
}

void AudioAdService::Initialize(const std::string& appKey) {
    // The count rises on refused calls too, and a first call that fails still uses up the one
    // attempt.
    if (_initCalls++ > 0) {
        Log::Warning("The audio-ad service is already initialised");
        return;
    }
    const AudioAdBehaviour a = _services.Settings().audioAds;
    _services.Worker().Post(
        [this, fails = a.initFails || appKey.empty(), noKey = appKey.empty()] {
            if (fails) {
                OnInitializationFailed.Raise(noKey ? "No application key."
                                                   : "The audio-ad service could not start.");
                return;
            }
            _initialized = true;
            OnInitializationFinished.Raise();
        },
        a.initDelayMs);
}

void AudioAdService::CreateRewardedAudioIconAd(const std::string& placementId) {
    // Looked up before locking, because State locks the same non-recursive mutex.
    auto& s = State(placementId);
    std::lock_guard lock(_mutex);
    s.icon = true;
}

void AudioAdService::CreateRewardedAudioBannerAd(const std::string& placementId) {
    auto& s = State(placementId);
    std::lock_guard lock(_mutex);
    s.banner = true;
}

void AudioAdService::SetIconPosition(const std::string& placementId, AudioAdIconPosition position, int x,
                                     int y) {
    (void)placementId, (void)position, (void)x, (void)y;  // the simulated icon is not drawn
}

void AudioAdService::SetBannerPosition(const std::string& placementId, AudioAdBannerPosition position) {
    (void)placementId, (void)position;
}

bool AudioAdService::IsAdAvailable(const std::string& placementId) const {
    if (!_initialized || !_services.Settings().audioAds.available) return false;
    std::lock_guard lock(_mutex);
    // Uses find, so asking about an unknown placement does not create it.
    auto it = _placements.find(placementId);
    return it != _placements.end() && (it->second->icon || it->second->banner) && !it->second->showing;
}

void AudioAdService::ShowAd(const std::string& placementId) {
    if (!IsAdAvailable(placementId)) return;
    PlacementState& s = State(placementId);
    {
        std::lock_guard lock(_mutex);
        s.showing = true;
    }
    const SdkSettings settings = _services.Settings();
    // Posted before the presenter starts, so the appearance is queued ahead of the outcome.
    _services.Worker().Post([&s] { s.events.OnRewardedPopupAppear.Raise(); });
    AdPresentation what{AdKind::RewardedAudio, placementId, settings.presentation.seconds};
    _services.Presenter()->Present(what, [this, &s, a = settings.audioAds](AdOutcome outcome) {
        // The presenter may finish on any thread; posting brings the events back to the worker.
        _services.Worker().Post([this, &s, a, outcome] {
            s.events.OnImpression.Raise();
            const bool earned = outcome.watchedToEnd && a.reward;
            if (earned) s.events.OnReward.Raise(a.rewardAmount);
            {
                std::lock_guard lock(_mutex);
                // Cleared and unlocked before the closing event, so a handler can call ShowAd for
                // the same placement without finding it busy or deadlocking.
                s.showing = false;
            }
            // Watched to the end with rewards on gives Completed, watched with rewards off gives
            // Failed, and closed early gives Skipped.
            s.events.OnRewardedPopupClosed.Raise(earned                 ? AudioAdCloseReason::Completed
                                                 : outcome.watchedToEnd ? AudioAdCloseReason::Failed
                                                                        : AudioAdCloseReason::Skipped);
        });
    });
}

}  // namespace zv
