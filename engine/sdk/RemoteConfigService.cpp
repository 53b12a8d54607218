/*
 * Simulates fetching and activating configuration values in two stages. FetchAsync puts the values
 * in _fetched, ActivateAsync moves them to _active, and GetValue reads only _active, so fetched
 * values stay invisible until they are activated. Both operations change state on the worker under
 * _mutex and then queue their callback on the main thread, so the callback already finds the new
 * state. Activate from the fetch callback or later, or there may be nothing to activate yet.
 */
#include "engine/sdk/RemoteConfigService.h"

#include "engine/sdk/SdkServices.h"

namespace zv {

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Pending";
}

void RemoteConfigService::FetchAsync(int cacheExpirationSeconds,
                                     std::function<void(FetchTaskStatus)> onDone) {
    (void)cacheExpirationSeconds;  // every simulated fetch reaches the "server"
    // The outcome and the values are fixed at the call; settings changed during the delay affect
    // only later fetches.
    const AnalyticsBehaviour a = _services.Settings().analytics;
    _services.Worker().Post(
        [this, a, onDone = std::move(onDone)]() mutable {
            FetchTaskStatus task = FetchTaskStatus::Completed;
            {
                std::lock_guard lock(_mutex);
                const auto now = std::chrono::system_clock::now();
                if (a.fetchResult == "success") {
                    // The failure reason of an earlier fetch is not cleared, so it means something
                    // only while the status is Failure.
                    _info.lastFetchStatus = LastFetchStatus::Success;
                    _info.fetchTime = now;
                    _fetched = a.remoteValues;
                    _haveFetched = true;
                } else if (a.fetchResult == "pending") {
                    // The task itself still ends as Completed here; only the status in Info tells
                    // this case from a success. Values fetched earlier are kept.
                    _info.lastFetchStatus = LastFetchStatus::Pending;
                } else if (a.fetchResult == "canceled") {
                    task = FetchTaskStatus::Canceled;
                    _info.lastFetchStatus = LastFetchStatus::Failure;
                    _info.lastFetchFailureReason = FetchFailureReason::Error;
                } else {
                    task = FetchTaskStatus::Faulted;
                    _info.lastFetchStatus = LastFetchStatus::Failure;
                    if (a.fetchResult == "throttled") {
                        _info.lastFetchFailureReason = FetchFailureReason::Throttled;
                        // With throttleSeconds at 60, the end time is one minute after this step
                        // runs, not after the call to FetchAsync.
                        _info.throttledEndTime = now + std::chrono::seconds(a.throttleSeconds);
                    } else if (a.fetchResult == "invalid") {
                        _info.lastFetchFailureReason = FetchFailureReason::Invalid;
                    } else {
                        _info.lastFetchFailureReason = FetchFailureReason::Error;
                    }
                }
            }
            _services.Executor().Enqueue([task, onDone = std::move(onDone)] {
                if (onDone) onDone(task);
            });
        },
        a.fetchDelayMs);
}

ConfigInfo RemoteConfigService::Info() const {
    std::lock_guard lock(_mutex);
    return _info;
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> onActivated) {
    _services.Worker().Post([this, onActivated = std::move(onActivated)]() mutable {
        bool changed = false;
        {
            std::lock_guard lock(_mutex);
            if (_haveFetched) {
                // Compared before the copy, or the result would always be false. With {a: 1}
                // active and {a: 2} fetched it is true; activating again without a new fetch gives
                // false. The whole map is replaced, so a key missing from the fetched values
                // disappears.
                changed = _active != _fetched;
                _active = _fetched;
                _haveFetched = false;
            }
        }
        _services.Executor().Enqueue([changed, onActivated = std::move(onActivated)] {
            if (onActivated) onActivated(changed);
        });
    });
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto it = _active.find(key);
    // A missing key gives an empty text with fromRemote false, which tells it from a key whose
    // remote value is itself empty.
    if (it == _active.end()) return {};
    return {it->second, true};
}

}  // namespace zv
