/*
 * Records attribution calls in the log and keeps the latest configuration and impression for later
 * reading. Init also posts the attribution callback to the worker with a result code taken from
 * the settings. The mutex guards the two stored values, while the flag and the counter are
 * atomics.
 */
#include "engine/sdk/AttributionService.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/sdk/SdkServices.h"

namespace zv {

namespace {
int64_t NowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

AttributionService::AttributionService(SdkServices& services, std::string logPath)
    : _services(services), _log(std::move(logPath)) {}

// Leaves a log record and nothing else; IsInitialized stays false until Init.
void AttributionService::PreInit(const std::string& appKey) {
    _log.Append({{"time", NowMillis()}, {"call", "preInit"}, {"appKey", appKey}});
}

void AttributionService::Init(const std::string& appKey, const AttributionConfig& config,
                              const AttributionRemoteConfig& remote) {
    {
        std::lock_guard lock(_mutex);
        // Stored whole, callbacks included, and replaced by each further Init; the log record
        // below holds only some of its fields.
        _config = config;
    }
    _log.Append({{"time", NowMillis()},
                 {"call", "init"},
                 {"appKey", appKey},
                 {"gdprArea", config.isGdprArea},
                 {"adPersonalization", config.adPersonalizationEnabled},
                 {"adUserData", config.adUserDataEnabled},
                 {"remoteConfig", remote.enabled},
                 {"mergeType", remote.mergeType}});
    // Set before the callback is posted, so the callback already sees the service as initialised.
    _initialized = true;
    const AttributionBehaviour a = _services.Settings().attribution;
    if (config.attributionCallback) {
        _services.Worker().Post(
            [cb = config.attributionCallback, code = a.callbackCode] {
                std::map<std::string, std::string> data;
                // Code 0 delivers channel "organic"; with another code the callback gets an empty
                // map.
                if (code == 0) data = {{"channel", "organic"}};
                cb(code, data);
            },
            a.callbackDelayMs);
    }
}

// Does not depend on Init having run. The custom properties are not logged, but remain readable
// through LastImpression.
void AttributionService::TrackAdImpression(const AdImpressionRecord& r) {
    ++_impressions;
    {
        std::lock_guard lock(_mutex);
        _lastImpression = r;
    }
    _log.Append({{"time", NowMillis()},
                 {"call", "adImpression"},
                 {"ad_platform", r.adPlatform},
                 {"mediation_platform", r.mediationPlatform},
                 {"ad_appid", r.adAppId},
                 {"ad_id", r.adId},
                 {"ad_type", r.adType},
                 {"ad_ecpm", r.adEcpm},
                 {"currency_type", r.currencyType},
                 {"is_rendered", r.isRendered}});
}

// Returns a copy made under the lock, or nullopt before the first Init.
std::optional<AttributionConfig> AttributionService::LastConfig() const {
    std::lock_guard lock(_mutex);
    return _config;
}

std::optional<AdImpressionRecord> AttributionService::LastImpression() const {
    std::lock_guard lock(_mutex);
    return _lastImpression;
}

}  // namespace zv
