/*
 * Checks single tweens: timing, easing, loops, delays, replacement, killing and the values they
 * can drive. A test creates a tween on the panel or on a TweenProbe, advances the engine with
 * Frames, then compares the value with one worked out from the elapsed time, often with a linear
 * ease to keep the sums simple. The time scale, log level and replacement rule are global, so
 * tests that change them set them back at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestEngine.h"

namespace zv {

// A component with fields to tween by name.
class TweenProbe : public Component {
    ZV_COMPONENT(TweenProbe, Component)
  public:
    float speed = 0.0f;
    int count = 0;
    Vector3 offset{};
    std::string label;
    float Angle() const { return _angle; }
    // Counts its calls, so a test can tell how often a tween wrote the value and not only what it
    // wrote last.
    void SetAngle(float a) {
        _angle = a;
        ++angleWrites;
    }
    int angleWrites = 0;

  private:
    float _angle = 0.0f;
};
// The names given here are the ones Tweens::Field looks up. "Angle" goes through its getter and
// setter because the field is private, and "label" is a string so that a type which cannot be
// tweened can be asked for.
ZV_REGISTER(TweenProbe) {
    t.Field("speed", &TweenProbe::speed)
        .Field("count", &TweenProbe::count)
        .Field("offset", &TweenProbe::offset)
        .Field("label", &TweenProbe::label)
        .Property("Angle", &TweenProbe::Angle, &TweenProbe::SetAngle);
}

// Starts a move in its first Update, as game code does in the middle of a frame.
class MoveOnFirstUpdate : public Component {
    ZV_COMPONENT(MoveOnFirstUpdate, Component)
  public:
    void Update() override {
        // Update runs on each frame, so the flag keeps this to a single tween.
        if (!started) Tweens::LocalMoveX(GetTransform(), 1.0f, 1.0f).SetEase(Ease::Linear);
        started = true;
    }
    bool started = false;
};
ZV_REGISTER(MoveOnFirstUpdate) {}

namespace {

constexpr float kStep = 0.1f;

// Provides a new object at the origin and sets the global tween options again, so a test does not
// depend on what ran before it.
class TweenTest : public test::EngineTest {
  protected:
    TweenTest() {
        Tweens::SetReplaceSameProperty(true);
        Tweens::SetLogLevel(TweenLogLevel::Warnings);
        go = GameObject::Create("Panel");
        t = go->GetTransform();
    }
    float X() const { return t->LocalPosition().x; }
    GameObject* go;
    Transform* t;
};

TEST_F(TweenTest, MovesToTheTargetOverItsDuration) {
    // Start and target share the same y, so only x changes during the move.
    t->SetLocalPosition({0, 2, 0});
    bool completed = false;
    Tweens::LocalMove(t, {10, 2, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Frames(3, kStep);
    EXPECT_NEAR(X(), 3.0f, 1e-4f);
    EXPECT_FALSE(completed);
    Frames(7, kStep);
    EXPECT_NEAR(X(), 10.0f, 1e-5f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, EaseShapesTheWay) {
    Tweens::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::QuadIn);
    Frames(5, kStep);
    // Halfway in time gives 0.5 squared, a quarter of the distance.
    EXPECT_NEAR(X(), 0.25f, 1e-4f);
}

TEST_F(TweenTest, DefaultEaseIsQuadOut) {
    Tweens::LocalMoveX(t, 1.0f, 1.0f);
    Frames(5, kStep);
    // No ease is set here. Quad-out at half time is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(X(), 0.75f, 1e-4f);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsThatFrameWithoutItsTime) {
    auto* mover = go->AddComponent<MoveOnFirstUpdate>();
    Frames(1, kStep);  // the first Update makes the tween; its first step is timeless
    ASSERT_TRUE(mover->started);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    Frames(4, kStep);
    // Five frames have run but only four count. If the creating frame's time were included, x
    // would be 0.5.
    EXPECT_NEAR(X(), 0.4f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheValueAndCarriesTheRest) {
    bool started = false;
    Tweens::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] { started = true; });
    Frames(2, kStep);
    EXPECT_FALSE(started);
    EXPECT_EQ(X(), 0.0f);
    Frames(1, kStep);  // 0.3 s: 0.05 s past the delay
    EXPECT_TRUE(started);
    // The part of the frame beyond the delay counts towards the move. Starting from zero at the
    // next frame would leave x at 0 here.
    EXPECT_NEAR(X(), 0.05f, 1e-4f);
}

TEST_F(TweenTest, FromTweenStartsAfterItsDelayAndReturnsToTheRestingValue) {
    t->SetLocalPosition({5, 0, 0});
    // From makes the given value the start, and SetRelative makes it an offset from the resting
    // position. The move therefore runs from 8 - 350 = -342 up to 8.
    Tweens::LocalMove(t, {-350, 0, 0}, 1.0f).From().SetRelative().SetDelay(0.45f).SetEase(Ease::Linear);
    Frames(3, kStep);
    EXPECT_EQ(X(), 5.0f) << "nothing moves during the delay";
    t->SetLocalPosition({8, 0, 0});  // the resting value is taken when the tween starts
    Frames(2, kStep);                // started 0.05 s ago from 8 - 350
    EXPECT_NEAR(X(), -342.0f + 350.0f * 0.05f, 1e-2f);
    Frames(5, kStep);
    EXPECT_NEAR(X(), -342.0f + 350.0f * 0.55f, 1e-2f);
    Frames(5, kStep);
    EXPECT_NEAR(X(), 8.0f, 1e-4f);
}

TEST_F(TweenTest, AbsoluteFromTween) {
    t->SetLocalScale({1, 1, 1});
    // Without SetRelative the 0 is the actual starting scale, and the tween returns to the scale
    // the object has now, which is 1.
    Tweens::Scale(t, 0.0f, 1.0f).From().SetEase(Ease::Linear);
    Frames(1, kStep);
    EXPECT_NEAR(t->LocalScale().x, 0.1f, 1e-4f);
    Frames(9, kStep);
    EXPECT_NEAR(t->LocalScale().y, 1.0f, 1e-5f);
}

TEST_F(TweenTest, EndlessPingPongFollowsTheSameCurveBack) {
    // The power bar: quad-in to 1 over 0.5 s and back, forever.
    auto* probe = go->AddComponent<TweenProbe>();
    Tweens::Field(probe, "speed", 1.0f, 0.5f).SetEase(Ease::QuadIn).SetLoops(-1, LoopType::Yoyo);
    // The way back mirrors the way there: 0.6 s is 0.1 s into the return, the same point as 0.4 s
    // on the way up, so the value is 0.8 squared = 0.64.
    const struct {
        int frames;
        float expected;
    } steps[] = {{1, 0.04f}, {2, 0.36f}, {2, 1.0f}, {1, 0.64f}, {2, 0.16f}, {2, 0.0f}, {1, 0.04f}};
    float elapsed = 0.0f;
    for (const auto& s : steps) {
        Frames(s.frames, kStep);
        elapsed += static_cast<float>(s.frames) * kStep;
        EXPECT_NEAR(probe->speed, s.expected, 1e-4f) << "at " << elapsed << " s";
    }
    Frames(1000, kStep);
    EXPECT_TRUE(Tweens::IsTweening(probe));
}

TEST_F(TweenTest, RestartAndIncrementalLoops) {
    int steps = 0;
    bool completed = false;
    Tweens::LocalMoveX(t, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { completed = true; });
    Frames(15, kStep);
    // Each incremental loop starts where the last one ended: one full loop gives 1, and half of
    // the second adds 0.5.
    EXPECT_NEAR(X(), 1.5f, 1e-3f);
    Frames(15, kStep);
    EXPECT_NEAR(X(), 3.0f, 1e-4f);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(completed);

    auto* other = GameObject::Create("Other")->GetTransform();
    Tweens::LocalMoveX(other, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    Frames(13, kStep);
    // A restarting loop jumps back to the start, so 1.3 s is 0.3 into the second run. It still
    // finishes at 1, not at 0.
    EXPECT_NEAR(other->LocalPosition().x, 0.3f, 1e-3f);
    Frames(10, kStep);
    EXPECT_NEAR(other->LocalPosition().x, 1.0f, 1e-5f);
}

TEST_F(TweenTest, TwoYoyoLoopsEndWhereTheyStarted) {
    // The broken-bone flash: fade in, then out, then hide.
    Color c{1, 1, 1, 0};
    bool hidden = false;
    // There is no target object: the tween reads and writes a local colour through two lambdas, so
    // the colour has to outlive it.
    Tweens::ToAlpha(
        nullptr, "", [&] { return c; }, [&](const Color& v) { c = v; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { hidden = true; });
    Frames(5, kStep);
    EXPECT_NEAR(c.a, 1.0f, 1e-4f);
    Frames(3, kStep);
    EXPECT_NEAR(c.a, 0.4f, 1e-4f);
    EXPECT_FALSE(hidden);
    Frames(2, kStep);
    EXPECT_NEAR(c.a, 0.0f, 1e-5f);
    EXPECT_TRUE(hidden);
    // The tween writes a whole colour, so this checks that only alpha was changed.
    EXPECT_EQ(c.r, 1.0f);
}

TEST_F(TweenTest, ScaledTimeFreezesAtZeroAndRacesAtTen) {
    auto* scaled = GameObject::Create("Scaled")->GetTransform();
    auto* unscaled = GameObject::Create("Unscaled")->GetTransform();
    Tweens::LocalMoveX(scaled, 10.0f, 10.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(unscaled, 10.0f, 10.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
    // One second passes with scaled time stopped. Both moves cover 1 unit per second, so the
    // unscaled one reaches 1 and the other stays at 0.
    Time::SetTimeScale(0.0f);
    Frames(10, kStep);
    EXPECT_EQ(scaled->LocalPosition().x, 0.0f);
    EXPECT_NEAR(unscaled->LocalPosition().x, 1.0f, 1e-4f);
    Time::SetTimeScale(10.0f);
    Frames(2, 1.0f / 60.0f);
    // Two frames of 1/60 s count tenfold for the scaled move, while the unscaled one takes only
    // the real 2/60 s.
    EXPECT_NEAR(scaled->LocalPosition().x, 2.0f * 10.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(unscaled->LocalPosition().x, 1.0f + 2.0f / 60.0f, 1e-4f);
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, PhysicsTweensMoveByWholeSteps) {
    auto* probe = go->AddComponent<TweenProbe>();
    Vector3 position{};
    int updates = 0;
    // The piston: a relative stroke, linear, ping-pong for ever, in physics steps.
    Tweens::ToVector3(
        probe, "Position", [&] { return position; }, [&](const Vector3& v) { position = v; }, {0, 5, 0}, 0.4f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(UpdateType::Physics)
        .OnUpdate([&] { ++updates; });
    // Only the difference is used, so steps taken before this point do not matter.
    const long before = engine->PhysicsStepCount();
    Frames(6, 0.05f);  // 0.3 s: 15 steps
    const long steps = engine->PhysicsStepCount() - before;
    ASSERT_EQ(steps, 15);
    // One update for each physics step and not for each of the 6 frames.
    EXPECT_EQ(updates, 15);
    // 15 steps of 0.02 s: three quarters of the way up.
    EXPECT_NEAR(position.y, 3.75f, 1e-3f);
    Frames(4, 0.05f);  // 25 steps: a quarter of the way back down
    EXPECT_NEAR(position.y, 3.75f, 1e-3f);
    // With time stopped no physics steps run, so a tween that is driven by them cannot move.
    Time::SetTimeScale(0.0f);
    const float frozen = position.y;
    Frames(10, 0.05f);
    EXPECT_EQ(position.y, frozen);
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, ANewTweenOfAPropertyReplacesTheRunningOne) {
    bool firstCompleted = false, firstKilled = false;
    Tweens::LocalMoveX(t, 10.0f, 1.0f).OnComplete([&] { firstCompleted = true; }).OnKill([&] {
        firstKilled = true;
    });
    Frames(2, kStep);
    // This moves the whole position, which includes the x axis the first tween drives. That
    // overlap is enough to replace it, and a replaced tween is killed without completing.
    Tweens::LocalMove(t, {-1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(1, kStep);
    EXPECT_TRUE(firstKilled);
    EXPECT_FALSE(firstCompleted);
    Frames(20, kStep);
    EXPECT_NEAR(X(), -1.0f, 1e-5f);
    EXPECT_FALSE(firstCompleted);
}

TEST_F(TweenTest, DifferentAxesAndDifferentTargetsDoNotReplace) {
    auto* other = GameObject::Create("Other")->GetTransform();
    Tweens::LocalMoveX(t, 1.0f, 1.0f);
    Tweens::LocalMoveY(t, 1.0f, 1.0f);
    Tweens::LocalMoveX(other, 1.0f, 1.0f);
    Tweens::Scale(t, 2.0f, 1.0f);
    Frames(1, kStep);
    // Two axes of one transform, the same axis of another, and a scale: none of them drive the
    // same value, so all four stay.
    EXPECT_EQ(Tweens::ActiveCount(), 4);
}

TEST_F(TweenTest, ADelayedTweenReplacesOnlyWhenItStarts) {
    Tweens::LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(t, -10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.45f);
    Frames(3, kStep);
    EXPECT_NEAR(X(), 3.0f, 1e-4f);
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    Frames(3, kStep);  // the second started at 0.45 s, from 5 (where the first had taken it)
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // From 5 to -10 is a distance of 15, and 0.15 s of the second move have passed: 5 - 2.25 =
    // 2.75.
    EXPECT_NEAR(X(), 5.0f - 15.0f * 0.15f, 1e-3f);
}

TEST_F(TweenTest, WithoutTheReplacementRuleBothRun) {
    Tweens::SetReplaceSameProperty(false);
    Tweens::LocalMoveX(t, 10.0f, 1.0f);
    Tweens::LocalMoveX(t, -10.0f, 1.0f);
    Frames(2, kStep);
    // Two tweens on the same axis both stay alive when the rule is off.
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    Tweens::SetReplaceSameProperty(true);
}

TEST_F(TweenTest, KillByTargetEndsAllOfItsTweensOnly) {
    auto* probe = go->AddComponent<TweenProbe>();
    auto* other = GameObject::Create("Other")->GetTransform();
    int kills = 0, completes = 0;
    Tweens::LocalMoveX(t, 1.0f, 1.0f).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
    Tweens::Scale(t, 2.0f, 1.0f).OnKill([&] { ++kills; });
    Tweens::Field(probe, "speed", 3.0f, 1.0f).OnKill([&] { ++kills; });
    Tweens::LocalMoveX(other, 1.0f, 1.0f);
    Frames(1, kStep);
    EXPECT_TRUE(Tweens::IsTweening(t));
    // The move and the scale have the transform as their target. The probe's tween belongs to
    // another component of the same object and is not counted.
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_TRUE(Tweens::IsTweening(probe));
    EXPECT_TRUE(Tweens::IsTweening(other));
    const float x = X();
    Frames(3, kStep);
    EXPECT_EQ(X(), x);
    // Killing by game object reaches the tweens of its components.
    Tweens::LocalMoveX(t, 1.0f, 1.0f);
    // The two are the new move on the transform and the probe's tween that survived the first
    // Kill.
    EXPECT_EQ(Tweens::Kill(go), 2);
    EXPECT_TRUE(Tweens::IsTweening(other));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    bool completed = false;
    Tweens::LocalMoveX(t, 7.0f, 1.0f).OnComplete([&] { completed = true; });
    Frames(2, kStep);
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    // Exactly the end value, although only 0.2 of the 1 s had passed.
    EXPECT_EQ(X(), 7.0f);
    EXPECT_TRUE(completed);
}

// Tweens hold on to objects that may be destroyed at any time. They must end by themselves, report
// a kill and not a completion, and leave handles that can still be called.
TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSafely) {
    auto* probe = go->AddComponent<TweenProbe>();
    bool killed = false, completed = false;
    Tween tween = Tweens::Field(probe, "speed", 1.0f, 1.0f).OnKill([&] { killed = true; }).OnComplete([&] {
        completed = true;
    });
    Tween move = Tweens::LocalMoveX(t, 5.0f, 1.0f);
    bool pausedKilled = false;
    Tweens::Scale(t, 2.0f, 1.0f).OnKill([&] { pausedKilled = true; }).Pause();
    Frames(2, kStep);
    Object::Destroy(go);
    Frames(1, kStep);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(move.IsActive());
    Frames(1, kStep);
    EXPECT_TRUE(killed);
    EXPECT_TRUE(pausedKilled) << "a paused tween ends with its target too";
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    move.Complete();  // a handle to an ended tween does nothing
    // Setters on an ended tween still return a handle, so a longer string of calls does not break.
    tween.SetDelay(2.0f).Kill();
}

// An inactive object's tweens do not pause, so code that hides an object has to stop them itself
// if they should not run on.
TEST_F(TweenTest, TweensKeepRunningOnInactiveObjects) {
    go->SetActive(false);
    Tweens::LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear);
    Frames(5, kStep);
    EXPECT_NEAR(X(), 1.0f, 1e-5f);
}

TEST_F(TweenTest, TheCompleteActionFiresOnce) {
    int completes = 0, kills = 0;
    // Declared before it is assigned so that the lambda can capture it by reference and find the
    // finished handle when it runs.
    Tween tween;
    tween = Tweens::LocalMoveX(t, 1.0f, 0.2f)
                .OnComplete([&] {
                    ++completes;
                    tween.Complete();  // completing again from inside does nothing
                    tween.Kill();
                })
                .OnKill([&] { ++kills; });
    Frames(5, kStep);
    tween.Complete();
    Tweens::Complete(t);
    // Completion was asked for from inside the callback, through the handle and by target, and the
    // callback still ran once.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);

    // Completing a tween still in its delay starts it first.
    int second = 0;
    Tween delayed = Tweens::LocalMoveX(t, 3.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++second; });
    delayed.Complete();
    delayed.Complete();
    EXPECT_EQ(X(), 3.0f);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenTest, ZeroDurationAppliesAtItsFirstStep) {
    auto* probe = go->AddComponent<TweenProbe>();
    bool completed = false;
    Tweens::ToFloat(probe, "Angle", &TweenProbe::Angle, &TweenProbe::SetAngle, 10.0f, 0.0f).OnComplete([&] {
        completed = true;
    });
    // Creating the tween writes nothing, even with no duration. The value arrives with the next
    // frame.
    EXPECT_EQ(probe->Angle(), 0.0f);
    Frames(1, kStep);
    EXPECT_EQ(probe->Angle(), 10.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween tween = Tweens::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(2, kStep);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Frames(5, kStep);
    // The five paused frames are not counted, and the time they took is not made up after Play
    // either.
    EXPECT_NEAR(X(), 0.2f, 1e-4f);
    Tweens::Play(t);
    Frames(2, kStep);
    EXPECT_NEAR(X(), 0.4f, 1e-4f);
}

TEST_F(TweenTest, FieldsByName) {
    auto* probe = go->AddComponent<TweenProbe>();
    Tweens::Field(probe, "count", 28.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Field(probe, "Angle", -40.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::FieldVector3(probe, "offset", {2, 4, 6}, 1.0f).SetEase(Ease::Linear);
    // A count of 28 over 1 s gives 28 * 0.125 = 3.5, and the tie goes to the even 4. At 0.375 s it
    // is 10.5, which goes to 10.
    Frames(1, 0.125f);  // 3.5 rounds half to even
    EXPECT_EQ(probe->count, 4);
    EXPECT_NEAR(probe->Angle(), -5.0f, 1e-4f);
    Frames(2, 0.125f);  // 10.5
    EXPECT_EQ(probe->count, 10);
    EXPECT_NEAR(probe->offset.y, 1.5f, 1e-4f);
    // This makes nine frames, 1.125 s in all, so the tweens have passed their end and hold the
    // exact targets.
    Frames(6, 0.125f);
    EXPECT_EQ(probe->count, 28);
    EXPECT_NEAR(probe->offset.z, 6.0f, 1e-5f);

    test::LogCapture log;
    EXPECT_FALSE(Tweens::Field(probe, "missing", 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(Tweens::Field(probe, "label", 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(Tweens::FieldVector3(probe, "speed", {}, 1.0f).IsActive());
    EXPECT_FALSE(Tweens::Field(nullptr, "speed", 1.0f, 1.0f).IsActive());
    EXPECT_TRUE(log.Contains("missing"));
    // One warning for each refused request: an unknown name, a string field, a float asked for as
    // a vector, and a null target.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    t->SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(t, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Frames(5, kStep);
    // From 350 to 10 degrees is 20 degrees through zero, so halfway is no rotation at all. The
    // long way round would be at 180 here.
    EXPECT_NEAR(Quaternion::Angle(t->LocalRotation(), Quaternion::Identity()), 0.0f, 0.05f);

    auto* wheel = GameObject::Create("Wheel")->GetTransform();
    // A turn by -360 ends where it began, so the short way would not move. This mode keeps the
    // full turn, and halfway it stands at 180.
    Tweens::LocalRotate(wheel, {0, 0, -360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(5, kStep);
    EXPECT_NEAR(wheel->LocalEulerAngles().z, 180.0f, 1e-2f);
    Frames(5, kStep);
    EXPECT_NEAR(Quaternion::Angle(wheel->LocalRotation(), Quaternion::Identity()), 0.0f, 0.05f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndPutsThePoseBack) {
    t->SetLocalPosition({1, 2, 3});
    Tweens::ShakePosition(t, 0.5f, {1, 1, 0});
    // Without this flag the range checks would also pass if the shake did nothing.
    bool moved = false;
    for (int i = 0; i < 4; ++i) {
        Frames(1, kStep);
        const Vector3 p = t->LocalPosition();
        EXPECT_LE(std::fabs(p.x - 1.0f), 1.0f);
        EXPECT_LE(std::fabs(p.y - 2.0f), 1.0f);
        // The strength along z is 0, so this axis has to stay exactly in place.
        EXPECT_EQ(p.z, 3.0f);
        moved = moved || p.x != 1.0f;
    }
    EXPECT_TRUE(moved);
    Frames(2, kStep);
    // By 0.6 s the shake of 0.5 s is over, and the comparison is exact: no small offset may
    // remain.
    EXPECT_EQ(t->LocalPosition(), (Vector3{1, 2, 3}));
}

TEST_F(TweenTest, UpdateIntervalSkipsFramesButKeepsTime) {
    auto* probe = go->AddComponent<TweenProbe>();
    Tweens::ToFloat(probe, "Angle", &TweenProbe::Angle, &TweenProbe::SetAngle, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdateInterval(5);
    Frames(1, kStep);
    EXPECT_EQ(probe->angleWrites, 1);
    Frames(4, kStep);
    // The first frame wrote the value. The next four only gather time, and the sixth applies all
    // of it at once.
    EXPECT_EQ(probe->angleWrites, 1);
    Frames(1, kStep);  // 0.6 s gathered
    EXPECT_EQ(probe->angleWrites, 2);
    EXPECT_NEAR(probe->Angle(), 0.6f, 1e-4f);
}

TEST_F(TweenTest, IntegerAndColourValues) {
    int shown = 0;
    Tweens::ToInt(
        nullptr, "", [&] { return shown; }, [&](int v) { shown = v; }, 100, 1.0f)
        .SetEase(Ease::Linear);
    Color c{0, 0, 0, 1};
    Tweens::ToColor(
        nullptr, "", [&] { return c; }, [&](const Color& v) { c = v; }, {0.5f, 0.8f, 0.5f, 1}, 1.0f)
        .SetEase(Ease::Linear);
    Frames(3, kStep);
    // The running int is read as 100 * 0.3 = 30, and green is 0.8 * 0.3 = 0.24. Alpha starts and
    // ends at 1, so it must not dip on the way.
    EXPECT_EQ(shown, 30);
    EXPECT_NEAR(c.g, 0.24f, 1e-4f);
    EXPECT_EQ(c.a, 1.0f);
}

TEST_F(TweenTest, InfoLevelLogsReplacements) {
    Tweens::SetLogLevel(TweenLogLevel::Info);
    test::LogCapture log;
    Tweens::LocalMoveX(t, 1.0f, 1.0f);
    // Lets the first move get under way, so that the second one has a running tween to replace.
    Frames(1, kStep);
    Tweens::LocalMoveX(t, 2.0f, 1.0f);
    Frames(1, kStep);
    EXPECT_TRUE(log.Contains("replaced"));
    Tweens::SetLogLevel(TweenLogLevel::Warnings);
}

}  // namespace
}  // namespace zv
