// The run camera with a target of the test's own: glide, zoom by the target's lead, shakes
// on scaled time, the vignette and the jump onto the target.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/physics/CameraFollow.h"
#include "tests/support/TestEngine.h"

namespace zorvane::test {
namespace {

using namespace zv;

// The fixture builds its scene only when a test calls Make, so a test can change the screen or
// switch following off first. Time moves only through Frames, and the tests count on 60 frames to
// a second.
class CameraFollowTest : public zv::test::EngineTest {
  protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    // The screen size outlives the test object, so the 1280 x 720 default is put back for whatever
    // test runs next.
    void TearDown() override { Screen::SetSize(1280, 720); }

    // A camera at (0, 0, -10) with orthographic size 8, a vignette of scale (2, 1, 1) below
    // it, and a target at the origin.
    void Make(bool follow = true) {
        // A second call to Make overwrites the four pointers without destroying what they pointed
        // to. A test that builds more than once has to remove the earlier camera itself.
        target = GameObject::Create("spine1")->GetTransform();
        const Json tree = Json::parse(std::string(R"({"name": "Main Camera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 8},
                           {"type": "CameraFollow", "_vignette": "Vignette", "_isFollowTarget": )") +
                                      (follow ? "true" : "false") + R"(}],
            "children": [{"name": "Vignette", "position": [0, 0, 5], "scale": [2, 1, 1],
                          "components": [{"type": "SpriteRenderer"}]}]})");
        GameObject* g = ObjectTree::Build(tree, nullptr, "test");
        follower = g->GetComponent<CameraFollow>();
        camera = g->GetComponent<Camera>();
        vignette = g->GetTransform()->Find("Vignette");
        follower->SetTarget(target);
    }
    Vector3 At() const { return camera->GetTransform()->Position(); }

    Transform* target = nullptr;
    CameraFollow* follower = nullptr;
    Camera* camera = nullptr;
    Transform* vignette = nullptr;
};

// Checks the glide first on its way and then at rest. After ten frames only ranges are asserted,
// because the exact position depends on the easing. After the long wait the values must match
// their goals.
TEST_F(CameraFollowTest, GlidesAfterTheTargetAndZoomsOutWithItsLead) {
    Make();
    Frames(1);
    target->SetPosition({20, 5, 0});
    Frames(10);
    const Vector3 p = At();
    EXPECT_GT(p.x, 0.5f);
    EXPECT_LT(p.x, 20.0f);
    EXPECT_GT(p.y, 0.0f);
    EXPECT_LT(p.y, 5.0f);
    EXPECT_FLOAT_EQ(p.z, -10.0f) << "the camera keeps its depth";
    EXPECT_GT(camera->orthographicSize, 8.0f) << "the lead zooms out";
    // The lead is the distance still left after the glide. At the start it is hypot(20, 5), about
    // 20.6, which would aim at a size of 8 x 3.06, about 24.5. The aim shrinks as the camera
    // closes in, and the size must still be below it.
    const float lead = std::hypot(20 - p.x, 5 - p.y);
    EXPECT_LT(camera->orthographicSize, 8.0f * (1 + lead * 0.1f) + 1e-3f) << "the zoom lags behind the aim";

    Frames(600);  // ten seconds at rest on the target
    EXPECT_NEAR(At().x, 20.0f, 1e-3f);
    EXPECT_NEAR(At().y, 5.0f, 1e-3f);
    EXPECT_NEAR(camera->orthographicSize, 8.0f, 1e-3f) << "at rest the zoom comes back to its own size";
    // The vignette's height scale is the current size over the starting size, so 8 / 8 brings it
    // back to 1.
    EXPECT_NEAR(vignette->LocalScale().y, 1.0f, 1e-3f);
}

TEST_F(CameraFollowTest, WithoutATargetNothingMovesOrScales) {
    Make();
    follower->SetTarget(nullptr);
    Frames(1);
    // The scale is read after a frame without a target and before the size doubles. A rescale
    // would turn its height from 1 into 2 and fail the comparison below.
    const Vector3 scale = vignette->LocalScale();
    camera->orthographicSize = 16;
    Frames(5);
    EXPECT_EQ(At(), Vector3(0, 0, -10));
    EXPECT_EQ(vignette->LocalScale(), scale) << "the vignette is not rescaled without a target";

    target = GameObject::Create("gone")->GetTransform();
    follower->SetTarget(target);
    Object::Destroy(target->GetGameObject());
    // Frames run between Destroy and the question, so the test does not demand that the target
    // reads as null straight away.
    Frames(3);
    EXPECT_EQ(follower->Target(), nullptr) << "a destroyed target counts as none";
}

// With following off the camera ignores both the target and shakes, while the size can be driven
// from outside. The vignette must still keep pace with that size.
TEST_F(CameraFollowTest, NotFollowingTheSizeIsSomeoneElsesAndTheVignetteFollowsIt) {
    Make(false);
    target->SetPosition({30, 0, 0});
    Frames(2);
    EXPECT_EQ(At(), Vector3(0, 0, -10));
    follower->Shake(1, 2);
    Frames(2);
    EXPECT_EQ(At(), Vector3(0, 0, -10)) << "no shake while not following";
    // The props view eases the size by name.
    Tweens::Field(follower, "OrthoSize", 12.0f, 0.5f).SetUpdate(UpdateType::Unscaled);
    // 45 frames are 0.75 s, enough for the 0.5 s tween to finish. The size of 12 against the
    // starting 8 gives the factor 1.5 for both vignette axes.
    Frames(45);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f);
    EXPECT_NEAR(vignette->LocalScale().y, 1.5f, 1e-5f);
    EXPECT_NEAR(vignette->LocalScale().x, 2.0f * 1.5f, 1e-5f);
}

