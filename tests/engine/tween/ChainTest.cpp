/*
 * Checks that a chain plays its tweens, waits and callbacks on one shared timeline, and that
 * ending the chain ends what it contains. Each test builds a chain on a panel's transform, and all
 * but one advance the engine with Frames in steps of 0.1 s, comparing positions or callback counts
 * with values worked out from the timeline. The time scale and the replacement rule are set
 * globally, so a changed time scale is put back at the end of its test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

constexpr float kStep = 0.1f;

// Gives each test a new panel at the origin and turns on the rule that a new tween replaces one on
// the same property.
class ChainTest : public test::EngineTest {
  protected:
    ChainTest() {
        Tweens::SetReplaceSameProperty(true);
        panel = GameObject::Create("GoalPanel");
        t = panel->GetTransform();
    }
    float Y() const { return t->LocalPosition().y; }
    GameObject* panel;
    Transform* t;
};

// The goal panel: wait, drop in from above (shown when that step begins), stay, rise out, hide.
TEST_F(ChainTest, StepsFollowOneAnother) {
    panel->SetActive(false);
    int completes = 0;
    // Timeline: wait until 0.25 s, drop until 0.75 s, stay until 1.75 s, rise until 2.25 s. The
    // boundaries fall between frames, so leftover time must carry into the next step.
    Tweens::Chain()
        .AppendInterval(0.25f)
        .Append(Tweens::LocalMove(t, {0, 200, 0}, 0.5f).From().SetEase(Ease::Linear).OnStart([this] {
            panel->SetActive(true);
        }))
        .AppendInterval(1.0f)
        .Append(Tweens::LocalMove(t, {0, 200, 0}, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] {
            ++completes;
            panel->SetActive(false);
        });
    Frames(2, kStep);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(Y(), 0.0f);
    Frames(1, kStep);
    EXPECT_TRUE(panel->ActiveSelf());
    // At 0.3 s the drop has run for 0.05 of its 0.5 s, a tenth of the way from 200 to 0, which
    // gives 180.
    EXPECT_NEAR(Y(), 180.0f, 1e-2f);
    Frames(5, kStep);
    EXPECT_NEAR(Y(), 0.0f, 1e-4f);
    Frames(12, kStep);  // 2.0 s: a quarter of a second into the rise
    EXPECT_NEAR(Y(), 100.0f, 1e-2f);
    EXPECT_EQ(completes, 0);
    Frames(3, kStep);
    EXPECT_NEAR(Y(), 200.0f, 1e-4f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(panel->ActiveSelf());
    Frames(5, kStep);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Join starts the scale together with the move, so the chain lasts 1 s and not 2. The callback
// inserted at 0.45 s fires before the one appended earlier, because time decides and not the order
// of the calls.
TEST_F(ChainTest, JoinRunsAlongsideAndCallbacksFireInTimeOrder) {
    std::vector<std::string> calls;
    TweenChain chain = Tweens::Chain()
                           .Append(Tweens::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
                           .Join(Tweens::Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear))
                           .AppendCallback([&] { calls.push_back("end"); })
                           .InsertCallback(0.45f, [&] { calls.push_back("middle"); })
                           .OnComplete([&] { calls.push_back("complete"); });
    EXPECT_FLOAT_EQ(chain.Duration(), 1.0f);
    Frames(5, kStep);
    EXPECT_NEAR(t->LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(t->LocalScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(calls, std::vector<std::string>({"middle"}));
    Frames(6, kStep);
    EXPECT_EQ(calls, std::vector<std::string>({"middle", "end", "complete"}));
}

TEST_F(ChainTest, KillingTheChainEndsItsTweens) {
    int childKills = 0;
    bool completed = false;
    TweenChain chain = Tweens::Chain()
                           .Append(Tweens::LocalMoveY(t, 10.0f, 1.0f).OnKill([&] { ++childKills; }))
                           .Append(Tweens::LocalMoveY(t, 0.0f, 1.0f).OnKill([&] { ++childKills; }))
                           .SetTarget(panel)
                           .OnComplete([&] { completed = true; });
    Frames(3, kStep);
    EXPECT_TRUE(Tweens::IsTweening(panel));
    // The chain counts as one tween here, although ending it also ends both children, including
    // the second one that has not begun.
    EXPECT_EQ(Tweens::Kill(panel), 1);
    EXPECT_FALSE(chain.IsActive());
    EXPECT_EQ(childKills, 2);
    const float y = Y();
    Frames(10, kStep);
    EXPECT_EQ(Y(), y);
    EXPECT_FALSE(completed);
}

TEST_F(ChainTest, CompletingJumpsToTheEndAndFiresWhatIsLeftOnce) {
    int middle = 0, end = 0, completes = 0;
    TweenChain chain = Tweens::Chain()
                           .Append(Tweens::LocalMoveY(t, 10.0f, 1.0f))
                           .InsertCallback(0.2f, [&] { ++middle; })
                           .Append(Tweens::LocalMoveX(t, 5.0f, 1.0f))
                           .AppendCallback([&] { ++end; })
                           .OnComplete([&] { ++completes; });
    // At 0.3 s the callback at 0.2 s has already fired, so Complete must not fire it again. The
    // move along x has not started yet and still has to reach 5.
    Frames(3, kStep);
    EXPECT_EQ(middle, 1);
    chain.Complete();
    chain.Complete();
    EXPECT_EQ(t->LocalPosition(), (Vector3{5, 10, 0}));
    EXPECT_EQ(middle, 1);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(completes, 1);
}

// This chain holds no tween, only a wait and a callback, so SetTarget is its one link to the
// panel. The panel goes at 0.2 s, before the callback is due at 0.5 s.
TEST_F(ChainTest, ADestroyedTargetEndsTheChain) {
    bool completed = false, killed = false;
    Tweens::Chain()
        .AppendInterval(0.5f)
        .AppendCallback([&] { completed = true; })
        .SetTarget(panel)
        .OnKill([&] { killed = true; });
    Frames(2, kStep);
    Object::Destroy(panel);
    Frames(10, kStep);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
}

TEST_F(ChainTest, AChainWaitsOutItsDelayOnItsOwnClock) {
    Tweens::Chain()
        .SetDelay(0.5f)
        .SetUpdate(UpdateType::Unscaled)
        .Append(Tweens::LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear));
    Time::SetTimeScale(0.0f);
    Frames(7, kStep);
    // Scaled time stands still, but 0.7 s of real time have passed. Less the 0.5 s delay, that
    // leaves 0.2 of 0.5 s, or 0.4 of the way.
    EXPECT_NEAR(t->LocalPosition().x, 0.4f, 1e-4f);
    Time::SetTimeScale(1.0f);
}

TEST_F(ChainTest, ATweenCanJoinOnlyOneChain) {
    test::LogCapture log;
    Tween move = Tweens::LocalMoveX(t, 1.0f, 1.0f);
    TweenChain first = Tweens::Chain().Append(move);
    TweenChain second = Tweens::Chain().Append(move);
    // The move already belongs to the first chain, so the second one stays empty and has no
    // length.
    EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
    EXPECT_TRUE(log.Contains("cannot be added"));
}

}  // namespace
}  // namespace zv
