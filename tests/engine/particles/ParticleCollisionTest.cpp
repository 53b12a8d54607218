/*
 * Fires particles straight up at a flat wall and checks what the collision module of a
 * ParticleSystem does to them and whom it tells. The fixture builds the wall and the emitter anew
 * for each test, with a hit recorder on both objects, so a hit can be looked at from either side.
 * The tests change the collision settings first, then emit by hand, then run frames long enough
 * for the flight, and last read the recorders and the particles.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/TestEngine.h"

namespace zv {

// Hears the particle hits of its object.
class ParticleHitRecorder : public Component {
    ZV_COMPONENT(ParticleHitRecorder, Component)
  public:
    std::vector<std::pair<long, GameObject*>> hits;  // frame, other object
    void OnParticleCollision(GameObject* other) override { hits.emplace_back(Time::FrameCount(), other); }
};

ZV_REGISTER(ParticleHitRecorder) {}

namespace {

class ParticleCollisionTest : public test::EngineTest {
  protected:
    // The wall is 1 thick and centred at y = 5, so its underside is at 4.5. At speed 10 a particle
    // from the origin gets there in a little under half a second, well inside its 5 second
    // lifetime.
    ParticleCollisionTest() {
        wall = GameObject::Create("Wall");
        wall->GetTransform()->SetPosition({0, 5, 0});
        wall->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        wallHits = wall->AddComponent<ParticleHitRecorder>();

        GameObject* go = GameObject::Create("Lightning");
        go->GetTransform()->SetEulerAngles({-90, 0, 0});  // the shape's axis points up
        ps = go->AddComponent<ParticleSystem>();
        // Must be off before the first frame, or the system would start by itself and add
        // particles that the tests did not emit.
        ps->playOnAwake = false;
        ps->simulationSpace = ParticleSimulationSpace::World;
        ps->shape.type = ParticleShapeType::Point;
        ps->startSpeed = 10.0f;
        ps->startLifetime = 5.0f;
        ps->startSize = 0.2f;
        ps->collision.enabled = true;
        ps->collision.bounce = 1.0f;
        systemHits = go->AddComponent<ParticleHitRecorder>();
    }
    GameObject* wall;
    ParticleSystem* ps;
    ParticleHitRecorder* wallHits;
    ParticleHitRecorder* systemHits;
};

TEST_F(ParticleCollisionTest, EachStruckObjectIsReportedOncePerUpdateBothWays) {
    ps->Emit(5);  // five particles on one path hit the wall in the same update
    Frames(60);
    ASSERT_EQ(systemHits->hits.size(), 1u);
    EXPECT_EQ(systemHits->hits[0].second, wall);
    ASSERT_EQ(wallHits->hits.size(), 1u);
    EXPECT_EQ(wallHits->hits[0].second, ps->GetGameObject());
    EXPECT_EQ(wallHits->hits[0].first, systemHits->hits[0].first);
    // They bounced back down and stay below the wall.
    for (const auto& p : ps->Particles()) {
        EXPECT_LT(p.velocity.y, 0.0f);
        EXPECT_LT(p.position.y, 4.5f);
    }
}

TEST_F(ParticleCollisionTest, ParticlesHittingInLaterUpdatesAreReportedAgain) {
    ps->Emit(1);
    // Ten frames between the two emissions keep the particles apart, so they strike in different
    // updates and are not merged into one report.
    Frames(10);
    ps->Emit(1);
    Frames(60);
    EXPECT_EQ(systemHits->hits.size(), 2u);
    EXPECT_NE(systemHits->hits[0].first, systemHits->hits[1].first);
}

TEST_F(ParticleCollisionTest, LifetimeLossKillsAndDampenSlows) {
    // A loss of 1 takes the whole lifetime at the first hit, so the three particles are gone long
    // before their 5 seconds are over.
    ps->collision.lifetimeLoss = 1.0f;
    ps->Emit(3);
    Frames(60);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_EQ(systemHits->hits.size(), 1u);

    ps->collision.lifetimeLoss = 0.0f;
    // With bounce 1 the speed is kept and turned round, then dampen takes half: 10 up becomes 5
    // down.
    ps->collision.dampen = 0.5f;
    ps->Emit(1);
    Frames(60);
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_NEAR(ps->Particles()[0].velocity.y, -5.0f, 1e-3);
}

TEST_F(ParticleCollisionTest, LayersOutsideTheMaskAndTriggersAreNotHit) {
    wall->SetLayer(8);
    // The mask has every bit set but that of layer 8, where the wall now is.
    ps->collision.collidesWith = ~(1 << 8);
    ps->Emit(1);
    Frames(60);
    EXPECT_TRUE(systemHits->hits.empty());
    EXPECT_GT(ps->Particles()[0].position.y, 6.0f);  // flew through

    ps->Clear();
    // -1 sets every bit, so layer 8 counts again and the trigger flag alone must keep the wall
    // from being hit.
    ps->collision.collidesWith = -1;
    wall->GetComponent<BoxCollider>()->SetIsTrigger(true);
    ps->Emit(1);
    Frames(60);
    EXPECT_TRUE(systemHits->hits.empty());
}

TEST_F(ParticleCollisionTest, NoMessagesWhenSwitchedOffButStillBounce) {
    ps->collision.sendCollisionMessages = false;
    ps->Emit(1);
    Frames(60);
    EXPECT_TRUE(systemHits->hits.empty());
    EXPECT_TRUE(wallHits->hits.empty());
    EXPECT_LT(ps->Particles()[0].velocity.y, 0.0f);
}

TEST_F(ParticleCollisionTest, GravityComesFromThePhysicsWorld) {
    ps->collision.enabled = false;
    ps->startSpeed = 0.0f;
    ps->gravityModifier = 2.0f;
    // Gravity times modifier times time gives the expected speed: -5 * 2 * 1 s = -10.
    Physics::SetGravity({0, -5, 0});
    ps->Emit(1);
    ps->Simulate(1.0f);
    EXPECT_NEAR(ps->Particles()[0].velocity.y, -10.0f, 1e-4);
    // Gravity belongs to the physics world, not to the particle system, so it is put back here.
    Physics::SetGravity({0, -9.81f, 0});
}

}  // namespace
}  // namespace zv
