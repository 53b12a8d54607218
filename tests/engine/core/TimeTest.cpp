/*
 * Checks how frame time turns into fixed steps of 0.02 s and into the scaled, unscaled and real
 * clocks. A counting component records the steps it receives; the tests run one frame to start it,
 * reset the counter, then run a known stretch of time and compare.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

class StepCounter : public Component {
    ZV_COMPONENT(StepCounter, Component)
public:
    int steps = 0;
    float lastDelta = 0, lastUnscaled = 0;
    void FixedUpdate() override {
        ++steps;
        // Read inside a fixed step, where DeltaTime gives the step length and not the frame
        // length.
        lastDelta = Time::DeltaTime();
        lastUnscaled = Time::FixedUnscaledDeltaTime();
    }
};
ZV_REGISTER(StepCounter) {}

using TimeTest = test::EngineTest;

TEST_F(TimeTest, FiftyStepsPerSecondOfScaledTime) {
    auto* c = GameObject::Create("C")->AddComponent<StepCounter>();
    Frames(1);  // starts the component
    c->steps = 0;
    Frames(60);
    EXPECT_EQ(c->steps, 50);
    EXPECT_FLOAT_EQ(c->lastDelta, 0.02f);
}

// The expected count is frames / 60 * scale / 0.02: 60 frames at 0.2 give 0.2 s and 10 steps, and
// 6 frames at 10 give 1 s and 50 steps.
struct ScaleCase {
    float scale;
    int frames;
    int expectedSteps;
};

class TimeScaleTest : public test::EngineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, StepsFollowTheTimeScale) {
    const ScaleCase p = GetParam();
    auto* c = GameObject::Create("C")->AddComponent<StepCounter>();
    Frames(1);
    c->steps = 0;
    Time::SetTimeScale(p.scale);
    Frames(p.frames);
    EXPECT_NEAR(c->steps, p.expectedSteps, 1);
    // At scale 0 no step is due that could record a value, and the division would be by zero. At
    // 0.2 one step spans 0.02 / 0.2 = 0.1 s of unscaled time.
    if (p.scale > 0) {
        EXPECT_FLOAT_EQ(c->lastUnscaled, 0.02f / p.scale);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(ScaleCase{0.0f, 60, 0}, ScaleCase{0.2f, 60, 10}, ScaleCase{1.0f, 60, 50},
                                           ScaleCase{10.0f, 6, 50}));

TEST_F(TimeTest, PerFrameCapBoundsALongFrame) {
    auto* c = GameObject::Create("C")->AddComponent<StepCounter>();
    Frames(1);
    c->steps = 0;
    Frames(1, 5.0f);  // a 5 s hitch
    // Uncapped, 5 s would ask for 250 steps in a single frame.
    EXPECT_LE(c->steps, engine->maxStepsPerFrame);
    EXPECT_NEAR(Time::DeltaTime(), Time::MaximumDeltaTime(), 1e-6);
    c->steps = 0;
    Frames(60);
    EXPECT_NEAR(c->steps, 50, 1);  // no backlog is carried over
}

TEST_F(TimeTest, ScaledUnscaledAndRealClocks) {
    Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_NEAR(Time::Now(), 0.5f, 1e-4);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0f, 1e-4);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0f, 1e-4);
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_NEAR(Time::DeltaTime(), 0.5f / 60.0f, 1e-6);
}

}  // namespace
}  // namespace zv
