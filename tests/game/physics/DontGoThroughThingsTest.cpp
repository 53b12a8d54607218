// The guard against passing through thin things between two steps.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/physics/DontGoThroughThings.h"
#include "tests/game/physics/DollScene.h"

namespace zorvane::test {
namespace {

using zv::Vector3;

class DontGoThroughThingsTest : public DollScene {
  protected:
    // A thin static wall at x = 5 and a small ball flying at it.
    zv::Rigidbody* Ball(bool guarded, float speed) {
        zv::GameObject* wall = zv::GameObject::Create("Wall");
        wall->GetTransform()->SetPosition({5, 0, 0});
        wall->AddComponent<zv::BoxCollider>()->SetSize({0.05f, 10, 4});
        zv::GameObject* go = zv::GameObject::Create("Ball");
        go->AddComponent<zv::SphereCollider>()->SetRadius(0.2f);
        auto* body = go->AddComponent<zv::Rigidbody>();
        body->useGravity = false;
        if (guarded) go->AddComponent<DontGoThroughThings>();
        body->SetVelocity({speed, 0, 0});
        return body;
    }
};

TEST_F(DontGoThroughThingsTest, AFastBodyIsPutBackShortOfWhatItWentThrough) {
    zv::Rigidbody* ball = Ball(true, 400);  // 8 units a step
    auto* guard = ball->GetComponent<DontGoThroughThings>();
    EXPECT_FLOAT_EQ(guard->minimumExtent, 0.2f);
    EXPECT_FLOAT_EQ(guard->partialExtent, 0.18f);
    EXPECT_FLOAT_EQ(guard->sqrMinimumExtent, 0.04f);
    Steps(3);
    EXPECT_LT(ball->Position().x, 5) << "it stays on its side of the wall";
}

TEST_F(DontGoThroughThingsTest, SlowAndKinematicBodiesAreLeftAlone) {
    zv::Rigidbody* ball = Ball(true, 5);  // 0.1 a step, less than its extent
    Steps(10);
    EXPECT_NEAR(ball->Position().x, 1.0f, 0.02f);
    auto* guard = ball->GetComponent<DontGoThroughThings>();
    EXPECT_NEAR(guard->previousPosition.x, ball->Position().x - 0.1f, 1e-3f) << "where the last step began";
    ball->isKinematic = true;
    ball->GetTransform()->SetPosition({20, 0, 0});
    Steps(2);
    EXPECT_EQ(ball->Position().x, 20);
    EXPECT_EQ(guard->previousPosition.x, 20) << "the guard follows a body the game moves";
}

TEST_F(DontGoThroughThingsTest, ABodyMovedPastAWallWhileKinematicIsNotPulledBackWhenItIsFreed) {
    // Made on one side of the wall, placed on the other while kinematic, then let go.
    zv::Rigidbody* ball = Ball(true, 0);
    ball->isKinematic = true;
    Steps(1);
    ball->GetTransform()->SetPosition({12, 0, 0});
    Steps(1);
    ball->isKinematic = false;
    Steps(3);
    EXPECT_NEAR(ball->Position().x, 12, 0.01f) << "it stays where it was put";
}

}  // namespace
}  // namespace zorvane::test