TEST_F(CameraFollowTest, ShakeFadesOutOnScaledTime) {
    Make();
    Frames(2);
    // A fixed seed makes the random offsets the same on each run, so the bounds below cannot fail
    // by chance.
    Random::InitState(11);
    follower->Shake(0.5f, 0.4f);
    EXPECT_FLOAT_EQ(follower->ShakeStrength(), 0.4f);
    float largest = 0;
    float last = follower->ShakeStrength();
    // Twenty frames are a third of a second, so the 0.5 s shake is still running when the loop
    // ends. The strength may stay level between two frames but must not rise.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const Vector3 p = At();
        // Each offset stays in the position and the glide pulls it back slowly: a few strengths.
        EXPECT_LT(std::fabs(p.x), 3.0f);
        EXPECT_LT(std::fabs(p.y), 3.0f);
        largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
        EXPECT_LE(follower->ShakeStrength(), last);
        last = follower->ShakeStrength();
    }
    // Guards against a shake that counts down its strength without ever moving the camera.
    EXPECT_GT(largest, 0.05f);
    // Now 40 frames, about 0.67 s, have passed since the shake began, which is beyond its
    // duration.
    Frames(20);
    EXPECT_EQ(follower->ShakeStrength(), 0.0f) << "over after its duration";
    // A finished shake must also be removed from the list, not just left there at zero strength.
    EXPECT_EQ(follower->RunningSequenceCount(), 0u);
    Frames(600);
    EXPECT_NEAR(At().x, 0.0f, 1e-3f) << "and the camera settles on its target again";
}

TEST_F(CameraFollowTest, APausedWorldHoldsTheShake) {
    Make();
    Frames(2);
    follower->Shake(0.5f, 0.4f);
    Frames(3);
    ASSERT_GT(follower->ShakeStrength(), 0.0f);
    Time::SetTimeScale(0.0f);
    Frames(1);  // the step of the last running frame is still counted
    // Both values are taken after that last counted frame. Read earlier, they would differ from
    // the paused ones by one step.
    const float strength = follower->ShakeStrength();
    const Vector3 held = At();
    Frames(60);
    EXPECT_EQ(At(), held) << "no offset while paused";
    EXPECT_FLOAT_EQ(follower->ShakeStrength(), strength) << "and the shake does not advance";
    Time::SetTimeScale(1.0f);
    // One second covers whatever was left of the 0.5 s shake, so it resumes and ends instead of
    // being dropped by the pause.
    Frames(60);
    EXPECT_EQ(follower->ShakeStrength(), 0.0f);
}

