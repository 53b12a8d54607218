/*
 * Picks the first ready source for a rewarded video and hands it both actions as shared lists.
 * Readiness is asked afresh on each request, and either bridge may be absent: its steps are then
 * skipped and the other still serves.
 */
#include "game/services/RewardedAdOrder.h"

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "game/services/MediaryBridge.h"
#include "game/services/PellaryBridge.h"

namespace zorvane {

using namespace zv;

namespace {
// An empty action gives an empty list, not a null one, so callers may omit either action.
std::shared_ptr<Action> ListOf(std::function<void()> action) {
    auto list = std::make_shared<Action>();
    if (action) list->Add(std::move(action));
    return list;
}
}  // namespace

RewardedAdSource RewardedAdOrder::Show(std::function<void()> onSuccess, std::function<void()> onFailure,
                                       const std::string& eventName) {
    PellaryBridge* network = PellaryBridge::instance.Get();
    MediaryBridge* mediation = MediaryBridge::instance.Get();
    if (!network && !mediation) Log::Warning("No ad source exists; the rewarded ad request is dropped");
    auto ok = ListOf(std::move(onSuccess));
    auto failed = ListOf(std::move(onFailure));

    RewardedAdSource source = RewardedAdSource::None;
    if (network && network->canShowRewardHigh()) {
        network->ShowRewarded(2, ok, failed);
        source = RewardedAdSource::NetworkHigh;
    } else if (mediation && mediation->canShowReward()) {
        mediation->ShowRewardAds(ok, failed);
        source = RewardedAdSource::Mediation;
    } else if (network && network->canShowRewardMedium()) {
        network->ShowRewarded(1, ok, failed);
        source = RewardedAdSource::NetworkMedium;
    } else if (network && network->canShowRewardLow()) {
        network->ShowRewarded(0, ok, failed);
        source = RewardedAdSource::NetworkLow;
    } else {
        // Neither action runs on this path; the returned `None` is how the caller learns that no
        // ad will follow.
        if (network) network->LoadRewardAd();
        if (mediation) mediation->LoadRewardAd();
    }
    // Events go through the network bridge, so with mediation alone nothing is logged.
    if (!eventName.empty() && network) network->LogEvent(eventName);
    return source;
}

}  // namespace zorvane
