#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

std::vector<std::string> g_calls;

// Made the first time another system needs it, as sounds and tweens make theirs.
struct LateSystem : EngineSystem {
    void OnFrameBegin() override { g_calls.push_back("late begin"); }
    void OnFixedStep(float) override { g_calls.push_back("late step"); }
    void OnTweens() override { g_calls.push_back("late tweens"); }
    void OnRender() override { g_calls.push_back("late render"); }
};

// Adds a crowd of systems from within each phase, so that the list grows while it is walked.
template <int Phase>
struct GrowingSystem : EngineSystem {
    void Grow() {
        Engine& e = Engine::Current();
        e.GetOrAddSystem<LateSystem>();
        e.GetOrAddSystem<Filler<0>>();
        e.GetOrAddSystem<Filler<1>>();
        e.GetOrAddSystem<Filler<2>>();
        e.GetOrAddSystem<Filler<3>>();
        e.GetOrAddSystem<Filler<4>>();
    }
    template <int N>
    struct Filler : EngineSystem {};
    void OnFrameBegin() override {
        if (Phase == 0) Grow();
    }
    void OnFixedStep(float) override {
        if (Phase == 1) Grow();
    }
    void OnTweens() override {
        if (Phase == 2) Grow();
    }
    void OnRender() override {
        if (Phase == 3) Grow();
    }
};

class SystemsTest : public test::EngineTest {};

template <int Phase>
void RunPhase(Engine& engine, const char* first) {
    g_calls.clear();
    engine.GetOrAddSystem<GrowingSystem<Phase>>();
    engine.Frame(0.02f);
    ASSERT_FALSE(g_calls.empty());
    // The new system takes part in the rest of the phase it was made in.
    EXPECT_EQ(g_calls.front(), first);
}

TEST_F(SystemsTest, ASystemAddedDuringAPhaseJoinsItSafely) { RunPhase<0>(*engine, "late begin"); }
TEST_F(SystemsTest, ASystemAddedDuringAPhysicsStepJoinsItSafely) { RunPhase<1>(*engine, "late step"); }
TEST_F(SystemsTest, ASystemAddedDuringTweensJoinsThemSafely) { RunPhase<2>(*engine, "late tweens"); }
TEST_F(SystemsTest, ASystemAddedDuringDrawingJoinsItSafely) { RunPhase<3>(*engine, "late render"); }

}  // namespace
}  // namespace zv