TEST_F(CameraFollowTest, AShakeWithoutDurationDoesNothing) {
    Make();
    Frames(1);
    // Zero and negative durations are refused at once: the strength of 3 never appears, and the
    // later frames show no offset either.
    follower->Shake(0, 3);
    EXPECT_EQ(follower->ShakeStrength(), 0.0f);
    follower->Shake(-1, 3);
    EXPECT_EQ(follower->ShakeStrength(), 0.0f);
    Frames(2);
    EXPECT_EQ(At(), Vector3(0, 0, -10));
}

TEST_F(CameraFollowTest, TheLastShakeToWriteInAFrameWins) {
    Make();
    Frames(1);
    follower->Shake(1.0f, 0.1f);
    follower->Shake(1.0f, 0.8f);
    EXPECT_FLOAT_EQ(follower->ShakeStrength(), 0.8f);
    Frames(1);
    EXPECT_LE(follower->ShakeStrength(), 0.8f);
    // If the first shake had written last, the strength would be at most 0.1. Staying above 0.5
    // shows that the second one, starting from 0.8, set it.
    EXPECT_GT(follower->ShakeStrength(), 0.5f);
}

TEST_F(CameraFollowTest, VignetteIsStretchedByTheScreensAspectAgainstSixteenByNine) {
    struct AspectCase {
        int width, height;
        float x;
    };
    // Only the width is stretched. For 2560 x 1080 the aspect is 4/3 of 16:9, so x becomes 2.667.
    // For 1024 x 768 it is 3/4, so x becomes 1.5.
    const AspectCase cases[] = {{1280, 720, 2.0f},
                                {2560, 1080, 2.0f * (2560.0f / 1080.0f) / (16.0f / 9.0f)},
                                {1024, 768, 2.0f * (4.0f / 3.0f) / (16.0f / 9.0f)}};
    for (const AspectCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        Make();
        ASSERT_FLOAT_EQ(camera->Aspect(), static_cast<float>(c.width) / static_cast<float>(c.height));
        Frames(1);
        EXPECT_NEAR(vignette->LocalScale().x, c.x, 1e-4f) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(vignette->LocalScale().y, 1.0f);
        Object::Destroy(camera->GetGameObject());
        // Gives the engine a frame to let go of the destroyed camera before the next round builds
        // another.
        Frames(1);
    }
}

TEST_F(CameraFollowTest, JumpsOntoTheTargetAndBackToItsOwnSize) {
    Make(false);
    camera->orthographicSize = 14;
    target->SetPosition({7, -3, 4});
    follower->SetPositionToTarget();
    // The target's depth of 4 is ignored and the camera stays at -10. The jump also resets the
    // size from 14 to 8 at once, with no frame run in between.
    EXPECT_EQ(At(), Vector3(7, -3, -10));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
    follower->SetTarget(nullptr);
    follower->SetPositionToTarget();
    // Without a target the jump leaves the position where the last one put it.
    EXPECT_EQ(At(), Vector3(7, -3, -10));
}

TEST_F(CameraFollowTest, APausedWorldHoldsTheCamera) {
    Make();
    Frames(1);
    target->SetPosition({10, 0, 0});
    Time::SetTimeScale(0.0f);
    // The target is 10 units away, so any glide on unscaled time would show within these 30
    // frames.
    Frames(30);
    EXPECT_EQ(At(), Vector3(0, 0, -10));
}

}  // namespace
}  // namespace zorvane::test
