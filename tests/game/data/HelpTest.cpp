/*
 * Checks the Help component and its static helpers: which instance stays registered across scenes,
 * the once-a-day test on a stored date, word splitting, chance bounds, counting to a target and
 * the connection check. Counting and the connection check are sequences: a test starts them on a
 * component, then drives them with Frames and looks at what the callback received. The word and
 * chance tests need no engine and use no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <chrono>
#include <optional>
#include <thread>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PrefStore.h"
#include "game/data/Help.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

class HelpTest : public zv::test::EngineTest {
  protected:
    test::FreshGame game;
};

TEST_F(HelpTest, FirstHelpOfASceneStaysRegistered) {
    zv::Engine::RegisterScene("HelpSceneA", [] {
        // Creation order decides the outcome: HelpA1 comes first and keeps the registration.
        zv::GameObject::Create("HelpA1")->AddComponent<Help>();
        zv::GameObject::Create("HelpA2")->AddComponent<Help>();
    });
    zv::Engine::RegisterScene("HelpSceneB", [] { zv::GameObject::Create("HelpB")->AddComponent<Help>(); });
    engine->LoadSceneNow("HelpSceneA");
    Frames(1);
    ASSERT_TRUE(Help::instance);
    EXPECT_EQ(Help::instance->GetGameObject()->Name(), "HelpA1");
    EXPECT_EQ(zv::GameObject::Find("HelpA2"), nullptr) << "the second one removed its object";
    // HelpB can only register if the instance of the first scene has given up its place by then.
    engine->LoadScene("HelpSceneB");
    Frames(2);
    ASSERT_TRUE(Help::instance);
    EXPECT_EQ(Help::instance->GetGameObject()->Name(), "HelpB");
}

// Builds a local time from calendar numbers. A tm counts years from 1900 and months from 0, so
// March 2024 is stored as 124 and 2.
std::time_t LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST_F(HelpTest, IsNextDayCountsWholeDaysFromTheStoredDay) {
    // Nothing is stored yet, which counts as a new day, and the yes writes the time that was
    // passed in.
    EXPECT_TRUE(Help::IsNextDay("LastGift", LocalTime(2024, 3, 5, 22, 30)));
    EXPECT_EQ(zv::PrefStore::Shared().GetString("LastGift"), "03/05/2024 22:30:00");
    // Within a day of the start of March 5th: no.
    EXPECT_FALSE(Help::IsNextDay("LastGift", LocalTime(2024, 3, 5, 23, 59)));
    EXPECT_FALSE(Help::IsNextDay("LastGift", LocalTime(2024, 3, 5, 10, 0)));
    EXPECT_EQ(zv::PrefStore::Shared().GetString("LastGift"), "03/05/2024 22:30:00") << "a no writes nothing";
    // A day after the start of the stored day: yes, and the new date is stored.
    EXPECT_TRUE(Help::IsNextDay("LastGift", LocalTime(2024, 3, 6, 0, 1)));
    // This is only 91 minutes after 22:30, so the calendar day decides and not a span of 24 hours.
    EXPECT_EQ(zv::PrefStore::Shared().GetString("LastGift"), "03/06/2024 00:01:00");
    // A stored text that is no date counts as none.
    zv::PrefStore::Shared().SetString("LastGift", "yesterday");
    EXPECT_TRUE(Help::IsNextDay("LastGift", LocalTime(2024, 3, 6, 0, 2)));
}

TEST(HelpWords, AddSpaceBetweenWord) {
    // Each capital after the first letter gets a space in front, even where one already stands,
    // hence the double space. Cyrillic capitals count too.
    const std::pair<const char*, const char*> cases[] = {
        {"MonkeyGuy", "Monkey Guy"}, {"Already Spaced", "Already  Spaced"},  {"ABC", "A B C"}, {"", ""},
        {"lower", "lower"},          {"ЖелезныйЧеловек", "Железный Человек"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(Help::AddSpaceBetweenWord(in), out) << in;
}

TEST(HelpWords, RandomChangeBounds) {
    // The answer is drawn at random, so one call would prove little; 100 and 0 must hold on every
    // draw.
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(Help::IsRandomWithChange(100));
        EXPECT_FALSE(Help::IsRandomWithChange(0));
    }
}

TEST_F(HelpTest, CountToTargetArrivesInBothDirections) {
    auto* go = zv::GameObject::Create("Counter");
    Help* help = go->AddComponent<Help>();
    // Covers a rise, a fall, a single step, no distance at all and a jump far larger than the
    // number of frames.
    for (const auto& [from, to] : {std::pair{0, 100}, {100, 0}, {5, 6}, {7, 7}, {0, 1000000}}) {
        std::vector<int> seen;
        help->StartSequence(help->CountToTarget([&](int v) { seen.push_back(v); }, from, to, 0.5f));
        Frames(60);
        // With equal ends the callback is not called even once.
        if (from == to) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), to) << from << " -> " << to;
        // A falling count is checked by reading the values backwards.
        EXPECT_TRUE(from < to ? std::is_sorted(seen.begin(), seen.end())
                              : std::is_sorted(seen.rbegin(), seen.rend()));
        // A count from 5 to 6 has too few values to spread over frames, so only long distances are
        // held to this.
        if (std::abs(to - from) > 50) {
            EXPECT_GE(seen.size(), 20u) << "counted over many frames";
        }
    }
}

TEST_F(HelpTest, CheckInternetConnectionAnswersFromTheRequestWithoutBlocking) {
    using Server = zv::test::LocalHttpServer;
    Server ok(Server::Mode::Reply, 200, "hello");
    Server broken(Server::Mode::Reply, 500, "down");
    // Only the reply with status 200 means online; an error status, a refused connection and a
    // malformed address all mean offline.
    const std::pair<std::string, bool> cases[] = {
        {ok.Url("/"), true},
        {broken.Url("/"), false},
        {"http://127.0.0.1:" + std::to_string(Server::ClosedPort()) + "/", false},
        {"not a web address", false}};
    for (const auto& [url, expected] : cases) {
        Help* help = zv::GameObject::Create("Check")->AddComponent<Help>();
        help->connectionCheckUrl = url;
        // The optional keeps "no answer yet" apart from an answer of offline.
        std::optional<bool> answer;
        help->StartSequence(help->CheckInternetConnection([&](bool online) { answer = online; }));
        // Frames go on while the answer is on its way (in real time, up to 5 s).
        for (int i = 0; i < 1000 && !answer; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Stops the test here, since the next check reads the optional's value.
        ASSERT_TRUE(answer.has_value()) << url;
        EXPECT_EQ(*answer, expected) << url;
        // The object must be gone before the next round: while one Help is registered, a second
        // one removes its own object.
        zv::Object::Destroy(help->GetGameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace zorvane
