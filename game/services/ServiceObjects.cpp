/*
 * Builds three root objects for the publisher bridge, the mediation bridge and the network check,
 * and fills their fields from one ServiceKeys value. Components are added first and then linked to
 * each other, all between BeginBuild and EndBuild, so each one starts with its keys and its
 * neighbours already in place.
 */
#include "game/services/ServiceObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/Reachability.h"
#include "engine/sdk/SdkServices.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CheckNetwork.h"
#include "game/services/GDPRScript.h"
#include "game/services/MediaryBridge.h"
#include "game/services/MediaryManager.h"
#include "game/services/PellaryBridge.h"
#include "game/services/ServiceKeys.h"

namespace zorvane {

using namespace zv;

void AddServiceObjects() {
    const ServiceKeys keys = ServiceKeys::Current();
    // A network fixed by the settings (the window tests run without one).
    if (const auto reachable = SdkServices::Get().Settings().network.reachable)
        Reachability::SetOverride(*reachable);
    Engine& engine = Engine::Current();
    // Every field is set before any of the objects wakes up.
    engine.BeginBuild();

    // The bridge and its three helpers share one object. The bridge receives direct pointers to
    // its siblings, so it needs no lookup of its own later.
    GameObject* pub = GameObject::Create("PellaryBridge");
    auto* bridge = pub->AddComponent<PellaryBridge>();
    auto* ads = pub->AddComponent<AdsManager>();
    auto* analytics = pub->AddComponent<AnalyticsManager>();
    auto* gdpr = pub->AddComponent<GDPRScript>();
    bridge->url = keys.storeUrl;
    bridge->audioAppKey = keys.audioAppKey;
    bridge->audioRewardedPlacementId = keys.audioRewardedPlacementId;
    bridge->adsHigh = ads;
    bridge->analytics = analytics;
    bridge->gdpr = gdpr;
    ads->attributionKey = keys.attributionKey;
    ads->rewardedIDList.assign(keys.rewardedUnitIds.begin(), keys.rewardedUnitIds.end());
    gdpr->attributionKey = keys.attributionKey;
    gdpr->testDeviceIds.assign(keys.consentTestDeviceIds.begin(), keys.consentTestDeviceIds.end());

    // The manager takes the same attribution key as the ads manager and the consent component
    // above, so all three agree on it.
    GameObject* med = GameObject::Create("MediaryBridge");
    auto* mediaryBridge = med->AddComponent<MediaryBridge>();
    auto* mediary = med->AddComponent<MediaryManager>();
    mediaryBridge->mediary = mediary;
    mediary->appKey = keys.mediationAppKey;
    mediary->RewardedId = keys.mediationRewardedId;
    mediary->attributionKey = keys.attributionKey;

    GameObject* net = GameObject::Create("CheckNetwork");
    auto* check = net->AddComponent<CheckNetwork>();
    // The panel is a child of the checker's object and is switched off on its own, which leaves
    // CheckNetwork itself active.
    GameObject* panel = GameObject::Create("InternetPanel", net->GetTransform());
    panel->SetActive(false);
    check->internetPanel = panel;

    engine.EndBuild();
}

}  // namespace zorvane
