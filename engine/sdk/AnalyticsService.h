#pragma once
// The simulated analytics service: a dependency check that completes on the services'
// worker, and named events (with or without parameters) appended to a JSON-lines file
// in the data folder. Events may be logged from any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/sdk/EventLogFile.h"

namespace zv {

class SdkServices;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);
DependencyStatus DependencyStatusFromName(const std::string& name);

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class AnalyticsService {
  public:
    static constexpr const char* kEventAppOpen = "app_open";

    AnalyticsService(SdkServices& services, std::string logPath);

    // `onChecked` runs on the worker thread with the outcome.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    const std::string& LogPath() const { return _log.Path(); }

  private:
    SdkServices& _services;
    EventLogFile _log;
};

}  // namespace zv
