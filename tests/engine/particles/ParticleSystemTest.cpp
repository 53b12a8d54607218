/*
 * Drives ParticleSystem through its public calls and checks emission, playback, motion, templates
 * and drawing. A helper makes systems that stay silent and still, so what a test counts comes from
 * the settings it changes itself. Time passes either through whole engine frames of 1/60 s, which
 * also start, stop and draw systems, or through Simulate, which moves one system on by a given
 * time. Many frame counts are chosen just before or just after a lifetime or duration ends.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

using test::EngineTest;

// Supplies systems that emit nothing until a test asks for it.
class ParticlesTest : public EngineTest {
  protected:
    // Start on awake, rate and speed are all off, and a particle lives 1 second, which is 60
    // frames. The optional parent is for tests of effects made of several systems.
    ParticleSystem* System(const char* name = "Effect", Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startLifetime = 1.0f;
        ps->startSpeed = 0.0f;
        ps->emission.rateOverTime = 0.0f;
        return ps;
    }
};

TEST_F(ParticlesTest, EmitMakesThatManyUpToTheMaximum) {
    ParticleSystem* ps = System();
    ps->Emit(7);
    EXPECT_EQ(ps->ParticleCount(), 7);
    EXPECT_FALSE(ps->IsPlaying());  // emitting does not start the system
    ps->maxParticles = 10;
    // Room is left for three more, so 7 + 7 ends at 10 and the surplus is dropped.
    ps->Emit(7);
    EXPECT_EQ(ps->ParticleCount(), 10);
    // Zero and negative counts change nothing; they neither add nor remove particles.
    ps->Emit(0);
    ps->Emit(-3);
    EXPECT_EQ(ps->ParticleCount(), 10);
}

TEST_F(ParticlesTest, ParticlesDieAtTheEndOfTheirLifetimeOnScaledTime) {
    ParticleSystem* ps = System();
    ps->startLifetime = 0.5f;
    ps->Emit(3);
    // A lifetime of 0.5 s is 30 frames. Looking after 29 and again after 31 leaves a frame on both
    // sides for rounding.
    Frames(29);
    EXPECT_EQ(ps->ParticleCount(), 3);
    Frames(2);
    EXPECT_EQ(ps->ParticleCount(), 0);
    // At half speed they live twice as many frames; frozen, forever.
    Time::SetTimeScale(0.5f);
    ps->Emit(1);
    // At scale 0.5 a frame ages a particle by 1/120 s, so 58 frames make 0.483 s and 60 make the
    // full 0.5 s.
    Frames(58);
    EXPECT_EQ(ps->ParticleCount(), 1);
    Frames(2);
    EXPECT_EQ(ps->ParticleCount(), 0);
    Time::SetTimeScale(0.0f);
    ps->Emit(1);
    Frames(500);
    EXPECT_EQ(ps->ParticleCount(), 1);
    // Changing the clock works on particles that are already alive: 31 unscaled frames are enough
    // to use up the 0.5 s lifetime.
    ps->useUnscaledTime = true;  // effects of the interface go on in a frozen game
    Frames(31);
    EXPECT_EQ(ps->ParticleCount(), 0);
    // The time scale is global to the engine, so the test sets it back to normal.
    Time::SetTimeScale(1.0f);
}

TEST_F(ParticlesTest, LifetimesAreDrawnWithinTheRange) {
    ParticleSystem* ps = System();
    ps->randomSeed = 7;
    ps->startLifetime = MinMax(0.2f, 0.6f);
    // No frame runs between Play and Stop and the rate is 0, so the particles looked at below all
    // come from Emit.
    ps->Play();
    ps->Stop();
    ps->Emit(200);
    // Both start outside the range on the wrong side, so the first particle replaces them.
    float lo = 1, hi = 0;
    for (const auto& p : ps->Particles()) lo = std::min(lo, p.lifetime), hi = std::max(hi, p.lifetime);
    EXPECT_GE(lo, 0.2f);
    EXPECT_LE(hi, 0.6f);
    // The draws must also reach both ends. The lowest 0.05 is an eighth of the 0.4 wide range, so
    // 200 even draws practically never miss it, while a fixed or averaged value would fail.
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.55f);
}

TEST_F(ParticlesTest, RateOverTimeAndBurstsWhilePlaying) {
    ParticleSystem* ps = System();
    // Far longer than the test runs, so no particle dies and the count equals the number born.
    ps->startLifetime = 100.0f;
    ps->emission.rateOverTime = 30.0f;
    ps->emission.bursts = {{0.0f, 5.0f}, {0.5f, 10.0f}};
    ps->duration = 1.0f;
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    Frames(15);  // 0.25 s: the burst at 0 and a quarter second of rate
    // 15 frames at 30 a second give 7.5 on top of the first burst of 5. The tolerance of 1 covers
    // the fraction that has not yet become a particle.
    EXPECT_NEAR(ps->ParticleCount(), 5 + 7.5, 1);
    Frames(44);  // 0.983 s: both bursts and 29.5 of rate
    EXPECT_NEAR(ps->ParticleCount(), 15 + 29.5, 1);
    Frames(60);  // a looping system starts its bursts again
    // 119 frames are 1.983 s, past the 1 s duration and past 0.5 s of the second round. That makes
    // 59.5 from the rate and 15 from the bursts of each round.
    EXPECT_NEAR(ps->ParticleCount(), 2 * 15 + 59.5, 1);
}

// A system that does not loop has two ends: it stops emitting after its duration, and it stops
// playing once its last particle is dead.
TEST_F(ParticlesTest, OneShotSystemPlaysForItsDurationThenFinishes) {
    ParticleSystem* ps = System();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->startLifetime = 0.5f;
    ps->emission.rateOverTime = 20.0f;
    ps->Play();
    Frames(1);
    // 31 frames in all, just past the 0.5 s duration: 20 a second for half a second make 10. None
    // has died, since the earliest were born after the start and live 0.5 s themselves.
    Frames(30);
    EXPECT_NEAR(ps->ParticleCount(), 10, 1);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());  // its particles still live
    // Now at 62 frames, or 1.033 s. A particle born at the very end of the duration is dead by 1.0
    // s.
    Frames(31);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();  // and can be played again
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticlesTest, StopLetsParticlesFinishAndClearRemovesThem) {
    ParticleSystem* ps = System();
    ps->emission.rateOverTime = 60.0f;
    ps->Play();
    // About 31 particles, none of them near the end of its 1 second life.
    Frames(31);
    const int before = ps->ParticleCount();
    EXPECT_GT(before, 20);
    ps->Stop();
    // After Stop the system no longer counts as playing although particles are left, unlike a
    // one-shot system that runs out by itself. IsAlive is the call that tells whether something is
    // still to be seen.
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // The oldest are at most 41 frames old here, short of the 60 they live, so some must be left.
    Frames(10);
    EXPECT_LE(ps->ParticleCount(), before);  // none new
    EXPECT_GT(ps->ParticleCount(), 0);
    // With the second argument set, the particles go at once, without waiting for a frame.
    ps->Stop(true, true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticlesTest, PauseHoldsEverything) {
    ParticleSystem* ps = System();
    ps->emission.rateOverTime = 60.0f;
    ps->Play();
    Frames(11);
    ps->Pause();
    const int n = ps->ParticleCount();
    const float age = ps->Particles().front().age;
    // Both count and age must hold: without the pause, 30 frames would add about 30 particles and
    // half a second of age.
    Frames(30);
    EXPECT_EQ(ps->ParticleCount(), n);
    EXPECT_FLOAT_EQ(ps->Particles().front().age, age);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();  // resumes
    EXPECT_TRUE(ps->IsPlaying());
    // 16 frames have run unpaused, fewer than a lifetime, so nothing dies and the count can only
    // grow.
    Frames(5);
    EXPECT_GT(ps->ParticleCount(), n);
}

TEST_F(ParticlesTest, ChildrenPlayAndStopWithTheParentButDoNotShareEmit) {
    // Three levels deep, so the checks on the smoke show that calls reach grandchildren and not
    // just direct children.
    ParticleSystem* parent = System("Blast");
    ParticleSystem* sparks = System("Sparks", parent->GetTransform());
    ParticleSystem* smoke = System("Smoke", sparks->GetTransform());
    parent->Play();
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_TRUE(smoke->IsPlaying());
    parent->Stop();
    EXPECT_FALSE(smoke->IsPlaying());
    // Passing false leaves the children out, and playing a child does not start its parent either.
    sparks->Play(false);
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_FALSE(smoke->IsPlaying());
    EXPECT_FALSE(parent->IsPlaying());
    parent->Emit(4);
    EXPECT_EQ(parent->ParticleCount(), 4);
    EXPECT_EQ(sparks->ParticleCount(), 0);
    smoke->Emit(2);
    EXPECT_TRUE(parent->IsAlive());
    // Clear goes down the tree like Play and Stop, and takes the smoke's particles too.
    parent->Clear();
    EXPECT_EQ(smoke->ParticleCount(), 0);
}

TEST_F(ParticlesTest, PlayOnAwakeStartsAtTheFirstFrameUnlessSwitchedOffFirst) {
    // Built without the System helper, because that turns playOnAwake off. Adding the component
    // does not start it yet, which leaves time to change the setting before the first frame.
    auto* a = GameObject::Create("A")->AddComponent<ParticleSystem>();
    auto* b = GameObject::Create("B")->AddComponent<ParticleSystem>();
    EXPECT_FALSE(a->IsPlaying());
    b->playOnAwake = false;  // what the effects registry does when it takes a system
    Frames(1);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
}

TEST_F(ParticlesTest, GravityDragAndSpeedMoveParticles) {
    ParticleSystem* ps = System();
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->shape.type = ParticleShapeType::Point;
    ps->gravityModifier = 1.0f;
    ps->Emit(1);
    // One single step of 0.5 s, with the velocity changed before the position: -9.81 * 0.5 = -4.9,
    // then -4.9 * 0.5 = -2.45. The exact curve would give only -1.23, so the bound of -2 depends
    // on this order.
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->Particles()[0].velocity.y, -9.81f * 0.5f, 1e-3);
    EXPECT_LT(ps->Particles()[0].position.y, -2.0f);
    // A point shape shoots along the object's +z; turned by -90 about x that is up.
    ParticleSystem* up = System("Up");
    up->shape.type = ParticleShapeType::Point;
    up->simulationSpace = ParticleSimulationSpace::World;
    up->startSpeed = 4.0f;
    up->GetTransform()->SetEulerAngles({-90, 0, 0});
    up->Emit(1);
    EXPECT_NEAR(up->Particles()[0].velocity.y, 4.0f, 1e-4);
    up->drag = 1.0f;
    // Drag takes a linear share of the speed in one step: 4 * (1 - 1 * 0.5) = 2.
    up->Simulate(0.5f);
    EXPECT_NEAR(up->Particles()[0].velocity.y, 2.0f, 1e-4);
}

// The systems stand unturned at the origin, so the length of a position is its distance from the
// centre of the shape, and z is the shape's axis.
TEST_F(ParticlesTest, ShapesBirthParticlesWhereTheySay) {
    struct Case {
        ParticleShapeType type;
        float angle, radius;
        bool fromEdge;
    };
    const Case cases[] = {{ParticleShapeType::Circle, 0, 2, false},
                          {ParticleShapeType::Circle, 0, 2, true},
                          {ParticleShapeType::Sphere, 0, 1.5f, false},
                          {ParticleShapeType::Cone, 30, 0.5f, false}};
    for (const Case& c : cases) {
        ParticleSystem* ps = System();
        ps->randomSeed = 3;
        // The fields are type, angle, radius, arc and fromEdge in that order; an arc of 360 is the
        // full circle.
        ps->shape = {c.type, c.angle, c.radius, 360, c.fromEdge};
        ps->startSpeed = 1.0f;
        ps->Play();
        ps->Stop();
        ps->Emit(300);
        for (const auto& p : ps->Particles()) {
            const float r = p.position.Magnitude();
            EXPECT_LE(r, c.radius + 1e-4f);
            if (c.fromEdge) {
                EXPECT_NEAR(r, c.radius, 1e-3);
            }
            // Directions have length 1 in each shape tried, so the start speed of 1 is the length
            // of the velocity.
            EXPECT_NEAR(p.velocity.Magnitude(), 1.0f, 1e-3);
            switch (c.type) {
                case ParticleShapeType::Circle:
                    EXPECT_FLOAT_EQ(p.position.z, 0.0f);
                    EXPECT_NEAR(p.velocity.z, 0.0f, 1e-5);
                    break;
                case ParticleShapeType::Cone:
                    // A direction of length 1 that leans at most 30 degrees from the axis has a z
                    // of at least cos 30, about 0.866.
                    EXPECT_GE(p.velocity.z, std::cos(30 * Mathf::Deg2Rad) - 1e-3f);  // within the cone
                    break;
                default:
                    break;
            }
        }
    }
}

TEST_F(ParticlesTest, LocalParticlesFollowTheObjectAndWorldParticlesStay) {
    ParticleSystem* local = System("Local");
    ParticleSystem* world = System("World");
    world->simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        ps->shape.type = ParticleShapeType::Point;
        // Emitted before the move, so both particles are born at the origin and the difference
        // shows afterwards.
        ps->Emit(1);
        ps->GetTransform()->SetPosition({5, 0, 0});
    }
    // A local particle keeps its place relative to the object, and WorldPosition adds where the
    // object is now: 0 + 5. In world space the stored place already is the answer and stays 0.
    EXPECT_NEAR(local->WorldPosition(local->Particles()[0]).x, 5.0f, 1e-4);
    EXPECT_NEAR(world->WorldPosition(world->Particles()[0]).x, 0.0f, 1e-4);
    // The effects registry moves an effect and emits again: the new burst starts at the new place.
    world->Emit(1);
    EXPECT_NEAR(world->Particles()[1].position.x, 5.0f, 1e-4);
}

TEST_F(ParticlesTest, DeactivatingClearsAndReactivatingPlaysOnAwakeAgain) {
    ParticleSystem* ps = System();
    ps->playOnAwake = true;
    ps->Emit(5);
    // Deactivating removes the particles at once. The restart after activating is looked for only
    // once a frame has run.
    ps->GetGameObject()->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticlesTest, TemplatesDescribeEverySettingsGroup) {
    // A setting that can vary takes one number or a pair for a range, nested groups become the
    // nested structs, and curves and gradients are lists of time and value.
    const Json tree = Json::parse(R"({"name": "Dust", "components": [{"type": "ParticleSystem",
        "duration": 0.4, "looping": false, "playOnAwake": false, "startLifetime": [0.3, 0.8], "startSpeed": 2,
        "startSize": [0.1, 0.3], "startColor": "#ccbb99", "gravityModifier": 0.5, "simulationSpace": 1,
        "maxParticles": 50, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": [10, 20]}]},
        "shape": {"type": "circle", "radius": 0.25, "arc": 180},
        "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]], "sizeOverLifetime": [[0, 1], [1, 0.2]],
        "collision": {"enabled": true, "bounce": 0.2, "collidesWith": 1}, "renderMode": 1}]})");
    GameObject* go = ObjectTree::Build(tree, nullptr, "test");
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_FALSE(ps->looping);
    EXPECT_EQ(ps->startLifetime, MinMax(0.3f, 0.8f));
    EXPECT_FLOAT_EQ(ps->startSpeed.Value(), 2.0f);
    EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(ps->shape.type, ParticleShapeType::Circle);
    EXPECT_FLOAT_EQ(ps->shape.arc, 180.0f);
    EXPECT_FLOAT_EQ(ps->shape.angle, 25.0f);  // left out: default
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].count, MinMax(10, 20));
    // Half-way between the keys: alpha from 1 to 0 gives 0.5, and size from 1 to 0.2 gives 0.6.
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.Evaluate(0.5f).a, 0.5f);
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.Evaluate(0.5f), 0.6f);
    EXPECT_TRUE(ps->collision.enabled);
    EXPECT_FLOAT_EQ(ps->collision.bounce, 0.2f);
    EXPECT_EQ(ps->renderMode, ParticleRenderMode::Stretch);
    // A copy has the same settings.
    GameObject* copy = Object::Instantiate(go);
    auto* cps = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(cps->emission.bursts[0].count, MinMax(10, 20));
    EXPECT_EQ(cps->shape.type, ParticleShapeType::Circle);
    EXPECT_FLOAT_EQ(cps->sizeOverLifetime.Evaluate(1.0f), 0.2f);
    // The burst fires at its time, clamped to the maximum.
    cps->maxParticles = 12;
    cps->Play();
    Frames(2);
    EXPECT_GE(cps->ParticleCount(), 10);
    EXPECT_LE(cps->ParticleCount(), 12);
}

TEST_F(ParticlesTest, ParticlesAreDrawnWithTheirColourOverLifetime) {
    auto target = std::make_shared<RenderTexture>(100, 100);
    // Drawing into a texture lets the test read single pixels back.
    RenderSystem::Current().SetDisplay(target);
    GameObject* cam = GameObject::Create("Camera");
    // The camera looks along +z at the particle in the origin, which lands in the middle of the
    // picture, while the corner shows the background.
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    ParticleSystem* ps = System();
    ps->shape.type = ParticleShapeType::Point;
    ps->startSize = 4.0f;
    ps->startColor = Color::Red();
    ps->colorOverLifetime.keys = {{0, Color::White()}, {1, Color{0, 0, 1, 1}}};
    ps->sortingOrder = 1;
    ps->Emit(1);
    Frames(1);
    const Color32 born = target->GetPixel(50, 50);
    // One frame of age already takes 1/60 of the way to blue: 255 * 59/60 is about 251, within the
    // tolerance of 5.
    EXPECT_NEAR(born.r, 255, 5);
    EXPECT_EQ(born.g, 0);
    EXPECT_EQ(born.b, 0);
    EXPECT_EQ(target->GetPixel(5, 5), (Color32{0, 0, 0, 255}));
    Frames(29);  // half its life: red times half-way to blue
    const Color32 half = target->GetPixel(50, 50);
    // The gradient gives (0.5, 0, 0.5) here and is multiplied by the red start colour, so red is
    // halved and blue stays 0.
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    EXPECT_EQ(half.b, 0);
    // 60 frames in all use up the 1 second life, so the middle shows the background again.
    Frames(30);
    EXPECT_EQ(target->GetPixel(50, 50), (Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace zv
