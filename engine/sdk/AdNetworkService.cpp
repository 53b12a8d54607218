/*
 * Turns the ad settings into load results, shows and notifications. LoadRewarded hands its
 * callback either a shared ad or an error; Show on that ad claims it and passes it to Present,
 * which drives the presenter and raises the ad's events. Results and events go through Deliver,
 * which picks the thread they arrive on.
 */
#include "engine/sdk/AdNetworkService.h"

#include "engine/core/Log.h"
#include "engine/sdk/AdPresenter.h"
#include "engine/sdk/SdkServices.h"

namespace zv {

NetworkRewardedAd::NetworkRewardedAd(AdNetworkService& network, std::string unitId)
    : _network(network), _unitId(std::move(unitId)) {}

AdResponseInfo NetworkRewardedAd::ResponseInfo() const {
    return {"SimulatedRewardedAdapter"};
}

bool NetworkRewardedAd::CanShowAd() const {
    if (_shown || _destroyed) return false;
    // Read from the settings on each call, so the answer for a loaded ad can change later.
    return _network._services.Settings().adNetwork.Unit(_unitId).ready;
}

void NetworkRewardedAd::Show(std::function<void(AdReward)> onUserEarnedReward) {
    // Needs an ad owned by a shared_ptr, as LoadRewarded makes it; the captured copy keeps the ad
    // alive until the notification has run.
    auto self = shared_from_this();
    // The exchange lets one caller through even when two threads call Show together.
    if (_destroyed || _shown.exchange(true)) {
        _network.Deliver([self] {
            self->OnAdFullScreenContentFailed.Raise(AdError{1, "The ad was already shown."});
        });
        return;
    }
    // The ad is already claimed here, so a failed show uses it up and a second Show reports code
    // 1.
    if (_network._services.Settings().adNetwork.Unit(_unitId).failToShow) {
        _network.Deliver([self] {
            self->OnAdFullScreenContentFailed.Raise(AdError{2, "The ad could not be shown."});
        });
        return;
    }
    _network.Present(self, std::move(onUserEarnedReward));
}

void NetworkRewardedAd::Destroy() {
    _destroyed = true;
}

void AdNetworkService::Deliver(std::function<void()> notification, int delayMs) {
    // Decided when the notification is posted; switching the flag later does not move those
    // already queued for the worker.
    if (_onMainThread) {
        // Delays apply on the worker; the notification itself then waits for the next frame.
        _services.Worker().Post(
            [this, n = std::move(notification)]() mutable { _services.Executor().Enqueue(std::move(n)); },
            delayMs);
    } else {
        _services.Worker().Post(std::move(notification), delayMs);
    }
}

void AdNetworkService::Initialize(std::function<void()> onComplete) {
    const int delay = _services.Settings().adNetwork.initDelayMs;
    Deliver(
        [this, onComplete = std::move(onComplete)] {
            // Set just before the callback, so IsInitialized stays false during the delay.
            _initialized = true;
            if (onComplete) onComplete();
        },
        delay);
}

void AdNetworkService::LoadRewarded(const std::string& unitId, const AdRequest& request,
                                    LoadCallback onLoaded) {
    (void)request;
    {
        std::lock_guard lock(_mutex);
        // Counted before the outcome is known, so failed loads count too.
        ++_loads[unitId];
    }
    const AdUnitBehaviour unit = _services.Settings().adNetwork.Unit(unitId);
    // Either the ad or the error is set, never both: an empty id gives no ad and code 3, even when
    // the unit fills.
    auto ad = unit.fill && !unitId.empty() ? std::make_shared<NetworkRewardedAd>(*this, unitId) : nullptr;
    std::optional<AdError> error;
    if (!ad) error = AdError{3, unitId.empty() ? "No ad unit id." : unit.loadError};
    Deliver(
        [ad, error, onLoaded = std::move(onLoaded)] {
            if (onLoaded) onLoaded(ad, error);
        },
        unit.loadDelayMs);
}

int AdNetworkService::LoadsStarted(const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    auto it = _loads.find(unitId);
    return it == _loads.end() ? 0 : it->second;
}

void AdNetworkService::Present(std::shared_ptr<NetworkRewardedAd> ad,
                               std::function<void(AdReward)> onReward) {
    ++_shows;
    const SdkSettings settings = _services.Settings();
    const AdUnitBehaviour unit = settings.adNetwork.Unit(ad->UnitId());
    // Posted before the presenter starts, so it is queued ahead of the closing events even if the
    // presenter finishes at once.
    Deliver([ad] {
        ad->OnAdFullScreenContentOpened.Raise();
        ad->OnAdImpressionRecorded.Raise();
    });
    AdPresentation what{AdKind::Rewarded, ad->UnitId(), settings.presentation.seconds};
    _services.Presenter()->Present(what, [this, ad, unit, onReward = std::move(onReward)](AdOutcome outcome) {
        // An ad watched to the end gives reward, then paid (if the unit pays), then closed; one
        // closed early gives closed alone.
        Deliver([ad, unit, outcome, onReward] {
            if (outcome.watchedToEnd) {
                if (onReward) onReward(AdReward{});
                if (unit.paid) ad->OnAdPaid.Raise(AdValue{unit.valueMicros, unit.currency, unit.precision});
            }
            ad->OnAdFullScreenContentClosed.Raise();
        });
    });
}

}  // namespace zv
