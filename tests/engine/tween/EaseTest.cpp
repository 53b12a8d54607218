/*
 * Checks the easing curves as plain functions of progress from 0 to 1, and the lookup that turns a
 * name into a curve. No engine is needed: each test calls Easing directly and compares with worked
 * values. Two loops go through the enum by number, which relies on its values running from 0
 * without gaps up to FlashInOut.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace zv {
namespace {

// One sample: the curve, the progress put in and the value that should come out.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the standard formulas.
TEST(EaseTest, KnownPoints) {
    // For example, QuadInOut at 0.75 is 1 - 2 * 0.25 * 0.25 = 0.875. BackIn goes below 0 and
    // BackOut above 1 by design. Flash with its default setting runs three legs, so it is at 1
    // after one third and back at 0 after two.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::QuadIn, 0.5f, 0.25f},
        {Ease::QuadOut, 0.5f, 0.75f},        {Ease::QuadInOut, 0.25f, 0.125f},
        {Ease::QuadInOut, 0.75f, 0.875f},    {Ease::CubicIn, 0.5f, 0.125f},
        {Ease::CubicOut, 0.5f, 0.875f},      {Ease::CubicInOut, 0.75f, 0.9375f},
        {Ease::QuartIn, 0.5f, 0.0625f},      {Ease::QuintIn, 0.5f, 0.03125f},
        {Ease::QuintOut, 0.5f, 0.96875f},    {Ease::SineIn, 0.5f, 0.2928932f},
        {Ease::SineOut, 0.5f, 0.7071068f},   {Ease::SineInOut, 0.25f, 0.1464466f},
        {Ease::ExpoIn, 0.5f, 0.03125f},      {Ease::ExpoOut, 0.5f, 0.96875f},
        {Ease::ExpoInOut, 0.25f, 0.015625f}, {Ease::CircIn, 0.5f, 0.1339746f},
        {Ease::CircOut, 0.5f, 0.8660254f},   {Ease::BackIn, 0.5f, -0.0876975f},
        {Ease::BackOut, 0.5f, 1.0876975f},   {Ease::BounceOut, 0.5f, 0.765625f},
        {Ease::BounceIn, 0.5f, 0.234375f},   {Ease::ElasticOut, 0.5f, 1.015625f},
        {Ease::ElasticIn, 0.5f, -0.015625f}, {Ease::Flash, 0.5f, 0.5f},
        {Ease::Flash, 1.0f / 3.0f, 1.0f},    {Ease::Flash, 2.0f / 3.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-5f)
            << Easing::Name(c.ease) << " at " << c.t;
    }
}

// Tweens rely on this to start and land exactly on their end values, whatever happens in between.
TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
    for (int i = 0; i <= static_cast<int>(Ease::FlashInOut); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-5f) << Easing::Name(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-5f) << Easing::Name(e);
    }
}

TEST(EaseTest, OvershootAndFlashLegs) {
    // A bigger overshoot dips further below zero.
    EXPECT_LT(Easing::Evaluate(Ease::BackIn, 0.3f, 3.0f), Easing::Evaluate(Ease::BackIn, 0.3f));
    // With no overshoot the curve is t cubed, and 0.5 cubed is 0.125.
    EXPECT_NEAR(Easing::Evaluate(Ease::BackIn, 0.5f, 0.0f), 0.125f, 1e-6f);  // no overshoot: a cubic
    // Two legs go there and back: the end is the start.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f, 2.0f), 0.0f, 1e-6f);
    // Halfway through two legs is the end of the first one, the peak.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.5f, 2.0f), 1.0f, 1e-6f);
}

// Lookup ignores case and separators, takes the direction before or after the curve name, and
// accepts an "ease" prefix and long forms such as "exponential".
TEST(EaseTest, LookupByName) {
    struct NameCase {
        const char* name;
        Ease ease;
    };
    const NameCase cases[] = {
        {"Linear", Ease::Linear},
        {"CubicIn", Ease::CubicIn},
        {"cubicout", Ease::CubicOut},
        {"InCubic", Ease::CubicIn},
        {"InOutQuad", Ease::QuadInOut},
        {"easeOutBack", Ease::BackOut},
        {"back-out", Ease::BackOut},
        {"ExpoIn", Ease::ExpoIn},
        {"exponential-out", Ease::ExpoOut},
        {"quadratic in-out", Ease::QuadInOut},
        {"QuadIn", Ease::QuadIn},
        {"OutBounce", Ease::BounceOut},
        {"ElasticInOut", Ease::ElasticInOut},
        {"flash", Ease::Flash},
        {"InFlash", Ease::FlashIn},
    };
    for (const auto& c : cases) {
        const auto e = Easing::FromName(c.name);
        // Has to be an ASSERT, because the next line reads the value and an empty optional has
        // none.
        ASSERT_TRUE(e.has_value()) << c.name;
        EXPECT_EQ(*e, c.ease) << c.name;
    }
    EXPECT_FALSE(Easing::FromName("Wobble").has_value());
    EXPECT_FALSE(Easing::FromName("").has_value());
    // A direction without a curve is not a name.
    EXPECT_FALSE(Easing::FromName("In").has_value());
    for (int i = 0; i <= static_cast<int>(Ease::FlashInOut); ++i) {
        const auto e = static_cast<Ease>(i);
        // Each curve's own name must lead back to the same curve, so what Name returns can be
        // stored and looked up later.
        EXPECT_EQ(Easing::FromName(Easing::Name(e)), e) << Easing::Name(e);
    }
}

}  // namespace
}  // namespace zv
