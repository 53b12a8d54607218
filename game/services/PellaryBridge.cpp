/*
 * Holds the shared bridge and turns audio-ad notifications into game actions. `Awake` claims the
 * instance and starts the audio service, whose handlers write only to a block of atomic flags;
 * `Update` reads that block on the main thread and runs the list stored by `ShowRewardAudio`.
 * Rewarded videos take another path: they go straight to `adsHigh`, which receives the lists
 * itself. Missing managers are tolerated, so their checks and shows answer false and their loads
 * and events are skipped.
 */
#include "game/services/PellaryBridge.h"

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/net/UrlOpener.h"
#include "engine/sdk/SdkServices.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GDPRScript.h"

namespace zorvane {

using namespace zv;

Ref<PellaryBridge> PellaryBridge::instance;

ZV_REGISTER(PellaryBridge) {
    t.Field("url", &PellaryBridge::url)
        .Field("isHaveGDPR", &PellaryBridge::isHaveGDPR)
        .Field("adsHigh", &PellaryBridge::adsHigh)
        .Field("analytics", &PellaryBridge::analytics)
        .Field("gdpr", &PellaryBridge::gdpr)
        .Field("audioAppKey", &PellaryBridge::audioAppKey)
        .Field("audioRewardedPlacementId", &PellaryBridge::audioRewardedPlacementId)
        .Method("RateGame", &PellaryBridge::RateGame)
        .Method("ShareGame", &PellaryBridge::ShareGame);
}

void PellaryBridge::Awake() {
    // A duplicate returns before `StartAudioAds`, so the audio service is started and subscribed
    // to only by the bridge that stays.
    if (instance) {
        Object::Destroy(GetGameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(GetGameObject());
    StartAudioAds();
}

void PellaryBridge::Start() {
    Time::SetTargetFrameRate(60);
    if (gdpr) gdpr->CallGDPR();
}

void PellaryBridge::StartAudioAds() {
    AudioAdService& audio = SdkServices::Get().AudioAds();
    auto flags = _audioFlags;
    const std::string placement = audioRewardedPlacementId;
    // The handler ids live in the shared block because the finished handler must remove both
    // subscriptions, its own included, and its own id is known only once `Add` has returned.
    // `Initialize` therefore comes last, when both ids are stored.
    flags->failedHandler = audio.OnInitializationFailed.Add(
        [](const std::string& error) { Log::Message("Initialization Error: " + error); });
    flags->finishedHandler = audio.OnInitializationFinished.Add([&audio, flags, placement] {
        // On the service's thread: only service calls and the shared flags, no game state.
        audio.OnInitializationFinished.Remove(flags->finishedHandler);
        audio.OnInitializationFailed.Remove(flags->failedHandler);
        audio.CreateRewardedAudioIconAd(placement);
        audio.CreateRewardedAudioBannerAd(placement);
        audio.SetIconPosition(placement, AudioAdIconPosition::BottomLeft, 0, 0);
        audio.SetBannerPosition(placement, AudioAdBannerPosition::TopCenter);
        AudioAdService::Placement& events = audio.Events(placement);
        events.OnReward.Add([flags](float amount) {
            flags->completed = true;  // before `closed`: the frame step reads `closed` first
            flags->closed = true;
            Log::Message("AdOnReward callback with amount: " + FormatFloatG7(amount));
        });
        events.OnRewardedPopupAppear.Add([] { Log::Message("AdOnRewardedPopupAppear callback"); });
        events.OnRewardedPopupClosed.Add([](AudioAdCloseReason reason) {
            Log::Message(std::string("AdOnRewardedPopupClosed callback with reason: ") +
                         AudioAdCloseReasonName(reason));
        });
        events.OnImpression.Add([] {});
    });
    audio.SetLogLevel(AudioAdLogLevel::Debug);
    audio.Initialize(audioAppKey);
}

void PellaryBridge::Update() {
    // `exchange` reads and lowers the flag in one step, so a reward arriving just afterwards
    // raises it again for the next frame instead of being lost. Several rewards within one frame
    // count as one.
    if (!_audioFlags->closed.exchange(false)) return;
    // The lists run once per request, however many notifications follow.
    const ActionList list = _audioFlags->completed ? rvCompletetd : rvFailed;
    // The local `list` keeps the chosen actions alive while both members are emptied. An action
    // may thus store new lists through `ShowRewardAudio` without their being cleared here.
    rvCompletetd.reset();
    rvFailed.reset();
    if (list) list->Invoke();
    _audioFlags->completed = false;
}

// The tier numbers are those `ShowRewarded` takes: 2 high, 1 medium, 0 low.
bool PellaryBridge::canShowRewardHigh() const {
    return adsHigh && adsHigh->isReadyReward(2);
}
bool PellaryBridge::canShowRewardMedium() const {
    return adsHigh && adsHigh->isReadyReward(1);
}
bool PellaryBridge::canShowRewardLow() const {
    return adsHigh && adsHigh->isReadyReward(0);
}

bool PellaryBridge::ShowRewarded(int tier, ActionList onCompleted, ActionList onFailed) {
    return adsHigh && adsHigh->ShowRewardedWithParam(tier, std::move(onCompleted), std::move(onFailed));
}

void PellaryBridge::LoadRewardAd() {
    if (adsHigh) adsHigh->LoadRewardedAd();
}

bool PellaryBridge::ShowRewardAudio(ActionList onCompleted, ActionList onFailed) {
    // A reward left over from an earlier ad is discarded before the new lists are stored, so it
    // cannot pay out for this request.
    _audioFlags->closed = false;
    _audioFlags->completed = false;
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    AudioAdService& audio = SdkServices::Get().AudioAds();
    if (audio.IsAdAvailable(audioRewardedPlacementId)) {
        Log::Message("Showing");
        audio.ShowAd(audioRewardedPlacementId);
        LogEvent("ad_reward_show");
        return true;
    }
    Log::Message("Ad not ready");
    // Neither list has run at this point; the caller learns from the false result that no ad was
    // started.
    return false;
}

void PellaryBridge::LogEvent(const std::string& eventName) {
    if (analytics) analytics->LogGameEvent(eventName);
}

void PellaryBridge::RateGame() {
    UrlOpener::Open(url);
}

void PellaryBridge::PauseAudioAds(bool paused) {
    SdkServices::Get().AudioAds().OnApplicationPause(paused);
}

// Unlike `ShowRewardAudio`, this stores no lists and leaves the flags alone, so it suits callers
// that expect no result. An unavailable placement only produces a warning.
void PellaryBridge::ShowAudioReward(const std::string& placementId) {
    AudioAdService& audio = SdkServices::Get().AudioAds();
    if (audio.IsAdAvailable(placementId)) {
        audio.ShowAd(placementId);
    } else {
        Log::Warning("Ad " + placementId + " is not available.");
    }
}

}  // namespace zorvane
