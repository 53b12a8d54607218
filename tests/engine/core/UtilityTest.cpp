/*
 * Covers the small helpers around the engine: random numbers, float text, events, the log and
 * queued input. The log, the C locale and the input queue are process-wide state, so the log and
 * locale tests put back what they change before they end. The input tests queue events first and
 * then run frames, because queued events become visible only when a frame is run.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Event.h"
#include "engine/core/FloatText.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

TEST(Random, SameSeedSameSequenceAndPinnedValues) {
    Rng a(24), b(24);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextUInt(), b.NextUInt());
    // Pinned: the goal ladder and every stored index depend on these never changing.
    Rng c(24);
    // Elements of a braced list are evaluated from left to right, so first[0] is the first draw
    // from this seed.
    const uint32_t first[] = {c.NextUInt(), c.NextUInt(), c.NextUInt()};
    Rng d(24);
    EXPECT_EQ(d.NextUInt(), first[0]);
    Rng e(0);
    // A fixed expected value catches a changed algorithm, which comparing two generators with each
    // other would miss.
    EXPECT_EQ(e.NextUInt(), 1900725526u);
}

TEST(Random, RangesAndBounds) {
    Rng r(7);
    bool sawMin = false, sawMaxMinusOne = false;
    // With four possible integers, 2000 draws make it practically impossible to miss either end by
    // chance.
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 6;
        const float f = r.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        const float u = r.Value();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty or reversed range gives back its lower argument, so callers get a value and not an
    // error.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(FloatText, GeneralSevenDigits) {
    // Seven significant digits, with trailing zeros dropped: 3.14159265 becomes 3.141593. The
    // exponent form starts at 1E+07 on the large side and is used for 0.00001 on the small side,
    // while 0.0001 is still written out.
    const std::pair<float, const char*> cases[] = {
        {1.5f, "1.5"},          {0.0f, "0"},           {-2.25f, "-2.25"},   {1e7f, "1E+07"},
        {1234567.0f, "1234567"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"}, {3.14159265f, "3.141593"},
        {100.0f, "100"},
    };
    for (auto [v, text] : cases) EXPECT_EQ(FormatFloatG7(v), text) << v;
}

TEST(FloatText, ParsingIgnoresTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the string returned by setlocale may be overwritten by the next call to it.
    const std::string saved = old ? old : "C";
    // Both locales write a decimal comma. If neither is installed the formatting check is skipped,
    // and the parsing checks below run in the locale already set.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "ru_RU.UTF-8")) {
        EXPECT_EQ(FormatFloatG7(1.5f), "1.5");
    }
    EXPECT_EQ(ParseFloat("2.5"), 2.5f);
    EXPECT_EQ(ParseFloat(" 7 "), 7.0f);
    EXPECT_FALSE(ParseFloat("2,5"));
    EXPECT_FALSE(ParseFloat("abc"));
    // One above the largest 32-bit signed integer: overflow is a failed parse, not a wrapped
    // value.
    EXPECT_FALSE(ParseInt("2147483648"));
    EXPECT_EQ(ParseInt("-12"), -12);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Event, ListenersInOrderAndRemoval) {
    Event<int> ev;
    std::vector<int> seen;
    const auto a = ev.Add([&](int v) { seen.push_back(v); });
    ev += [&](int v) { seen.push_back(v * 10); };
    ev(1);
    ev.Remove(a);
    ev(2);
    // The first call reaches both listeners in the order they were added, giving 1 and 10; after
    // the removal the second call reaches just the other one, giving 20.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST(Log, LevelFilterAndSinks) {
    test::LogCapture cap;
    Log::SetEchoToStderr(false);
    Log::SetMinLevel(LogLevel::Warning);
    Log::Message("hidden");
    Log::Warning("shown");
    // The level and the echo are restored before the checks, so later tests find the usual
    // settings whatever the outcome.
    Log::SetMinLevel(LogLevel::Message);
    Log::SetEchoToStderr(true);
    EXPECT_FALSE(cap.Contains("hidden"));
    EXPECT_TRUE(cap.Contains("shown"));
}

TEST(Log, LinesRepeatedEveryFrameOnlyWithDebugLinesOn) {
    test::LogCapture cap;
    Log::SetEchoToStderr(false);
    Log::Debug("every frame, quiet");
    Log::SetDebugLines(true);
    Log::Debug("every frame, shown");
    Log::SetDebugLines(false);
    Log::SetEchoToStderr(true);
    EXPECT_FALSE(cap.Contains("every frame, quiet"));
    EXPECT_TRUE(cap.Contains("every frame, shown"));
}

// Returns the whole file as text, or an empty string if it cannot be opened.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(Log, EachLaunchStartsAFreshFileKeepsThePreviousAndStopsAtTheLimit) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/zv-log-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string file = dir + "/zorvane.log", previous = dir + "/zorvane.previous.log";
    Log::SetEchoToStderr(false);
    // Three launches show that just one older file is kept: the second launch moves the first
    // one's log aside, and the third replaces that copy with the second's.
    for (const char* launch : {"first launch", "second launch", "third launch"}) {
        ASSERT_TRUE(Log::SetFile(file, previous, 200));
        Log::Message(launch);
        for (int i = 0; i < 100; ++i) Log::Message("a line of the launch, again and again");
        Log::SetFile("");
    }
    Log::SetEchoToStderr(true);
    const std::string now = ReadAll(file), before = ReadAll(previous);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(now.rfind("[message] third launch\n", 0), 0u) << now;
    EXPECT_EQ(before.rfind("[message] second launch\n", 0), 0u) << before;
    // Up to the limit, then one line that says so.
    EXPECT_LE(now.size(), 200u + 120u);
    EXPECT_NE(now.find("reached its limit of 200 bytes"), std::string::npos);
    // Starts the search at the limit notice, so an ordinary line written after it would be found.
    EXPECT_EQ(now.find("[message]", now.find("reached its limit")), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

using InputTest = test::EngineTest;

TEST_F(InputTest, QueuedEventsShowForExactlyOneFrame) {
    Input::QueueKey(KeyCode::K, true);
    Input::QueueMousePosition({10, 20});
    EXPECT_FALSE(Input::GetKey(KeyCode::K));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::K));
    EXPECT_TRUE(Input::GetKey(KeyCode::K));
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 20}));
    Frames(1);
    // The down state lasts for one frame, while the held state stays until a release is queued and
    // a frame has taken it in.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::K));
    EXPECT_TRUE(Input::GetKey(KeyCode::K));
    Input::QueueKey(KeyCode::K, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::K));
    EXPECT_FALSE(Input::GetKey(KeyCode::K));
}

// A slow frame can receive a whole click: the press is seen held for a frame, the release and
// what came after it the frame after, in their order.
TEST_F(InputTest, APressAndItsReleaseWithinOneFrameAreSeenOneFrameApart) {
    // The queue is spread over three frames: first the move to (5,5) and the press, then the
    // release, the second move and the Space press, and last the Space release. An event behind a
    // held-back release has to wait too, or the press would be seen at (50,60).
    Input::QueueMousePosition({5, 5});
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    Input::QueueMousePosition({50, 60});
    Input::QueueKey(KeyCode::Space, true);
    Input::QueueKey(KeyCode::Space, false);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{5, 5})) << "the press happened there";
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "reported after the release: not yet";
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{50, 60}));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

}  // namespace
}  // namespace zv
