#pragma once
// The simulated ad network: rewarded ads loaded by unit id, each shown once through the
// ad placeholder. Load results and ad notifications arrive on the services' worker
// thread, or through the main-thread executor once SetRaiseEventsOnMainThread(true).
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/SdkEvent.h"

namespace zv {

class SdkServices;
class AdNetworkService;

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
    std::string precision;  // "Unknown", "Estimated", "PublisherProvided" or "Precise"
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdResponseInfo {
    std::string mediationAdapterClassName;
};

struct AdReward {
    std::string type = "coins";
    double amount = 1.0;
};

class NetworkRewardedAd : public std::enable_shared_from_this<NetworkRewardedAd> {
  public:
    NetworkRewardedAd(AdNetworkService& network, std::string unitId);

    const std::string& UnitId() const { return _unitId; }
    AdResponseInfo ResponseInfo() const;
    // Loaded, not yet shown, not destroyed, and not expired.
    bool CanShowAd() const;
    // Covers the screen with the ad; `onUserEarnedReward` runs when it was watched to the end.
    void Show(std::function<void(AdReward)> onUserEarnedReward);
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }

    SdkEvent<AdValue> OnAdPaid;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<AdError> OnAdFullScreenContentFailed;

  private:
    AdNetworkService& _network;
    const std::string _unitId;
    std::atomic<bool> _shown{false};
    std::atomic<bool> _destroyed{false};
};

class AdNetworkService {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<NetworkRewardedAd>, std::optional<AdError>)>;

    explicit AdNetworkService(SdkServices& services) : _services(services) {}

    // `onComplete` runs once the network is ready (delivered like every notification).
    void Initialize(std::function<void()> onComplete);
    bool IsInitialized() const { return _initialized; }
    // Whether notifications are raised on the main thread (through the executor).
    void SetRaiseEventsOnMainThread(bool onMainThread) { _onMainThread = onMainThread; }
    bool RaisesEventsOnMainThread() const { return _onMainThread; }
    // Pauses the app while an ad covers the screen (no effect on this platform).
    void SetAppPausedWhileShowing(bool paused) { _pauseWhileShowing = paused; }

    void LoadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded);

    // What tests and tools look at.
    int LoadsStarted(const std::string& unitId) const;
    int ShowsStarted() const { return _shows; }

  private:
    friend class NetworkRewardedAd;
    void Deliver(std::function<void()> notification, int delayMs = 0);
    void Present(std::shared_ptr<NetworkRewardedAd> ad, std::function<void(AdReward)> onReward);

    SdkServices& _services;
    std::atomic<bool> _initialized{false};
    std::atomic<bool> _onMainThread{false};
    std::atomic<bool> _pauseWhileShowing{false};
    std::atomic<int> _shows{0};
    mutable std::mutex _mutex;
    std::map<std::string, int> _loads;
};

}  // namespace zv
