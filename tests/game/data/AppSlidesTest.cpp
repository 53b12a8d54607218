/*
 * Runs the slide tweens frame by frame and reads the button's position and active flag as they go.
 * A slide in hides the button, starts it away from its resting place at (10, 20) and brings it
 * back there; a slide out moves it off, hides it and leaves it at the resting place again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/data/App.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

class AppSlidesTest : public zv::test::EngineTest {
  protected:
    AppSlidesTest() {
        button = zv::GameObject::Create("Button");
        button->GetTransform()->SetPosition({10, 20, 0});
    }
    // The fade time source is static, so one test's value would reach the next.
    ~AppSlidesTest() override { App::SetFadeTimeSource(nullptr); }
    zv::Vector3 Pos() const { return button->GetTransform()->Position(); }
    zv::GameObject* button;
};

TEST_F(AppSlidesTest, SlideInStartsAtOnceFromItsOffset) {
    App::TweenFromLeft(button->GetTransform(), false);
    EXPECT_FALSE(button->ActiveSelf()) << "hidden at once";
    Frames(1);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_LT(Pos().x, 10.0f - 150.0f) << "starts 350 to the left";
    Frames(60);
    EXPECT_NEAR(Pos().x, 10.0f, 1e-3f);
    EXPECT_NEAR(Pos().y, 20.0f, 1e-3f);
}

TEST_F(AppSlidesTest, SlideInWithDelayWaitsTheFadeTimeHidden) {
    App::SetFadeTimeSource([] { return 0.5f; });
    App::TweenFromTop(button->GetTransform(), true);
    Frames(24);  // 0.4 s
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_NEAR(Pos().y, 20.0f, 1e-3f);
    // 31 frames in all, about 0.52 s, just past the 0.5 s wait.
    Frames(7);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_GT(Pos().y, 20.0f + 100.0f);
    Frames(60);
    EXPECT_NEAR(Pos().y, 20.0f, 1e-3f);
}

TEST_F(AppSlidesTest, SlideInRunsWhateverTheTimeScale) {
    zv::Time::SetTimeScale(0.0f);
    App::TweenFromBottom(button->GetTransform(), false);
    // The whole slide passes with scaled time standing still, so it has to count unscaled time.
    Frames(60);
    zv::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_NEAR(Pos().y, 20.0f, 1e-3f);
}

TEST_F(AppSlidesTest, SlideOutHidesAndPutsBack) {
    App::TweenToBottom(button->GetTransform());
    Frames(12);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_LT(Pos().y, 20.0f);
    Frames(60);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_NEAR(Pos().y, 20.0f, 1e-3f);
    EXPECT_NEAR(Pos().x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace zorvane
