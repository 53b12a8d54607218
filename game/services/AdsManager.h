#pragma once
// The ad network's rewarded videos: one ad per configured unit, the units forming three
// tiers (0 low, 1 medium, 2 high). Reports readiness per tier, shows an ad with the
// caller's two action lists, turns the network's notifications into steps on the main
// thread, reloads after every closed ad, and reports the revenue of each paid impression.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/sdk/AdNetworkService.h"

namespace zorvane {

class AdsManager : public zv::Component {
    ZV_COMPONENT(AdsManager, zv::Component)
  public:
    using ActionList = std::shared_ptr<zv::Action>;

    // The attribution service's application key, sent with every paid impression.
    std::string attributionKey;
    // Rewarded unit ids; the index is the tier. An empty entry: that tier has no unit.
    std::vector<std::string> rewardedIDList;
    // One slot per unit id, empty until that unit's ad has loaded; absent before the first load.
    std::optional<std::vector<std::shared_ptr<zv::NetworkRewardedAd>>> rewardedAdList;
    bool rewardClosedFlag = false;
    bool rewardCompletedFlag = false;
    ActionList rvCompletetd;
    ActionList rvFailed;

    void Start() override { InitAds(); }
    void Update() override { CheckRewardedVideo(); }
    void OnDestroy() override;

    void InitAds();
    bool isReadyReward(int tier) const;
    bool ShowRewardedWithParam(int tier, ActionList onCompleted, ActionList onFailed);
    void LoadRewardedAd();
    void LoadRewardedAdWitParam(const std::string& unitId);
    void LoadRewardAdId(const std::string& unitId, std::shared_ptr<zv::NetworkRewardedAd> ad);
    int GetPosRewardId(const std::string& unitId) const;
    void ClearRewarded();
    void CheckRewardedVideo();

    // The fixed keyword every ad request carries.
    static constexpr const char* kRequestKeyword = "ragdoll-game";

  private:
    void OnPaidImpression(const std::string& unitId, const std::string& adapter, const zv::AdValue& value);
    void OnClosed();
};

}  // namespace zorvane
