/*
 * Exercises the service layer from the bottom up: settings parsing, the worker thread, the
 * main-thread queue, the event log, and then the ad, consent, remote config, mediation and
 * analytics services on a real engine. Requests run as tasks on a worker, so tests call WaitIdle
 * before they look at results. Where a callback is handed to the main thread, Frames(1) must
 * follow, because only a frame delivers it. Counters touched by worker callbacks are atomic or
 * guarded by a mutex. Files go to a temporary folder that each test owns.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/sdk/SdkServices.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

class TempFolder {
  public:
    TempFolder() {
        char tmpl[] = "/tmp/zv-sdk-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempFolder() {
        // The overload with an error code reports failure through ec instead of throwing, which
        // matters in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Parses one JSON value per line. A torn or mixed line makes parse throw and so fails the test,
// while a file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// ---------------------------------------------------------------- settings

TEST(SdkSettings, MissingOrBrokenFileGivesDefaultsWithALogLine) {
    TempFolder dir;
    test::LogCapture log;
    const SdkSettings missing = SdkSettings::Load(dir.path + "/sdk.json");
    EXPECT_TRUE(missing.adNetwork.unitDefaults.fill);
    EXPECT_TRUE(log.Contains("No service settings"));

    // The text stops in the middle of an object, so parsing fails and the defaults must stand.
    AtomicFile::Write(dir.path + "/sdk.json", "{ \"adNetwork\": ");
    const SdkSettings broken = SdkSettings::Load(dir.path + "/sdk.json");
    EXPECT_TRUE(broken.mediation.fill);
    EXPECT_EQ(broken.analytics.remoteValues.at("cheat_mode_game"), "1");
    // One capture spans both loads, so just one of the two cases may log at warning level.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// Settings are merged field by field. Unit u1 sets fill and valueMicros itself but takes paid =
// false from unitDefaults, and a unit the file does not list gets the defaults whole. A null
// clears the optional revenue, whereas text given for the boolean fill is logged and leaves the
// default true. Remote values are kept as text, so the number 0 becomes "0".
TEST(SdkSettings, FileFieldsOverrideAndWrongKindsAreSkipped) {
    const auto j = nlohmann::json::parse(R"({
        "adNetwork": {"unitDefaults": {"paid": false}, "units": {"u1": {"fill": false, "valueMicros": 7}}},
        "mediation": {"revenue": null, "fill": "yes"},
        "analytics": {"remoteValues": {"cheat_mode_game": 0, "game_rate_type": "abc"}},
        "presentation": {"seconds": 0},
        "keys": {"storeUrl": "https://example.com/x"}
    })");
    test::LogCapture log;
    const SdkSettings s = SdkSettings::FromJson(j);
    EXPECT_FALSE(s.adNetwork.Unit("u1").fill);
    EXPECT_FALSE(s.adNetwork.Unit("u1").paid);  // units start from the defaults
    EXPECT_EQ(s.adNetwork.Unit("u1").valueMicros, 7);
    EXPECT_TRUE(s.adNetwork.Unit("other").fill);
    EXPECT_FALSE(s.mediation.revenue.has_value());
    EXPECT_TRUE(s.mediation.fill);
    EXPECT_TRUE(log.Contains("\"fill\" has the wrong kind"));
    EXPECT_EQ(s.analytics.remoteValues.at("cheat_mode_game"), "0");
    EXPECT_EQ(s.analytics.remoteValues.at("game_rate_type"), "abc");
    EXPECT_EQ(s.presentation.seconds, 0.0f);
    EXPECT_EQ(s.keys["storeUrl"], "https://example.com/x");
}

// ---------------------------------------------------------------- worker, executor, event log

TEST(SdkWorker, RunsTasksByDueTimeAndWaitsForDelayedOnes) {
    SdkWorker worker;
    std::vector<int> order;
    // Posted first but delayed, so the undelayed task below overtakes it. The two tasks with a
    // delay of 30 keep their posting order, giving 1, 2, 3.
    worker.Post([&order] { order.push_back(2); }, 30);
    worker.Post([&order] { order.push_back(1); });
    worker.Post([&order] { order.push_back(3); }, 30);
    worker.WaitIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(SdkWorker, StopDropsWhatIsQueued) {
    std::atomic<int> ran{0};
    {
        SdkWorker worker;
        // The long delay makes sure this task is still queued when Stop is called. The task posted
        // after Stop must be dropped as well, even though it has no delay.
        worker.Post([&ran] { ++ran; }, 60000);
        worker.Stop();
        worker.Post([&ran] { ++ran; });
    }
    EXPECT_EQ(ran, 0);
}

// The worker sleeps until its next task is due while other threads post more: the list of
// tasks grows (and moves) under it. Run under AddressSanitizer this catches a worker that
// keeps anything of the list across its wait.
TEST(SdkWorker, TasksPostedWhileItWaitsForADelayedOneAllRun) {
    std::atomic<int> ran{0};
    constexpr int kPerThread = 400;
    {
        SdkWorker worker;
        std::vector<std::thread> posters;
        for (int t = 0; t < 3; ++t) {
            posters.emplace_back([&worker, &ran, t] {
                // The delays cycle through 0, 1 and 2, so a new task often falls due before the
                // one the worker is waiting for.
                for (int i = 0; i < kPerThread; ++i) worker.Post([&ran] { ++ran; }, (i + t) % 3);
            });
        }
        // Join before WaitIdle: the worker could otherwise be idle for a moment while a poster
        // still has tasks to add, and the count of 1200 would come up short.
        for (auto& p : posters) p.join();
        worker.WaitIdle();
    }
    EXPECT_EQ(ran, 3 * kPerThread);
}

TEST(MainThreadExecutor, StepsQueuedWhileDrainingWaitForTheNextDrain) {
    MainThreadExecutor executor;
    int runs = 0;
    // The outer step queues another one while Drain is running. If Drain went on until the queue
    // was empty, runs would already be 2 after the first call, and a step that keeps queuing
    // itself would never let the frame end.
    executor.Enqueue([&] {
        ++runs;
        executor.Enqueue([&runs] { ++runs; });
    });
    executor.Drain();
    EXPECT_EQ(runs, 1);
    executor.Drain();
    EXPECT_EQ(runs, 2);
}

TEST(EventLogFile, ConcurrentAppendsGiveWholeLines) {
    TempFolder dir;
    // Nobody has made the "sub" folder, so the log has to create it.
    const std::string path = dir.path + "/sub/events.jsonl";
    {
        // The scope ends the log before its file is read back.
        EventLogFile log(path);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&log, t] {
                for (int i = 0; i < 200; ++i)
                    log.Append({{"thread", t}, {"i", i}, {"pad", std::string(100, 'x')}});
            });
        }
        for (auto& th : threads) th.join();
    }
    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 800u);
    // Holds the next expected i for each thread. Lines of different threads may interleave freely,
    // but within one thread i must run from 0 to 199 without a gap.
    std::vector<int> next(4, 0);
    for (const auto& l : lines) {
        const int t = l["thread"];
        EXPECT_EQ(l["i"], next[t]++);  // each thread's lines in its own order
    }
}

TEST(EventLogFile, MovesAsidePastItsLimit) {
    TempFolder dir;
    const std::string path = dir.path + "/events.jsonl";
    EventLogFile log(path, 1000);
    // Each line is a little under 70 bytes, so 30 of them come to about 2000, twice the limit. The
    // log must therefore move to the ".1" file at least once, and the newest line must be in the
    // current file.
    for (int i = 0; i < 30; ++i) log.Append({{"i", i}, {"pad", std::string(50, 'y')}});
    const auto current = ReadLines(path);
    const auto older = ReadLines(path + ".1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(current.back()["i"], 29);
    EXPECT_LE(std::filesystem::file_size(path), 1000u);
}

// ---------------------------------------------------------------- services

class Services : public test::EngineTest {
  protected:
    // The data folder is set before Install so that the services find and keep their files in the
    // temporary folder. A presentation time of 0 lets a shown ad finish without a real wait.
    Services() {
        DataFolder::Set(dir.path);
        SdkSettings s;
        s.presentation.seconds = 0;
        sdk = &SdkServices::Install(*engine, s);
    }
    // Changes a copy and hands it back whole, so fields that the callback leaves alone keep their
    // present values.
    void Configure(const std::function<void(SdkSettings&)>& change) {
        SdkSettings s = sdk->Settings();
        change(s);
        sdk->SetSettings(s);
    }
    TempFolder dir;
    SdkServices* sdk;
};

TEST_F(Services, NetworkAdNotifiesFromItsWorkerInOrder) {
    const auto mainThread = std::this_thread::get_id();
    std::shared_ptr<NetworkRewardedAd> ad;
    sdk->AdNetwork().LoadRewarded("unit", {},
                                  [&](std::shared_ptr<NetworkRewardedAd> a, std::optional<AdError> e) {
                                      EXPECT_FALSE(e);
                                      ad = a;
                                  });
    // The load callback fills ad from the worker, so ad may be read only after this wait.
    sdk->WaitIdle();
    ASSERT_TRUE(ad && ad->CanShowAd());
    std::mutex m;
    std::vector<std::string> seen;
    bool offMain = true;
    // Handlers run on the worker, so the list is locked. offMain turns false for good as soon as
    // one note arrives on the main thread.
    auto note = [&](const char* what) {
        std::lock_guard lock(m);
        seen.push_back(what);
        offMain = offMain && std::this_thread::get_id() != mainThread;
    };
    ad->OnAdFullScreenContentOpened.Add([&] { note("opened"); });
    ad->OnAdPaid.Add([&](AdValue v) {
        EXPECT_EQ(v.valueMicros, 20000);
        note("paid");
    });
    ad->OnAdFullScreenContentClosed.Add([&] { note("closed"); });
    ad->Show([&](AdReward) { note("reward"); });
    // An ad is used up as soon as Show is called, before the worker has reported anything.
    EXPECT_FALSE(ad->CanShowAd());
    sdk->WaitIdle();
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "reward", "paid", "closed"}));
    EXPECT_TRUE(offMain);
}

// Short delays from "sdk.json", as a player may set them, while the game keeps asking.
TEST_F(Services, ShortServiceDelaysFromTheFileWhileTheGameKeepsAsking) {
    std::ofstream(dir.path + "/sdk.json") << R"({"adNetwork": {"initDelayMs": 1, "unitDefaults": {"loadDelayMs": 2}},
        "mediation": {"initDelayMs": 1, "loadDelayMs": 1}, "audioAds": {"initDelayMs": 2},
        "consent": {"delayMs": 1}, "analytics": {"checkDelayMs": 1, "fetchDelayMs": 2}})";
    const SdkSettings settings = SdkSettings::Load(dir.path + "/sdk.json");
    // Stops here if the file was not taken over; with default delays the rest would not test short
    // ones.
    ASSERT_EQ(settings.adNetwork.Unit("unit").loadDelayMs, 2);
    sdk->SetSettings(settings);
    std::atomic<int> loaded{0};
    constexpr int kLoads = 300;
    for (int i = 0; i < kLoads; ++i) {
        sdk->AdNetwork().LoadRewarded("unit", {}, [&](auto ad, auto) { loaded += ad ? 1 : 0; });
        // Pauses at i = 0, 50, 100 and so on up to 250, so the worker gets to run down its queue
        // and wait again between bursts of requests.
        if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sdk->WaitIdle();
    EXPECT_EQ(loaded, kLoads);
}

TEST_F(Services, NetworkAdClosedEarlyHasNoPaidImpression) {
    // With closeEarly the ad still reports that it closed, but the paid event must not come.
    Configure([](SdkSettings& s) { s.presentation.closeEarly = true; });
    std::shared_ptr<NetworkRewardedAd> ad;
    sdk->AdNetwork().LoadRewarded("unit", {}, [&](auto a, auto) { ad = a; });
    sdk->WaitIdle();
    std::atomic<int> paid{0}, closed{0};
    ad->OnAdPaid.Add([&](AdValue) { ++paid; });
    ad->OnAdFullScreenContentClosed.Add([&] { ++closed; });
    ad->Show({});
    sdk->WaitIdle();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(Services, NetworkAdShownTwiceFailsTheSecondTime) {
    std::shared_ptr<NetworkRewardedAd> ad;
    sdk->AdNetwork().LoadRewarded("unit", {}, [&](auto a, auto) { ad = a; });
    sdk->WaitIdle();
    std::atomic<int> failed{0}, closed{0};
    ad->OnAdFullScreenContentFailed.Add([&](AdError) { ++failed; });
    ad->OnAdFullScreenContentClosed.Add([&] { ++closed; });
    ad->Show({});
    // The second Show follows at once, while the first may still be running. It must end in the
    // failed event, and closed must still come just once, from the first.
    ad->Show({});
    sdk->WaitIdle();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(Services, NetworkNotificationsCanBeRaisedOnTheMainThread) {
    sdk->AdNetwork().SetRaiseEventsOnMainThread(true);
    bool loaded = false;
    sdk->AdNetwork().LoadRewarded("unit", {}, [&](auto a, auto) { loaded = a != nullptr; });
    sdk->WaitIdle();
    // WaitIdle finishes the worker's part, but the callback now sits in the queue for the main
    // thread.
    EXPECT_FALSE(loaded);  // waits for the frame
    Frames(1);
    EXPECT_TRUE(loaded);
}

TEST_F(Services, NoFillGivesAnError) {
    Configure([](SdkSettings& s) { s.adNetwork.units["dry"].fill = false; });
    std::optional<AdError> error;
    // Starts as true so that a callback that never runs fails the test as well.
    bool gotAd = true;
    sdk->AdNetwork().LoadRewarded("dry", {}, [&](auto a, auto e) {
        gotAd = a != nullptr;
        error = e;
    });
    sdk->WaitIdle();
    EXPECT_FALSE(gotAd);
    ASSERT_TRUE(error);
    // A load that ends without an ad still counts as started.
    EXPECT_EQ(sdk->AdNetwork().LoadsStarted("dry"), 1);
}

TEST_F(Services, ConsentAnswersAreKeptBetweenLaunches) {
    EXPECT_EQ(sdk->Consent().PrivacyOptionsRequirement(), PrivacyOptionsRequirementStatus::Unknown);
    bool updated = false;
    sdk->Consent().Update({}, [&](std::optional<FormError> e) { updated = !e; });
    sdk->WaitIdle();
    // The answer has been worked out but is applied on the main thread, so the status changes only
    // with the next frame.
    EXPECT_EQ(sdk->Consent().PrivacyOptionsRequirement(), PrivacyOptionsRequirementStatus::Unknown);
    Frames(1);
    EXPECT_TRUE(updated);
    EXPECT_EQ(sdk->Consent().PrivacyOptionsRequirement(), PrivacyOptionsRequirementStatus::Required);

    // Stands for a second launch: the old engine goes first, then a new one is built over the same
    // data folder, so the status can only come from the saved file. From here on use next, since
    // sdk belongs to the engine that is gone.
    engine.reset();
    engine = std::make_unique<Engine>();
    SdkServices& next = SdkServices::Install(*engine, SdkSettings{});
    EXPECT_EQ(next.Consent().PrivacyOptionsRequirement(), PrivacyOptionsRequirementStatus::Required);
    next.Consent().Reset();
    EXPECT_EQ(next.Consent().PrivacyOptionsRequirement(), PrivacyOptionsRequirementStatus::Unknown);
}

TEST_F(Services, DamagedConsentFileAsksAgain) {
    AtomicFile::Write(DataFolder::File("consent.json"), "not json");
    engine.reset();
    engine = std::make_unique<Engine>();
    // The capture has to exist before Install, or a message logged while the services start would
    // be missed.
    test::LogCapture log;
    SdkServices& next = SdkServices::Install(*engine, SdkSettings{});
    EXPECT_EQ(next.Consent().Status(), ConsentStatus::Unknown);
    EXPECT_TRUE(log.Contains("damaged"));
}

TEST_F(Services, RemoteValuesAreActiveOnlyAfterActivation) {
    Configure([](SdkSettings& s) { s.analytics.remoteValues = {{"k", "v"}}; });
    std::optional<FetchTaskStatus> task;
    sdk->RemoteConfig().FetchAsync(0, [&](FetchTaskStatus t) { task = t; });
    sdk->WaitIdle();
    Frames(1);
    ASSERT_EQ(task, FetchTaskStatus::Completed);
    EXPECT_EQ(sdk->RemoteConfig().Info().lastFetchStatus, LastFetchStatus::Success);
    // Fetching only stores the new values. Until ActivateAsync has run, a lookup gives the empty
    // text and not "v".
    EXPECT_EQ(sdk->RemoteConfig().GetValue("k").stringValue, "");
    bool changed = false;
    sdk->RemoteConfig().ActivateAsync([&](bool c) { changed = c; });
    sdk->WaitIdle();
    Frames(1);
    EXPECT_TRUE(changed);
    EXPECT_EQ(sdk->RemoteConfig().GetValue("k").stringValue, "v");
    EXPECT_FALSE(sdk->RemoteConfig().GetValue("absent").fromRemote);
}

TEST_F(Services, ThrottledFetchReportsItsEnd) {
    Configure([](SdkSettings& s) { s.analytics.fetchResult = "throttled"; });
    std::optional<FetchTaskStatus> task;
    sdk->RemoteConfig().FetchAsync(0, [&](FetchTaskStatus t) { task = t; });
    sdk->WaitIdle();
    Frames(1);
    EXPECT_EQ(task, FetchTaskStatus::Faulted);
    const ConfigInfo info = sdk->RemoteConfig().Info();
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    // The end of the throttling must lie in the future, so a caller can tell how long to wait
    // before fetching again.
    EXPECT_GT(info.throttledEndTime, std::chrono::system_clock::now());
}

TEST_F(Services, MediationWithoutAKeyNeverStarts) {
    std::atomic<int> ok{0}, failed{0};
    // Handlers are added before Init because its outcome arrives as an event and not as a return
    // value.
    sdk->Mediation().OnInitSucceeded.Add([&](const std::string&) { ++ok; });
    sdk->Mediation().OnInitFailed.Add([&](const std::string&) { ++failed; });
    sdk->Mediation().Init("");
    sdk->WaitIdle();
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(sdk->Mediation().IsInitialized());
}

TEST_F(Services, AnalyticsEventsKeepTheirParametersInOrder) {
    sdk->Analytics().LogEvent("plain");
    sdk->Analytics().LogEvent("with", {{"b", int64_t{2}}, {"a", 1.5}, {"c", std::string("x")}});
    // Read without WaitIdle: LogEvent has written its line by the time it returns.
    const auto lines = ReadLines(DataFolder::File("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "plain");
    EXPECT_FALSE(lines[0].contains("params"));
    // Parameters are an array of name and value pairs, which keeps the order b, a, c; a plain
    // nlohmann object would sort them by key. Numbers stay numbers and text stays text.
    EXPECT_EQ(lines[1]["params"][0]["name"], "b");
    EXPECT_EQ(lines[1]["params"][0]["value"], 2);
    EXPECT_EQ(lines[1]["params"][1]["value"], 1.5);
    EXPECT_EQ(lines[1]["params"][2]["value"], "x");
}

}  // namespace
}  // namespace zv
