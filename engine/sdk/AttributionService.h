#pragma once
// The simulated install-attribution service: pre-initialise and initialise with an
// application key and a configuration, report ad impressions. Its calls are appended to a
// JSON-lines file in the data folder; the attribution callback runs on the services' worker.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/sdk/EventLogFile.h"

namespace zv {

class SdkServices;

struct AttributionConfig {
    bool isDebugMode = false;
    bool logEnabled = false;
    bool isGdprArea = false;
    bool adPersonalizationEnabled = false;
    bool adUserDataEnabled = false;
    bool isChildDirected = false;
    bool isKidsApp = false;
    bool enable2GReporting = false;
    int waitingIntervalSeconds = 0;
    std::string extraIds;
    std::string customDomain;
    bool deferredDeepLink = false;
    std::function<void(int code, std::map<std::string, std::string> data)> attributionCallback;
    std::function<void(int code)> completionCallback;
};

struct AttributionRemoteConfig {
    bool enabled = true;
    int mergeType = 0;
    std::map<std::string, std::string> customProperties;
};

struct AdImpressionRecord {
    std::string adPlatform;
    std::string mediationPlatform;
    std::string adAppId;
    std::string adId;
    int adType = 0;
    double adEcpm = 0.0;
    std::string currencyType;
    bool isRendered = false;
    std::map<std::string, std::string> customProperties;
};

class AttributionService {
  public:
    AttributionService(SdkServices& services, std::string logPath);

    void PreInit(const std::string& appKey);
    void Init(const std::string& appKey, const AttributionConfig& config,
              const AttributionRemoteConfig& remote);
    bool IsInitialized() const { return _initialized; }
    void TrackAdImpression(const AdImpressionRecord& record);

    // What tests look at: the configuration of the last Init and the impressions reported.
    std::optional<AttributionConfig> LastConfig() const;
    int ImpressionCount() const { return _impressions; }
    std::optional<AdImpressionRecord> LastImpression() const;

  private:
    SdkServices& _services;
    EventLogFile _log;
    std::atomic<bool> _initialized{false};
    std::atomic<int> _impressions{0};
    mutable std::mutex _mutex;
    std::optional<AttributionConfig> _config;
    std::optional<AdImpressionRecord> _lastImpression;
};

}  // namespace zv
