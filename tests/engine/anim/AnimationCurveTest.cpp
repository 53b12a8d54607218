/*
 * Checks AnimationCurve from evaluation to its stored text. Fixed sample points pin the
 * interpolation and the wrap modes, then key editing is checked through returned indices and
 * tangents, and the text form through a round trip and a set of refused inputs. The tests share no
 * state; ExpectCurve serves the first two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"

namespace zv {
namespace {

// As a tangent this marks a step, which the tests use both for evaluation and for the stored form.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Point {
    float t;
    float expected;
};

void ExpectCurve(const AnimationCurve& c, std::initializer_list<Point> points, const char* what) {
    // The label and the time are added to a failure, since many curves go through this one line.
    for (const Point& p : points) EXPECT_NEAR(c.Evaluate(p.t), p.expected, 1e-5f) << what << " at " << p.t;
}

// Values of the cubic segments worked out by hand.
TEST(AnimationCurveTest, PinnedValues) {
    // The points at -1 and 3 lie outside the keys and show that the default wrapping holds the end
    // values.
    ExpectCurve(AnimationCurve::Linear(0, 0, 2, 4), {{-1, 0}, {0, 0}, {0.5f, 1}, {1, 2}, {2, 4}, {3, 4}},
                "linear");
    // With flat ends the cubic is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, and 0.75
    // mirrors it.
    ExpectCurve(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}},
                "ease in-out");
    ExpectCurve(AnimationCurve::Constant(0, 3, 7), {{-5, 7}, {1.5f, 7}, {9, 7}}, "constant");
    // Slope 2 leaving 0, slope -1 arriving at (2, 1).
    ExpectCurve(AnimationCurve({Keyframe(0, 0, 0, 2), Keyframe(2, 1, -1, 0)}), {{0.5f, 0.8125f}, {1, 1.25f}},
                "hermite");
    // An infinite tangent holds the value up to the next key.
    ExpectCurve(AnimationCurve({Keyframe(0, 1, 0, kInf), Keyframe(1, 5, 0, 0)}), {{0.99f, 1}, {1, 5}},
                "step");
    // Full weights: handles at the far ends of the segment.
    ExpectCurve(AnimationCurve({Keyframe(0, 0, 0, 0, 1, 1), Keyframe(1, 1, 0, 0, 1, 1)}),
                {{0.4375f, 0.15625f}, {0.5f, 0.5f}}, "weighted");
    // Weights of a third are the plain cubic.
    ExpectCurve(
        AnimationCurve({Keyframe(0, 0, 0, 0, 1.0f / 3, 1.0f / 3), Keyframe(1, 1, 0, 0, 1.0f / 3, 1.0f / 3)}),
        {{0.25f, 0.15625f}}, "weighted thirds");
    ExpectCurve(AnimationCurve({Keyframe(4, 9)}), {{0, 9}, {10, 9}}, "one key");
    // A curve without keys has nothing to hold and evaluates to exactly zero.
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurveTest, WrapModes) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    c.postWrapMode = WrapMode::Loop;
    c.preWrapMode = WrapMode::PingPong;
    // Loop keeps the remainder, so 2.5 becomes 0.5. Ping-pong reflects at the first key, so -0.25
    // reads 0.25 and -1.5 reads 0.5.
    ExpectCurve(c, {{1.25f, 0.25f}, {2.5f, 0.5f}, {-0.25f, 0.25f}, {-1.5f, 0.5f}},
                "loop after, ping-pong before");
    c.postWrapMode = WrapMode::PingPong;
    c.preWrapMode = WrapMode::Loop;
    // With the modes swapped, 1.25 runs back from the end to 0.75, 2.25 runs forward again to
    // 0.25, and -0.25 loops round to 0.75.
    ExpectCurve(c, {{1.25f, 0.75f}, {2.25f, 0.25f}, {-0.25f, 0.75f}}, "ping-pong after, loop before");
    c.postWrapMode = WrapMode::Clamp;
    c.preWrapMode = WrapMode::Once;
    // Once before the first key holds the first value, just as Clamp after the last key holds the
    // last.
    ExpectCurve(c, {{5, 1}, {-5, 0}}, "clamp");
    // A curve that starts later wraps over its own span.
    AnimationCurve late = AnimationCurve::Linear(2, 0, 4, 2);
    late.postWrapMode = WrapMode::Loop;
    // The span is 2 to 4, so time 5 is 1 past the end and wraps to time 3, where the line has
    // value 1.
    ExpectCurve(late, {{5, 1}}, "late loop");
}

TEST(AnimationCurveTest, KeysAddedByValueFollowTheirNeighbours) {
    AnimationCurve c;
    // AddKey returns the index in time order: the key at 0 goes before the one at 2, and the key
    // at 1 lands between them.
    EXPECT_EQ(c.AddKey(2.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(1.0f, 1.0f), 1);
    EXPECT_EQ(c.AddKey(1.0f, 5.0f), -1) << "one key per time";
    ASSERT_EQ(c.Length(), 3);
    // The keys are now (0, 0), (1, 1) and (2, 0). The end keys take the slope to their only
    // neighbour, 1 and -1, and the middle key averages the two to 0.
    EXPECT_FLOAT_EQ(c[0].outTangent, 1.0f);
    EXPECT_FLOAT_EQ(c[1].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(c[2].inTangent, -1.0f);
    // The refused duplicate must not have replaced the value already at time 1.
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f);
    // Keys with their own tangents keep them.
    AnimationCurve d({Keyframe(0, 0, 0, 3)});
    d.AddKey(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(d[0].outTangent, 3.0f);
    d.RemoveKey(0);
    EXPECT_EQ(d.Length(), 1);
    // MoveKey returns the key's index after the move, which is 0 for the only key left.
    EXPECT_EQ(d.MoveKey(0, Keyframe(5, 2)), 0);
    EXPECT_EQ(d[0].time, 5.0f);
}

TEST(AnimationCurveTest, StoredFormRoundTrips) {
    AnimationCurve c(
        {Keyframe(0, 1, 0, kInf), Keyframe(0.5f, -2, 1, 1, 0.2f, 0.7f), Keyframe(1, 3, -kInf, 0)});
    c.preWrapMode = WrapMode::Loop;
    c.postWrapMode = WrapMode::PingPong;
    std::string error;
    const auto back = AnimationCurve::FromText(c.ToText(), &error);
    // Stops the test here on failure, because the lines below read through the optional.
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(*back, c);
    // The middle key was given weights but no mode, so both sides must come back as weighted.
    EXPECT_EQ((*back)[1].weightedMode, WeightedMode::Both);
    // JSON has no number for infinity, so the step tangents need a form of their own in the text.
    EXPECT_TRUE(std::isinf((*back)[2].inTangent));
}

TEST(AnimationCurveTest, MalformedStoredFormsAreRefused) {
    // The entries cover text that is not JSON, wrong container types, a missing field, a time too
    // large for a float, an infinite value where only tangents may be infinite, and modes that are
    // not accepted.
    const char* bad[] = {
        "not json at all",
        "[]",
        R"({"keys": 5})",
        R"({"keys": [{"time": "x", "value": 0, "inTangent": 0, "outTangent": 0}]})",
        R"({"keys": [{"time": 0, "value": 0, "inTangent": 0}]})",
        R"({"keys": [{"time": 1e300, "value": 0, "inTangent": 0, "outTangent": 0}]})",
        R"({"keys": [{"time": 0, "value": "Infinity", "inTangent": 0, "outTangent": 0}]})",
        R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0, "weightedMode": 7}]})",
        R"({"preWrapMode": 3, "keys": []})",
        R"({"postWrapMode": "Loop", "keys": []})",
        R"({"keys": [7]})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromText(text, &error).has_value()) << text;
        // A refusal must also give a reason, not just an empty result.
        EXPECT_FALSE(error.empty()) << text;
    }
    // Keys out of order are put in order.
    const auto ok = AnimationCurve::FromText(
        R"({"keys": [{"time": 1, "value": 1, "inTangent": 0, "outTangent": 0},
                     {"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}]})");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ((*ok)[0].time, 0.0f);
    // The text names no wrap mode, so the default applies.
    EXPECT_EQ(ok->postWrapMode, WrapMode::ClampForever);
}

}  // namespace
}  // namespace zv
