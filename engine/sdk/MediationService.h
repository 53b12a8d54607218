#pragma once
// The simulated ad-mediation service: initialised with an application key, one rewarded
// ad per unit id, and impression data with revenue. Every notification arrives on the
// services' worker thread.
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/SdkEvent.h"

namespace zv {

class SdkServices;
class MediationService;

struct ImpressionData {
    std::optional<double> revenue;
    std::string adNetwork;
    std::string mediationAdUnitName;
    std::string adFormat;
    std::string allData;  // every field of the impression as one text
    std::string ToString() const;
};

class MediationRewardedAd : public std::enable_shared_from_this<MediationRewardedAd> {
  public:
    MediationRewardedAd(MediationService& service, std::string unitId);

    const std::string& UnitId() const { return _unitId; }
    void LoadAd();
    bool IsAdReady() const { return _ready && !_destroyed; }
    void ShowAd(const std::string& placementName = "");
    void DestroyAd() { _destroyed = true; }

    SdkEvent<> OnAdLoaded;
    SdkEvent<std::string> OnAdLoadFailed;
    SdkEvent<> OnAdDisplayed;
    SdkEvent<std::string> OnAdDisplayFailed;
    SdkEvent<> OnAdRewarded;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdClosed;
    SdkEvent<> OnAdInfoChanged;

  private:
    MediationService& _service;
    const std::string _unitId;
    std::atomic<bool> _ready{false};
    std::atomic<bool> _loading{false};
    std::atomic<bool> _destroyed{false};
};

class MediationService {
  public:
    explicit MediationService(SdkServices& services) : _services(services) {}

    // Logs whether the integration is complete.
    void ValidateIntegration();
    void Init(const std::string& appKey);
    bool IsInitialized() const { return _initialized; }
    std::shared_ptr<MediationRewardedAd> CreateRewardedAd(const std::string& unitId);

    SdkEvent<std::string> OnInitSucceeded;  // the configuration, as text
    SdkEvent<std::string> OnInitFailed;     // the error, as text
    SdkEvent<ImpressionData> OnImpressionDataReady;

    int LoadsStarted() const { return _loads; }
    int ShowsStarted() const { return _shows; }

  private:
    friend class MediationRewardedAd;
    SdkServices& _services;
    std::atomic<bool> _initialized{false};
    std::atomic<bool> _initStarted{false};
    std::atomic<int> _loads{0};
    std::atomic<int> _shows{0};
};

}  // namespace zv
