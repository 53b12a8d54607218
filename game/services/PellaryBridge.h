#pragma once
// The one persistent service through which the game reaches ads and analytics: it holds
// the ad network manager, the analytics manager and the consent component, starts the
// audio-ad service, runs the consent flow when it starts, and offers the network's
// rewarded ads by tier, the rewarded audio ad, event logging and the store page.
// Rewarded videos are asked for through RewardedAdOrder, never tier by tier.
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace zorvane {

class AdsManager;
class AnalyticsManager;
class GDPRScript;

class PellaryBridge : public zv::Component {
    ZV_COMPONENT(PellaryBridge, zv::Component)
  public:
    using ActionList = std::shared_ptr<zv::Action>;

    // The single live bridge; empty until the first one is created.
    static zv::Ref<PellaryBridge> instance;

    std::string url;  // the app's store page
    bool isHaveGDPR = false;
    zv::Ref<AdsManager> adsHigh;
    zv::Ref<AnalyticsManager> analytics;
    zv::Ref<GDPRScript> gdpr;
    ActionList rvCompletetd;
    ActionList rvFailed;
    // The audio ad's placement and application key (configuration values).
    std::string audioAppKey;
    std::string audioRewardedPlacementId;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool canShowRewardHigh() const;
    bool canShowRewardMedium() const;
    bool canShowRewardLow() const;
    bool ShowRewarded(int tier, ActionList onCompleted, ActionList onFailed);
    void LoadRewardAd();
    bool ShowRewardAudio(ActionList onCompleted, ActionList onFailed);
    void LogEvent(const std::string& eventName);
    void RateGame();
    void ShareGame() {}
    void PauseAudioAds(bool paused);
    void ShowAudioReward(const std::string& placementId);

    // The audio ad's result, set by the audio-ad service's thread, read in Update.
    bool RewardClosedFlag() const { return _audioFlags->closed; }
    bool RewardCompletedFlag() const { return _audioFlags->completed; }

  private:
    struct AudioFlags {
        std::atomic<bool> closed{false};
        std::atomic<bool> completed{false};
        int finishedHandler = 0;
        int failedHandler = 0;
    };
    void StartAudioAds();
    // Shared with the service's handlers, so a late notification never reaches a destroyed bridge.
    std::shared_ptr<AudioFlags> _audioFlags = std::make_shared<AudioFlags>();
};

}  // namespace zorvane
