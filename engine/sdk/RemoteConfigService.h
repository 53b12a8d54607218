#pragma once
// The simulated remote configuration: a fetch whose outcome the settings choose, the
// information on the last fetch, activation of the fetched values, and text values by key.
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace zv {

class SdkServices;

enum class FetchTaskStatus { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
const char* LastFetchStatusName(LastFetchStatus status);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};
    std::chrono::system_clock::time_point fetchTime{};
};

struct ConfigValue {
    std::string stringValue;  // empty when the key has no value
    bool fromRemote = false;
};

class RemoteConfigService {
  public:
    explicit RemoteConfigService(SdkServices& services) : _services(services) {}

    // Fetches on the worker; `onDone` then runs on the main thread (through the executor).
    void FetchAsync(int cacheExpirationSeconds, std::function<void(FetchTaskStatus)> onDone);
    ConfigInfo Info() const;
    // Makes the fetched values the active ones, on the worker; `onActivated` then runs on
    // the main thread with whether anything changed.
    void ActivateAsync(std::function<void(bool)> onActivated = {});
    ConfigValue GetValue(const std::string& key) const;

  private:
    SdkServices& _services;
    mutable std::mutex _mutex;
    ConfigInfo _info;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    bool _haveFetched = false;
};

}  // namespace zv
