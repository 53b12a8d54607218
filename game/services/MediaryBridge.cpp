/*
 * Keeps the first bridge to awake as the shared instance and passes rewarded-ad calls to the
 * manager in `mediary`. With no manager set, the checks and shows answer false and loads do
 * nothing.
 */
#include "game/services/MediaryBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "game/services/MediaryManager.h"

namespace zorvane {

using namespace zv;

Ref<MediaryBridge> MediaryBridge::instance;

ZV_REGISTER(MediaryBridge) {
    t.Field("mediary", &MediaryBridge::mediary).Method("ShowRewardTest", &MediaryBridge::ShowRewardTest);
}

void MediaryBridge::Awake() {
    // A later bridge leaves before touching `instance`, so callers keep reaching the first.
    if (instance) {
        Object::Destroy(GetGameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(GetGameObject());
}

bool MediaryBridge::canShowReward() const {
    return mediary && mediary->isReadyRewardedVideo();
}

bool MediaryBridge::ShowRewardAds(ActionList onCompleted, ActionList onFailed) {
    return mediary && mediary->ShowReward(std::move(onCompleted), std::move(onFailed));
}

void MediaryBridge::LoadRewardAd() {
    if (mediary) mediary->LoadRewardedAd();
}

void MediaryBridge::ShowRewardTest() {
    if (mediary) mediary->ShowReward(nullptr, nullptr);
}

}  // namespace zorvane
