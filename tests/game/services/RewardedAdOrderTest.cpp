/*
 * Checks which rewarded ad source gets picked and which of the caller's two actions runs, when and
 * how often. Most tests shape the SDK's behaviour with Configure, call Boot, ask for an ad, and
 * then let worker notifications and frames pass before they read the counts. The split between
 * worker and frame matters: a notification only marks the result, and the action runs on a later
 * frame. The last group creates the ad manager component directly, without Boot, to test its
 * slots.
 */
#include <algorithm>

#include "game/services/RewardedAdOrder.h"
#include "tests/game/services/ServicesFixture.h"

namespace zorvane::test {
namespace {

using namespace zv;

// Holds every ad on screen until the test lets it end.
class HeldPresenter : public AdPresenter {
  public:
    // Nothing is shown and the ad does not end by itself: the test ends ad i by calling
    // pending[i], in whatever order it needs.
    void Present(const AdPresentation&, std::function<void(AdOutcome)> done) override {
        pending.push_back(std::move(done));
    }
    std::vector<std::function<void(AdOutcome)>> pending;
};

struct Counts {
    int success = 0;
    int failure = 0;
};

// The actions hold c by reference and may run frames later, so the Counts object must live until
// the ad has ended and the frames have been run.
RewardedAdSource Ask(Counts& c, const std::string& event = "Watch_Video_X2_Coin") {
    return RewardedAdOrder::Show([&c] { ++c.success; }, [&c] { ++c.failure; }, event);
}

// Bits of the readiness mask: network high, mediation, network medium, network low.
enum : int { kHigh = 1, kMediation = 2, kMedium = 4, kLow = 8 };

class AdOrder : public ServicesTest, public ::testing::WithParamInterface<int> {};

TEST_P(AdOrder, SourcesAreTriedInTheFixedOrder) {
    const int mask = GetParam();
    // The unit list runs from low at 0 to high at 2, while the mask follows the order of
    // preference. Mask 10 fills mediation and low, and mediation is expected.
    Configure([&](SdkSettings& s) {
        s.adNetwork.units[Keys().rewardedUnitIds[2]].fill = (mask & kHigh) != 0;
        s.adNetwork.units[Keys().rewardedUnitIds[1]].fill = (mask & kMedium) != 0;
        s.adNetwork.units[Keys().rewardedUnitIds[0]].fill = (mask & kLow) != 0;
        s.mediation.fill = (mask & kMediation) != 0;
    });
    Boot();
    PellaryBridge* network = PellaryBridge::instance.Get();
    MediaryBridge* mediation = MediaryBridge::instance.Get();
    ASSERT_TRUE(network && mediation);
    // These four checks confirm that the settings really produced the readiness in the mask;
    // without them a wrong setup could look like a wrong order.
    ASSERT_EQ(network->canShowRewardHigh(), (mask & kHigh) != 0);
    ASSERT_EQ(mediation->canShowReward(), (mask & kMediation) != 0);
    ASSERT_EQ(network->canShowRewardMedium(), (mask & kMedium) != 0);
    ASSERT_EQ(network->canShowRewardLow(), (mask & kLow) != 0);

    // The first set bit from the top wins. Mask 12 gives NetworkMedium, mask 15 gives NetworkHigh,
    // and mask 0 gives None.
    const RewardedAdSource expected = (mask & kHigh)        ? RewardedAdSource::NetworkHigh
                                      : (mask & kMediation) ? RewardedAdSource::Mediation
                                      : (mask & kMedium)    ? RewardedAdSource::NetworkMedium
                                      : (mask & kLow)       ? RewardedAdSource::NetworkLow
                                                            : RewardedAdSource::None;
    // Boot has already started loads of its own, so the counts are taken here and the later
    // comparison sees only what the request adds.
    int loadsBefore[3];
    for (int t = 0; t < 3; ++t) loadsBefore[t] = sdk->AdNetwork().LoadsStarted(Keys().rewardedUnitIds[t]);
    log.Clear();
    Counts c;
    EXPECT_EQ(Ask(c), expected);
    const bool networkShown = expected != RewardedAdSource::Mediation && expected != RewardedAdSource::None;
    EXPECT_EQ(sdk->AdNetwork().ShowsStarted(), networkShown ? 1 : 0);
    EXPECT_EQ(sdk->Mediation().ShowsStarted(), expected == RewardedAdSource::Mediation ? 1 : 0);
    if (expected == RewardedAdSource::None) {
        // Both sources are asked to load again; nothing is shown.
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(sdk->AdNetwork().LoadsStarted(Keys().rewardedUnitIds[t]), loadsBefore[t] + 1);
        EXPECT_TRUE(log.Contains("LoadRewardedAd : "));
    }
    // The caller's event is logged whatever happened.
    const auto names = EventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Watch_Video_X2_Coin"), names.end());

    Settle();
    // With no source neither action runs, not even failure. The returned None is the caller's only
    // sign among these that no ad will play.
    EXPECT_EQ(c.success, expected == RewardedAdSource::None ? 0 : 1);
    EXPECT_EQ(c.failure, 0);
}

// Range excludes its end, so the masks are 0 to 15. A capital marks a ready source and D stands
// for the medium tier, as M is taken by mediation: mask 5 is named "HmDl".
INSTANTIATE_TEST_SUITE_P(AllReadiness, AdOrder, ::testing::Range(0, 16), [](const auto& param) {
    const int m = param.param;
    std::string name;
    name += (m & kHigh) ? "H" : "h";
    name += (m & kMediation) ? "M" : "m";
    name += (m & kMedium) ? "D" : "d";
    name += (m & kLow) ? "L" : "l";
    return name;
});

class RewardedAd : public ServicesTest {};

TEST_F(RewardedAd, PaidThenClosedSucceedsOnTheNextFrame) {
    Boot();
    // Notifications straight from the network's thread, as before the consent flow asks otherwise.
    sdk->AdNetwork().SetRaiseEventsOnMainThread(false);
    Counts c;
    ASSERT_EQ(Ask(c), RewardedAdSource::NetworkHigh);
    sdk->WaitIdle();  // paid impression and close have been delivered to the executor
    // The worker has finished, yet the action has not run: it waits for a frame, which keeps the
    // caller's code off the network's thread.
    EXPECT_EQ(c.success, 0);
    Frames(1);
    EXPECT_EQ(c.success, 1);
    EXPECT_EQ(c.failure, 0);
    Settle();
    EXPECT_EQ(c.success, 1);
    // The paid impression was reported with its parameters, in order.
    bool found = false;
    for (const auto& e : Events()) {
        if (e["event"] != "ad_impression") continue;
        found = true;
        std::vector<std::string> names;
        for (const auto& p : e["params"]) names.push_back(p["name"]);
        EXPECT_EQ(names,
                  (std::vector<std::string>{"valuemicros", "currency", "precision", "adunitid", "network"}));
        EXPECT_EQ(e["params"][3]["value"], Keys().rewardedUnitIds[2]);
    }
    // Without this check the loop would pass when no impression event was logged at all.
    EXPECT_TRUE(found);
    ASSERT_TRUE(sdk->Attribution().LastImpression());
    EXPECT_DOUBLE_EQ(sdk->Attribution().LastImpression()->adEcpm, 20.0);
}

TEST_F(RewardedAd, ClosedWithoutPaidImpressionFails) {
    // On the network the paid impression decides the result. The ad is shown and closed as usual,
    // but the close finds no payment and runs the failure action.
    Configure([](SdkSettings& s) { s.adNetwork.unitDefaults.paid = false; });
    Boot();
    Counts c;
    ASSERT_EQ(Ask(c), RewardedAdSource::NetworkHigh);
    Settle();
    EXPECT_EQ(c.success, 0);
    EXPECT_EQ(c.failure, 1);
}

TEST_F(RewardedAd, ClosedEarlyOnTheNetworkFailsButOnMediationSucceeds) {
    Configure([](SdkSettings& s) {
        s.presentation.closeEarly = true;
        // With the high tier empty, mediation is next in order, so the first request tests the
        // early close there.
        s.adNetwork.units[Keys().rewardedUnitIds[2]].fill = false;
    });
    Boot();
    Counts mediation;
    ASSERT_EQ(Ask(mediation), RewardedAdSource::Mediation);
    // The next mediation ad finds no fill, so the medium tier comes next.
    Configure([](SdkSettings& s) { s.mediation.fill = false; });
    // The fill setting has to change before this call, because closing the first ad starts the
    // next load and that load must find no fill.
    Settle();
    EXPECT_EQ(mediation.success, 1);

    Counts network;
    ASSERT_EQ(Ask(network), RewardedAdSource::NetworkMedium);
    Settle();
    EXPECT_EQ(network.success, 0);
    EXPECT_EQ(network.failure, 1);
}

TEST_F(RewardedAd, OnlyTheLatestRequestsActionsRun) {
    // With mediation out of the way, the second request falls from the high tier, busy showing, to
    // the medium one, so both requests go through the same bridge.
    Configure([](SdkSettings& s) { s.mediation.fill = false; });
    auto presenter = std::make_shared<HeldPresenter>();
    sdk->SetPresenter(presenter);
    Boot();
    Counts first, second;
    ASSERT_EQ(Ask(first), RewardedAdSource::NetworkHigh);
    ASSERT_EQ(Ask(second), RewardedAdSource::NetworkMedium);  // the same source, the first ad still showing
    ASSERT_EQ(presenter->pending.size(), 2u);
    presenter->pending[0](AdOutcome{true});
    Settle();
    presenter->pending[1](AdOutcome{true});
    Settle();
    // The second request replaced the first one's actions, so the first caller hears neither
    // success nor failure. The counts are read after both ads have ended: they fix the total, not
    // which of the two closes ran the second caller's action.
    EXPECT_EQ(first.success + first.failure, 0);
    EXPECT_EQ(second.success, 1);
    EXPECT_EQ(second.failure, 0);
}

TEST_F(RewardedAd, EveryClosedAdReloadsBothSources) {
    Boot();
    const int highLoads = sdk->AdNetwork().LoadsStarted(Keys().rewardedUnitIds[2]);
    const int lowLoads = sdk->AdNetwork().LoadsStarted(Keys().rewardedUnitIds[0]);
    // Only readiness is withdrawn, after Boot has loaded the tier, so the request moves on to
    // mediation while the load count of the high tier can still grow.
    Configure([](SdkSettings& s) { s.adNetwork.units[Keys().rewardedUnitIds[2]].ready = false; });
    Counts c;
    ASSERT_EQ(Ask(c), RewardedAdSource::Mediation);
    // Clearing after the request leaves only the lines that the close itself causes to be counted
    // below.
    log.Clear();
    Settle();
    EXPECT_EQ(c.success, 1);
    // The network drops every ad, ready ones too, and loads all again.
    EXPECT_EQ(sdk->AdNetwork().LoadsStarted(Keys().rewardedUnitIds[2]), highLoads + 1);
    EXPECT_EQ(sdk->AdNetwork().LoadsStarted(Keys().rewardedUnitIds[0]), lowLoads + 1);
    size_t asks = 0;
    for (const auto& [level, line] : log.Lines()) asks += line == "LoadRewardedAd : " ? 1 : 0;
    EXPECT_EQ(asks, 2u);
}

TEST_F(RewardedAd, MediationThatNeverStartsIsSkipped) {
    Configure([](SdkSettings& s) {
        s.mediation.initFails = true;
        // The high tier would win before mediation is looked at, so it is emptied to make the
        // order reach the source that failed to start.
        s.adNetwork.units[Keys().rewardedUnitIds[2]].fill = false;
    });
    Boot();
    EXPECT_FALSE(MediaryBridge::instance->canShowReward());
    Counts c;
    EXPECT_EQ(Ask(c), RewardedAdSource::NetworkMedium);
}

TEST_F(RewardedAd, ImpressionWithoutRevenueIsNotReported) {
    Configure([](SdkSettings& s) {
        s.mediation.revenue.reset();
        s.adNetwork.units[Keys().rewardedUnitIds[2]].fill = false;
    });
    Boot();
    Counts c;
    ASSERT_EQ(Ask(c), RewardedAdSource::Mediation);
    Settle();
    // Missing revenue affects only the reporting; the mediation ad still succeeds. This differs
    // from the network, where an ad without a paid impression fails.
    EXPECT_EQ(c.success, 1);
    for (const auto& name : EventNames()) EXPECT_NE(name, "ad_impression");
    EXPECT_EQ(sdk->Attribution().ImpressionCount(), 0);
}

TEST_F(RewardedAd, AudioRewardFromTheWorkerRunsOnceOnTheNextFrame) {
    Boot();
    Counts c;
    auto ok = std::make_shared<Action>();
    ok->Add([&c] { ++c.success; });
    auto failed = std::make_shared<Action>();
    failed->Add([&c] { ++c.failure; });
    ASSERT_TRUE(PellaryBridge::instance->ShowRewardAudio(ok, failed));
    sdk->WaitIdle();  // the reward notification has set the flags on the worker
    EXPECT_TRUE(PellaryBridge::instance->RewardClosedFlag());
    EXPECT_EQ(c.success, 0);
    Frames(1);
    EXPECT_EQ(c.success, 1);
    // Further frames must not run the action again, so the flag set by the worker has to count
    // once only.
    Frames(3);
    EXPECT_EQ(c.success, 1);
    EXPECT_EQ(c.failure, 0);
    EXPECT_TRUE(log.Contains("AdOnReward callback with amount: 1"));
}

TEST_F(RewardedAd, AudioAdClosedBeforeItsRewardRunsNothing) {
    Configure([](SdkSettings& s) { s.presentation.closeEarly = true; });
    Boot();
    Counts c;
    auto ok = std::make_shared<Action>();
    ok->Add([&c] { ++c.success; });
    auto failed = std::make_shared<Action>();
    failed->Add([&c] { ++c.failure; });
    ASSERT_TRUE(PellaryBridge::instance->ShowRewardAudio(ok, failed));
    Settle();
    // An audio ad closed early runs neither action, whereas the network's rewarded ad runs failure
    // in that case.
    EXPECT_EQ(c.success + c.failure, 0);
    EXPECT_TRUE(log.Contains("AdOnRewardedPopupClosed callback with reason: Skipped"));
}

TEST_F(RewardedAd, AudioAdUnavailableLogsAndReturnsFalse) {
    Configure([](SdkSettings& s) { s.audioAds.available = false; });
    Boot();
    EXPECT_FALSE(PellaryBridge::instance->ShowRewardAudio(nullptr, nullptr));
    EXPECT_TRUE(log.Contains("Ad not ready"));
}

TEST_F(RewardedAd, ASecondBridgeIsRemovedAndStartsNothing) {
    Boot();
    PellaryBridge* first = PellaryBridge::instance.Get();
    AddServiceObjects();
    Settle();
    EXPECT_EQ(PellaryBridge::instance.Get(), first);
    EXPECT_EQ(engine->FindObjectsOfType<PellaryBridge>().size(), 1u);
    EXPECT_EQ(engine->FindObjectsOfType<MediaryBridge>().size(), 1u);
    // A count of one shows that the duplicate was stopped before it initialised the audio SDK, not
    // merely removed afterwards.
    EXPECT_EQ(sdk->AudioAds().InitializeCalls(), 1);
}

TEST_F(RewardedAd, BridgesSurviveSceneChanges) {
    // The scene's builder is empty, so a bridge found after the change can only be one that was
    // carried over.
    zv::Engine::RegisterScene("ServicesTestScene", [] {});
    Boot();
    PellaryBridge* first = PellaryBridge::instance.Get();
    engine->LoadScene("ServicesTestScene");
    Frames(2);
    EXPECT_EQ(PellaryBridge::instance.Get(), first);
    EXPECT_TRUE(MediaryBridge::instance);
}

// The ad network manager's slots, on its own.
class AdsManagerSlots : public ServicesTest {};

TEST_F(AdsManagerSlots, UnitIdsMapToSlotsBySubstring) {
    auto* go = zv::GameObject::Create("Ads");
    auto* ads = go->AddComponent<AdsManager>();
    ads->rewardedIDList = {"unit-low-long", "", "unit-high"};
    EXPECT_EQ(ads->GetPosRewardId("unit-high"), 2);
    EXPECT_EQ(ads->GetPosRewardId("unit-low"), 0);  // a substring of an earlier id: that id's slot
    // Slot 0 is also the answer for an id that matches nothing, so a caller cannot tell an unknown
    // id from the first slot.
    EXPECT_EQ(ads->GetPosRewardId("unknown"), 0);
    EXPECT_EQ(ads->GetPosRewardId(""), 0);
}

TEST_F(AdsManagerSlots, OnlyLoadedTiersAreReady) {
    Configure([](SdkSettings& s) {
        s.adNetwork.unitDefaults.fill = false;
        s.adNetwork.units["medium"].fill = true;
    });
    auto* go = zv::GameObject::Create("Ads");
    auto* ads = go->AddComponent<AdsManager>();
    ads->rewardedIDList = {"low", "medium", "high"};
    // Adding the component is not enough: a load has to finish first, which takes the frames and
    // worker time that Settle gives it.
    EXPECT_FALSE(ads->isReadyReward(1));  // nothing loaded yet
    Settle();
    EXPECT_FALSE(ads->isReadyReward(0));
    EXPECT_TRUE(ads->isReadyReward(1));
    EXPECT_FALSE(ads->isReadyReward(2));
    // Slots outside the list, past the end or negative, answer false, so callers need no range
    // check before asking.
    EXPECT_FALSE(ads->isReadyReward(3));
    EXPECT_FALSE(ads->isReadyReward(-1));
    EXPECT_FALSE(ads->ShowRewardedWithParam(2, nullptr, nullptr));
}

TEST_F(AdsManagerSlots, AnEmptyIdIsNeverLoaded) {
    auto* go = zv::GameObject::Create("Ads");
    auto* ads = go->AddComponent<AdsManager>();
    ads->rewardedIDList = {"low", "", "high"};
    Settle();
    EXPECT_EQ(sdk->AdNetwork().LoadsStarted(""), 0);
    EXPECT_TRUE(ads->isReadyReward(0));
    // The empty id keeps its slot and is simply not ready. The ids after it do not move up, so
    // "high" is still slot 2.
    EXPECT_FALSE(ads->isReadyReward(1));
    EXPECT_TRUE(ads->isReadyReward(2));
}

}  // namespace
}  // namespace zorvane::test
