/*
 * Loads rewarded ads into one slot per unit id, shows them on request and delivers the outcome to
 * the caller's actions. Network callbacks never touch the manager directly: they queue a step that
 * first checks that the manager still exists. Showing an ad clears two flags, a paid impression
 * and a close raise them, and the check made on each Update turns a close into one outcome. Every
 * close also starts a full reload.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/SdkServices.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/MediaryBridge.h"
#include "game/services/PellaryBridge.h"
#include "game/services/RewardOutcome.h"

namespace zorvane {

using namespace zv;

namespace {
// How the attribution service names this ad network.
constexpr const char* kAttributionNetwork = "simulated_ad_network";
}  // namespace

ZV_REGISTER(AdsManager) {
    t.Field("attributionKey", &AdsManager::attributionKey)
        .Field("rewardedIDList", &AdsManager::rewardedIDList);
}

void AdsManager::OnDestroy() {
    ClearRewarded();
}

void AdsManager::InitAds() {
    // The callbacks can outlive this component, so they hold a reference that is tested before use
    // instead of a bare this.
    Ref<AdsManager> self(this);
    SdkServices::Get().AdNetwork().Initialize([self, queue = MainThreadDispatcher::Current()] {
        // Initialisation ends on the network's thread; the loads start from the main thread.
        queue.Enqueue([self] {
            AdsManager* m = self.Get();
            if (!m) return;
            // The empty slots must exist before any load ends, because LoadRewardAdId drops an ad
            // when there is no list to put it in.
            m->rewardedAdList.emplace(m->rewardedIDList.size());
            for (const std::string& id : m->rewardedIDList) {
                if (!id.empty()) m->LoadRewardedAdWitParam(id);
            }
        });
    });
}

bool AdsManager::isReadyReward(int tier) const {
    if (!rewardedAdList || rewardedAdList->empty()) return false;
    if (tier < 0 || tier >= static_cast<int>(rewardedAdList->size())) return false;
    const auto& ad = (*rewardedAdList)[static_cast<size_t>(tier)];
    return ad && ad->CanShowAd();
}

bool AdsManager::ShowRewardedWithParam(int tier, ActionList onCompleted, ActionList onFailed) {
    // Both flags are lowered first, so a result left from an earlier ad cannot settle this one.
    rewardClosedFlag = false;
    rewardCompletedFlag = false;
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    // The reward callback passed to Show is empty on purpose of this flow: completion is recorded
    // by OnPaidImpression instead. When the tier is not ready, the method returns false without
    // running either action list, so the caller must act on the return value.
    if (isReadyReward(tier)) {
        (*rewardedAdList)[static_cast<size_t>(tier)]->Show([](AdReward) {});
        if (PellaryBridge* bridge = PellaryBridge::instance.Get()) bridge->LogEvent("ad_reward_network_show");
        Log::Message("Show_Success_Reward");
        return true;
    }
    if (PellaryBridge* bridge = PellaryBridge::instance.Get()) bridge->LogEvent("ad_reward_network_fail");
    Log::Message("Show_Fail_Reward");
    return false;
}

void AdsManager::LoadRewardedAd() {
    // The old ads must be destroyed before emplace, which only drops the pointers to them.
    ClearRewarded();
    rewardedAdList.emplace(rewardedIDList.size());
    for (const std::string& id : rewardedIDList) {
        if (!id.empty()) LoadRewardedAdWitParam(id);
    }
}

void AdsManager::LoadRewardedAdWitParam(const std::string& unitId) {
    Log::Message("Loading the rewarded ad.");
    SdkServices& sdk = SdkServices::Get();
    Ref<AdsManager> self(this);
    MainThreadExecutor* executor = &sdk.Executor();
    // Taken on the calling thread, before the load starts, so that the callback can hand its
    // result back to this queue from wherever it runs.
    const MainThreadDispatcher queue = MainThreadDispatcher::Current();
    sdk.AdNetwork().LoadRewarded(
        unitId, AdRequest{{kRequestKeyword}},
        [self, executor, queue, unitId](std::shared_ptr<NetworkRewardedAd> ad, std::optional<AdError> error) {
            // A failed load leaves the slot empty until the next reload.
            if (error || !ad) return;
            // Read once at load time, so the paid handler needs only this text. Capturing the ad
            // in its own event would make it keep itself alive.
            const std::string adapter = ad->ResponseInfo().mediationAdapterClassName;
            ad->OnAdPaid.Add([self, executor, unitId, adapter](AdValue value) {
                executor->Enqueue([self, unitId, adapter, value] {
                    if (AdsManager* m = self.Get()) m->OnPaidImpression(unitId, adapter, value);
                });
            });
            ad->OnAdFullScreenContentClosed.Add([self, executor] {
                executor->Enqueue([self] {
                    if (AdsManager* m = self.Get()) m->OnClosed();
                });
            });
            ad->OnAdImpressionRecorded.Add([] {});
            ad->OnAdClicked.Add([] {});
            ad->OnAdFullScreenContentOpened.Add([] {});
            ad->OnAdFullScreenContentFailed.Add([](AdError) {});
            queue.Enqueue([self, unitId, ad] {
                if (AdsManager* m = self.Get()) {
                    m->LoadRewardAdId(unitId, ad);
                } else {
                    // With the manager gone, no slot will ever own this ad, so it is released
                    // here.
                    ad->Destroy();
                }
            });
        });
}

void AdsManager::LoadRewardAdId(const std::string& unitId, std::shared_ptr<NetworkRewardedAd> ad) {
    if (!rewardedAdList || rewardedAdList->empty()) return;
    // The slots are created with the size of the id list, so a position in that list is also a
    // slot index.
    auto& slot = (*rewardedAdList)[static_cast<size_t>(GetPosRewardId(unitId))];
    // A late load of the same unit replaces the ad in the slot; the replaced one is released.
    if (slot && slot != ad) slot->Destroy();
    slot = std::move(ad);
}

// The first configured entry that contains the id wins, so a repeated id leads to the earlier
// slot.
int AdsManager::GetPosRewardId(const std::string& unitId) const {
    for (size_t i = 0; i < rewardedIDList.size(); ++i) {
        if (!rewardedIDList[i].empty() && rewardedIDList[i].find(unitId) != std::string::npos)
            return static_cast<int>(i);
    }
    return 0;
}

void AdsManager::ClearRewarded() {
    if (!rewardedAdList) return;
    // Destroyed ads stay in their slots; LoadRewardedAd replaces the whole list right afterwards.
    for (auto& ad : *rewardedAdList) {
        if (ad) ad->Destroy();
    }
}

void AdsManager::CheckRewardedVideo() {
    if (!rewardClosedFlag) return;
    // Lowered before the actions run, so one close gives one outcome. The completed flag is
    // lowered only after it has been read.
    rewardClosedFlag = false;
    RunRewardOutcome(rewardCompletedFlag, rvCompletetd, rvFailed);
    rewardCompletedFlag = false;
}

void AdsManager::OnPaidImpression(const std::string& unitId, const std::string& adapter,
                                  const AdValue& value) {
    // This flag decides the outcome, so it has to be raised before CheckRewardedVideo handles the
    // close.
    rewardCompletedFlag = true;
    SdkServices& sdk = SdkServices::Get();
    sdk.Analytics().LogEvent("ad_impression", {{"valuemicros", value.valueMicros},
                                               {"currency", value.currencyCode},
                                               {"precision", value.precision},
                                               {"adunitid", unitId},
                                               {"network", adapter}});
    AdImpressionRecord record;
    record.adPlatform = kAttributionNetwork;
    record.mediationPlatform = kAttributionNetwork;
    record.adAppId = attributionKey;
    record.adId = unitId;
    record.adType = 1;
    // Micros are millionths, and the record wants the value per thousand impressions: 2500 micros
    // is 0.0025 for one view and 2.5 for a thousand.
    record.adEcpm = static_cast<double>(value.valueMicros) / 1000.0;
    record.currencyType = "USD";
    record.isRendered = true;
    sdk.Attribution().TrackAdImpression(record);
}

void AdsManager::OnClosed() {
    rewardClosedFlag = true;
    // Replaces the ads of all tiers, not just the one shown. The caller's actions wait for the
    // next CheckRewardedVideo.
    LoadRewardedAd();
    if (MediaryBridge* mediation = MediaryBridge::instance.Get()) mediation->LoadRewardAd();
}

}  // namespace zorvane
