/*
 * Runs the analytics start-up chain and copies the remote switches into the preference store.
 * Start asks the service for its dependency check; the callback stores the outcome, logs the
 * app-open event and begins a fetch. When the fetch ends, FetchComplete looks at the service's own
 * record of it, activates the new values on success, and GetData then writes them where CheatMode
 * and RateType read them. The callbacks hold a Ref and not a plain pointer, because the component
 * may be gone when they run.
 */
#include "game/services/AnalyticsManager.h"

#include <ctime>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/PrefStore.h"

namespace zorvane {

using namespace zv;

namespace {
// Safe on any thread: touches only the service and the weak reference.
void StartFetch(Ref<AnalyticsManager> self, RemoteConfigService& remote) {
    Log::Message("Fetching data...");
    remote.FetchAsync(0, [self](FetchTaskStatus task) {
        if (AnalyticsManager* m = self.Get()) m->FetchComplete(task);
    });
}
}  // namespace

ZV_REGISTER(AnalyticsManager) {
    t.Method("LogClickCrossPromotion", &AnalyticsManager::LogClickCrossPromotion);
}

// Until a remote value has been stored this reads 1, so the switch is on by default, whereas
// RateType starts at 0.
int AnalyticsManager::CheatMode() {
    return PlayerPrefs::GetInt(kCheatModeKey, 1);
}
void AnalyticsManager::SetCheatMode(int value) {
    PlayerPrefs::SetInt(kCheatModeKey, value);
}
int AnalyticsManager::RateType() {
    return PlayerPrefs::GetInt(kRateTypeKey, 0);
}
void AnalyticsManager::SetRateType(int value) {
    PlayerPrefs::SetInt(kRateTypeKey, value);
}

void AnalyticsManager::Start() {
    SdkServices& sdk = SdkServices::Get();
    Ref<AnalyticsManager> self(this);
    // A second owner of the shared atomic: the callback can store the result even when the
    // component, and with it the member pointer, has been destroyed.
    auto status = _dependencyStatus;
    AnalyticsService* service = &sdk.Analytics();
    RemoteConfigService* remote = &sdk.RemoteConfig();
    service->CheckAndFixDependenciesAsync([self, status, service, remote](DependencyStatus result) {
        // On the service's thread: record the outcome, log the app-open event, start the fetch.
        status->store(result);
        if (result != DependencyStatus::Available) {
            Log::Error(std::string("Could not resolve all analytics dependencies: ") +
                       DependencyStatusName(result));
            // The outcome is already stored, so dependencyStatus() tells why neither the event nor
            // the fetch followed.
            return;
        }
        service->LogEvent(AnalyticsService::kEventAppOpen);
        StartFetch(self, *remote);
    });
}

void AnalyticsManager::LogGameEvent(const std::string& name) {
    SdkServices::Get().Analytics().LogEvent(name);
}

// Repeats only the fetch step of Start, without the dependency check or the app-open event.
void AnalyticsManager::FetchDataAsync() {
    StartFetch(Ref<AnalyticsManager>(this), SdkServices::Get().RemoteConfig());
}

// The task status is only logged. What happens next depends on lastFetchStatus from the service,
// so a canceled or faulted task also reaches the second switch.
void AnalyticsManager::FetchComplete(FetchTaskStatus task) {
    switch (task) {
        case FetchTaskStatus::Canceled:
            Log::Message("Fetch canceled.");
            break;
        case FetchTaskStatus::Faulted:
            Log::Message("Fetch encountered an error.");
            break;
        case FetchTaskStatus::Completed:
            Log::Message("Fetch completed successfully!");
            break;
    }
    RemoteConfigService& remote = SdkServices::Get().RemoteConfig();
    const ConfigInfo info = remote.Info();
    Log::Message(LastFetchStatusName(info.lastFetchStatus));
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success: {
            Log::Message("Success1");
            Ref<AnalyticsManager> self(this);
            // The values are read once they are active, so this fetch's values are the ones stored.
            remote.ActivateAsync([self](bool) {
                AnalyticsManager* m = self.Get();
                if (m && m->GetData()) Log::Message("Fetch Success");
            });
            // Activation is asynchronous, so this line does not mean that the values are stored;
            // "Fetch Success" does.
            Log::Message("Success2");
            break;
        }
        case LastFetchStatus::Pending:
            Log::Message("Latest Fetch call still pending.");
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
                const std::time_t end = std::chrono::system_clock::to_time_t(info.throttledEndTime);
                std::tm local{};
                localtime_r(&end, &local);
                char text[32];
                // The text takes 10 characters for the date, 1 blank and 8 for the time: 19 and
                // the closing NUL, within the 32 bytes.
                std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
                Log::Message(std::string("Fetch throttled until ") + text);
            } else if (info.lastFetchFailureReason == FetchFailureReason::Error) {
                Log::Message("Fetch failed for unknown reason");
            }
            break;
    }
}

bool AnalyticsManager::GetData() {
    RemoteConfigService& remote = SdkServices::Get().RemoteConfig();
    for (const char* key : {kRemoteCheatMode, kRemoteRateType}) {
        // Each value is stored before the next is read. With "1" and then "abc", the cheat mode
        // becomes 1, the rate type keeps its old value and the result is false.
        const std::string text = remote.GetValue(key).stringValue;
        const std::optional<int> value = ParseInt(text);
        if (!value) {
            Log::Exception(std::string("The remote value of \"") + key + "\" is not an integer: \"" + text +
                           "\"");
            return false;
        }
        // This compares pointers, not text. It works because the loop's list holds the very
        // pointer kRemoteCheatMode; a key taken from elsewhere would need a string comparison.
        key == kRemoteCheatMode ? SetCheatMode(*value) : SetRateType(*value);
    }
    return true;
}

// Reads the service directly, so the result can differ from the stored switches, and the text is
// returned without a number check.
std::string AnalyticsManager::GetConfigData(const std::string& key) const {
    return SdkServices::Get().RemoteConfig().GetValue(key).stringValue;
}

void AnalyticsManager::LogClickCrossPromotion() {
    LogGameEvent("player_click_crosspromotion");
}

}  // namespace zorvane
