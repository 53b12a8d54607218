/*
 * Answers the dependency check from the settings and writes each event as one JSON record to the
 * log. The check turns the configured status name into the enum and posts it to the worker, while
 * LogEvent builds and appends its record on the calling thread.
 */
#include "engine/sdk/AnalyticsService.h"

#include <chrono>

#include "engine/sdk/SdkServices.h"

namespace zv {

namespace {
// Read in both directions by the two functions below; a status without a row here would turn into
// UnavailableOther.
constexpr std::pair<DependencyStatus, const char*> kNames[] = {
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
};

int64_t NowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    for (const auto& [s, n] : kNames) {
        if (s == status) return n;
    }
    return "UnavailableOther";
}

// The match is exact, including case: "Available" is found, but "available" gives
// UnavailableOther.
DependencyStatus DependencyStatusFromName(const std::string& name) {
    for (const auto& [s, n] : kNames) {
        if (name == n) return s;
    }
    return DependencyStatus::UnavailableOther;
}

AnalyticsService::AnalyticsService(SdkServices& services, std::string logPath)
    : _services(services), _log(std::move(logPath)) {}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked) {
    const AnalyticsBehaviour a = _services.Settings().analytics;
    _services.Worker().Post(
        [status = DependencyStatusFromName(a.dependencyStatus), onChecked = std::move(onChecked)] {
            if (onChecked) onChecked(status);
        },
        a.checkDelayMs);
}

void AnalyticsService::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::json record = {{"time", NowMillis()}, {"event", name}};
    // Without parameters the record has no "params" key at all, rather than an empty array.
    if (!parameters.empty()) {
        // An array keeps the parameters in the order they were given.
        nlohmann::json params = nlohmann::json::array();
        for (const auto& p : parameters) {
            nlohmann::json value;
            // Assigns whichever type the variant holds, so the integer 3 is written as 3 and the
            // string "3" stays quoted.
            std::visit([&value](const auto& v) { value = v; }, p.value);
            params.push_back({{"name", p.name}, {"value", value}});
        }
        record["params"] = std::move(params);
    }
    _log.Append(record);
}

}  // namespace zv
