/*
 * Carries a rewarded ad from service start-up to the caller's actions. `Start` subscribes and
 * initialises; the success notification leads, through the main-thread queue, to `OnInitialized`,
 * which creates the ad and loads it. `ShowReward` stores the two action lists, the closed
 * notification raises the flags, and the next `Update` runs one list and asks for another ad.
 * Flags and lists are touched on the main thread alone, so they need no lock, while impression
 * reports run straight from the service's notification.
 */
#include "game/services/MediaryManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/sdk/SdkServices.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/PellaryBridge.h"
#include "game/services/RewardOutcome.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(MediaryManager) {
    t.Field("appKey", &MediaryManager::appKey)
        .Field("RewardedId", &MediaryManager::RewardedId)
        .Field("attributionKey", &MediaryManager::attributionKey);
}

void MediaryManager::Start() {
    MediationService& mediation = SdkServices::Get().Mediation();
    mediation.ValidateIntegration();
    // Both are taken here on the main thread and copied into the handler. The handler itself only
    // enqueues; the reference is resolved inside the queued step, so a manager destroyed in the
    // meantime yields null and the step does nothing.
    Ref<MediaryManager> self(this);
    const MainThreadDispatcher queue = MainThreadDispatcher::Current();
    _initSucceeded = mediation.OnInitSucceeded.Add([self, queue](const std::string& configuration) {
        queue.Enqueue([self, configuration] {
            if (MediaryManager* m = self.Get()) m->OnInitialized(configuration);
        });
    });
    _initFailed =
        mediation.OnInitFailed.Add([](const std::string& error) { Log::Error("Mediation: " + error); });
    // Initialisation comes after both handlers are added, so even an immediate answer finds them
    // in place.
    mediation.Init(appKey);
}

void MediaryManager::OnInitialized(const std::string& configuration) {
    Log::Message("Mediation configuration: " + configuration);
    SdkServices& sdk = SdkServices::Get();
    MediationService& mediation = sdk.Mediation();
    // The handler holds its own copy of the key and the addresses of the two services, so it can
    // report an impression without reading this component.
    _impressions = mediation.OnImpressionDataReady.Add(
        [key = attributionKey, analytics = &sdk.Analytics(), attribution = &sdk.Attribution()](
            const ImpressionData& data) { LogImpression(data, key, *analytics, *attribution); });
    rewardedVideoAd = mediation.CreateRewardedAd(RewardedId);
    Ref<MediaryManager> self(this);
    const MainThreadDispatcher queue = MainThreadDispatcher::Current();
    rewardedVideoAd->OnAdLoaded.Add([] {});
    rewardedVideoAd->OnAdLoadFailed.Add([](const std::string&) {});
    rewardedVideoAd->OnAdDisplayed.Add([] {});
    rewardedVideoAd->OnAdDisplayFailed.Add([](const std::string&) {});
    rewardedVideoAd->OnAdRewarded.Add([] {});
    rewardedVideoAd->OnAdClicked.Add([] {});
    rewardedVideoAd->OnAdInfoChanged.Add([] {});
    // Of the ad's notifications, only the close has an effect here; the result is delivered from
    // it and not from `OnAdRewarded`.
    rewardedVideoAd->OnAdClosed.Add([self, queue] {
        queue.Enqueue([self] {
            if (MediaryManager* m = self.Get()) m->OnClosedStep();
        });
    });
    rewardedVideoAd->LoadAd();
}

void MediaryManager::OnDestroy() {
    // At shutdown the engine may already be gone, so its existence is tested before the services
    // are looked up; without them there is nothing to unsubscribe from.
    if (SdkServices* sdk = Engine::Exists() ? Engine::Current().GetSystem<SdkServices>() : nullptr) {
        sdk->Mediation().OnInitSucceeded.Remove(_initSucceeded);
        sdk->Mediation().OnInitFailed.Remove(_initFailed);
        sdk->Mediation().OnImpressionDataReady.Remove(_impressions);
    }
    if (rewardedVideoAd) rewardedVideoAd->DestroyAd();
    rewardedVideoAd.reset();
}

bool MediaryManager::ShowReward(ActionList onCompleted, ActionList onFailed) {
    // Clearing the flags drops a close that `Update` has not yet delivered, so it cannot run the
    // lists stored below for the new request.
    rewardClosedFlag = false;
    rewardCompletedFlag = false;
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    PellaryBridge* bridge = PellaryBridge::instance.Get();
    if (isReadyRewardedVideo()) {
        Log::Message("Showing");
        rewardedVideoAd->ShowAd();
        if (bridge) bridge->LogEvent("ads_reward_show");
        return true;
    }
    Log::Message("Ad not ready");
    // Before initialisation there is no ad to load. On this path neither list runs: the false
    // result is what tells the caller that nothing was shown.
    if (rewardedVideoAd) rewardedVideoAd->LoadAd();
    if (bridge) bridge->LogEvent("ads_reward_fail");
    return false;
}

void MediaryManager::LoadRewardedAd() {
    if (!rewardedVideoAd) return;
    rewardedVideoAd->LoadAd();
    Log::Message("LoadRewardedAd : ");
}

void MediaryManager::OnClosedStep() {
    // A closed mediation ad counts as completed, watched to the end or not.
    rewardClosedFlag = true;
    rewardCompletedFlag = true;
    if (PellaryBridge* bridge = PellaryBridge::instance.Get()) bridge->LoadRewardAd();
    LoadRewardedAd();
}

void MediaryManager::Update() {
    if (!rewardClosedFlag) return;
    // Lowered before the actions run, so one close is delivered once. `RunRewardOutcome` empties
    // the two members before invoking, which lets an action call `ShowReward` again without its
    // new lists being wiped.
    rewardClosedFlag = false;
    RunRewardOutcome(rewardCompletedFlag, rvCompletetd, rvFailed);
    rewardCompletedFlag = false;
    LoadRewardedAd();
}

void MediaryManager::LogImpression(const ImpressionData& data, const std::string& attributionKey,
                                   AnalyticsService& analytics, AttributionService& attribution) {
    // An impression without a revenue figure is left out of both services and the log.
    if (!data.revenue) return;
    const double revenue = *data.revenue;
    analytics.LogEvent("ad_impression", {{"ad_platform", std::string(kPlatformName)},
                                         {"ad_source", data.adNetwork},
                                         {"ad_unit_name", data.mediationAdUnitName},
                                         {"ad_format", data.allData},
                                         {"value", revenue},
                                         {"currency", std::string("USD")}});
    AdImpressionRecord record;
    record.adPlatform = kAttributionCode;
    record.mediationPlatform = kPlatformName;
    record.adAppId = attributionKey;
    const bool rewarded = data.allData.find("RewardedVideo") != std::string::npos;
    record.adId = rewarded ? "GameRewarded" : "";
    record.adType = rewarded ? 1 : 0;
    // The analytics event carries the revenue of this single impression, the attribution record
    // the same figure per thousand: 0.0125 is sent as 0.0125 there and as 12.5 here.
    record.adEcpm = revenue * 1000.0;
    record.currencyType = "USD";
    record.isRendered = true;
    attribution.TrackAdImpression(record);
    Log::Message(data.ToString());
    Log::Message(data.allData);
}

}  // namespace zorvane
