#pragma once
// The mediation service's rewarded video: initialises the service, keeps one rewarded ad,
// queues the service's closed notification onto the main thread, delivers the result of a
// shown ad from its frame step, and reports the revenue of every impression.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/AttributionService.h"
#include "engine/sdk/MediationService.h"

namespace zorvane {

class MediaryManager : public zv::Component {
    ZV_COMPONENT(MediaryManager, zv::Component)
  public:
    using ActionList = std::shared_ptr<zv::Action>;

    // Made once the service has initialised; absent before.
    std::shared_ptr<zv::MediationRewardedAd> rewardedVideoAd;
    std::string appKey;
    std::string RewardedId;
    // The attribution service's application key, sent with every impression.
    std::string attributionKey;
    bool rewardClosedFlag = false;
    bool rewardCompletedFlag = false;
    ActionList rvCompletetd;
    ActionList rvFailed;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool ShowReward(ActionList onCompleted, ActionList onFailed);
    void LoadRewardedAd();
    bool isReadyRewardedVideo() const { return rewardedVideoAd && rewardedVideoAd->IsAdReady(); }

    // How the analytics and attribution records name the mediation service.
    static constexpr const char* kPlatformName = "simulated_mediation";
    static constexpr const char* kAttributionCode = "simmed";

    // The revenue report of one impression; safe on any thread (it touches no game state).
    static void LogImpression(const zv::ImpressionData& data, const std::string& attributionKey,
                              zv::AnalyticsService& analytics, zv::AttributionService& attribution);

  private:
    void OnInitialized(const std::string& configuration);
    void OnClosedStep();
    int _initSucceeded = 0;
    int _initFailed = 0;
    int _impressions = 0;
};

}  // namespace zorvane
