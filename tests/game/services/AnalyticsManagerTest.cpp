/*
 * Checks how values fetched from the remote configuration become the stored cheat mode and rate
 * type, and how the result of the dependency check and of the fetch steers what is logged. Stored
 * preferences are seeded and the simulated services set through Configure() before Boot() runs the
 * start-up, because the fetch happens during it. The results are then read through the manager's
 * getters, the log and the list of sent events.
 */
#include "game/services/AnalyticsManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace zorvane::test {
namespace {

using namespace zv;

// An absent key and an empty value are separate inputs, hence the optionals; both leave the stored
// value alone.
struct RemoteCase {
    const char* name;
    std::optional<std::string> cheatMode;  // none: the key is absent
    std::optional<std::string> rateType;
    int storedCheatMode;  // what the store reads afterwards (it held 5 and 3 before)
    int storedRateType;
    bool successLogged;
};

class RemoteConfig : public ServicesTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteConfig, RemoteValuesBecomeStoredSwitches) {
    const RemoteCase c = GetParam();
    // 5 and 3 differ from the defaults 1 and 0, so a kept value cannot be mistaken for a default
    // one.
    PlayerPrefs::SetInt("CheatModeGame", 5);
    PlayerPrefs::SetInt("RateType", 3);
    Configure([&](SdkSettings& s) {
        // Emptied first, so that a key the case leaves out is really absent from the fetched set.
        s.analytics.remoteValues.clear();
        if (c.cheatMode) s.analytics.remoteValues["cheat_mode_game"] = *c.cheatMode;
        if (c.rateType) s.analytics.remoteValues["game_rate_type"] = *c.rateType;
    });
    Boot();
    EXPECT_EQ(AnalyticsManager::CheatMode(), c.storedCheatMode);
    EXPECT_EQ(AnalyticsManager::RateType(), c.storedRateType);
    // "Fetch Success" needs both values to be usable, while the completion line below appears for
    // every case because the fetch itself worked.
    EXPECT_EQ(log.Contains("Fetch Success"), c.successLogged);
    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
}

// The cheat mode is handled first and a bad one ends the work: with "abc" and "1" the rate type
// stays 3. A bad rate type comes too late to undo the cheat mode: "0" and "abc" give 0 and 3.
// Blanks around a number are ignored, and 2147483648, one above the largest int, is refused
// instead of wrapping. The lambda's names must be unique and alphanumeric for the test framework.
INSTANTIATE_TEST_SUITE_P(Values, RemoteConfig,
                         ::testing::Values(RemoteCase{"ZeroAndOne", "0", "1", 0, 1, true},
                                           RemoteCase{"CheatModeAbsent", std::nullopt, "1", 5, 3, false},
                                           RemoteCase{"CheatModeNotANumber", "abc", "1", 5, 3, false},
                                           RemoteCase{"RateTypeNotANumber", "0", "abc", 0, 3, false},
                                           RemoteCase{"RateTypeAbsent", "1", std::nullopt, 1, 3, false},
                                           RemoteCase{"BlanksAround", " 7 ", "\t1\n", 7, 1, true},
                                           RemoteCase{"TooLarge", "2147483648", "1", 5, 3, false},
                                           RemoteCase{"Smallest", "-2147483648", "0", -2147483648, 0, true},
                                           RemoteCase{"Empty", "", "1", 5, 3, false}),
                         [](const auto& param) { return std::string(param.param.name); });

class Analytics : public ServicesTest {};

// With nothing stored and a failed fetch the getters answer 1 and 0. These are only read: the
// missing key at the end shows that no default was written.
TEST_F(Analytics, FirstLaunchWithoutNetworkReadsTheDefaults) {
    Configure([](SdkSettings& s) { s.analytics.fetchResult = "failure"; });
    Boot();
    EXPECT_EQ(AnalyticsManager::CheatMode(), 1);
    EXPECT_EQ(AnalyticsManager::RateType(), 0);
    EXPECT_TRUE(log.Contains("Fetch encountered an error."));
    EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CheatModeGame"));
}

TEST_F(Analytics, ThrottledAndPendingFetchesAreLoggedAndChangeNothing) {
    PlayerPrefs::SetInt("RateType", 1);
    Configure([](SdkSettings& s) { s.analytics.fetchResult = "throttled"; });
    Boot();
    EXPECT_TRUE(log.Contains("Fetch throttled until "));
    EXPECT_EQ(AnalyticsManager::RateType(), 1);

    Configure([](SdkSettings& s) { s.analytics.fetchResult = "pending"; });
    // The services are already running, so the fetch is repeated by hand with the new setting, and
    // Settle() lets its answer arrive.
    PellaryBridge::instance->analytics->FetchDataAsync();
    Settle();
    EXPECT_TRUE(log.Contains("Latest Fetch call still pending."));
}

TEST_F(Analytics, UnusableDependenciesStopBeforeAppOpenAndFetch) {
    Configure([](SdkSettings& s) { s.analytics.dependencyStatus = "UnavailableMissing"; });
    Boot();
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
    EXPECT_FALSE(log.Contains("Fetching data..."));
    const auto names = EventNames();
    // The start-up event and the fetch both depend on the check, but LogEvent() does not.
    EXPECT_EQ(std::count(names.begin(), names.end(), "app_open"), 0);
    // Game events are still passed on.
    PellaryBridge::instance->LogEvent("Play_cheat_mode");
    EXPECT_EQ(EventNames().back(), "Play_cheat_mode");
}

TEST_F(Analytics, UsableDependenciesLogAppOpenOnce) {
    Boot();
    const auto names = EventNames();
    // Counted, not just searched for, so a second "app_open" fails the test as well.
    EXPECT_EQ(std::count(names.begin(), names.end(), "app_open"), 1);
    EXPECT_EQ(PellaryBridge::instance->analytics->dependencyStatus(), DependencyStatus::Available);
}

}  // namespace
}  // namespace zorvane::test
