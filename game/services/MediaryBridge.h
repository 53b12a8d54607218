#pragma once
// The mediation source of the rewarded-ad order: a persistent single instance that
// forwards to the mediation manager.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace zorvane {

class MediaryManager;

class MediaryBridge : public zv::Component {
    ZV_COMPONENT(MediaryBridge, zv::Component)
  public:
    using ActionList = std::shared_ptr<zv::Action>;

    static zv::Ref<MediaryBridge> instance;
    zv::Ref<MediaryManager> mediary;

    void Awake() override;

    bool canShowReward() const;
    bool ShowRewardAds(ActionList onCompleted, ActionList onFailed);
    void LoadRewardAd();
    void ShowRewardTest();
};

}  // namespace zorvane
