// Saws, wind, springs, boosts, pendulums, pistons, rotors, the attractor, glass, ground dust
// and the zoom-following collider.
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Camera.h"
#include "game/data/GameData.h"
#include "game/physics/AngularVelocity.h"
#include "game/physics/AttractObjects.h"
#include "game/physics/DynamicCollider.h"
#include "game/physics/GlassPart.h"
#include "game/physics/Ground.h"
#include "game/physics/ParticleElement.h"
#include "game/physics/ParticlesManager.h"
#include "game/physics/Pendulum.h"
#include "game/physics/Piston.h"
#include "game/physics/Saw.h"
#include "game/physics/SpeedBoost.h"
#include "game/physics/Spring.h"
#include "game/physics/TimeScaleDependedAudio.h"
#include "game/physics/VehiclePart.h"
#include "game/physics/Wind.h"
#include "tests/game/physics/TrapScene.h"
#include "tests/game/run/LevelFixture.h"
#include "tests/support/TestEngine.h"

namespace zorvane::test {
namespace {

using zv::Json;
using zv::Vector3;

// Most tests here call the collision and trigger handlers directly with made-up contacts, so the
// numbers do not depend on how bodies happen to meet. Steps then lets the physics apply the
// resulting forces. One step is 0.02 s.
class ContactTrapsTest : public TrapScene {
  protected:
    ContactTrapsTest() { LoadEffects(); }
    // The flag is static and shared by every trap. Clearing it in the destructor also covers a
    // test that stopped early at a failed ASSERT, which would otherwise leave later tests with
    // tripled forces.
    ~ContactTrapsTest() override { GameData::isCrazyTrap = false; }

    Saw* MakeSaw(const Json& settings = Json::object()) {
        Json saw = {{"type", "Saw"}, {"_audio", "Sound"}, {"_idleSound", "Sounds/SawIdle"},
                    {"_activeSound", "Sounds/SawActive"}, {"_rotate", "blade"}};
        // The test's settings are merged last, so a key given there replaces the default of the
        // same name.
        saw.update(settings);
        return BuildWith<Saw>({{"name", "saw"},
                               {"position", {0, 30, 0}},
                               {"components", {{{"type", "SphereCollider"}, {"radius", 1}}, saw}},
                               {"children",
                                {{{"name", "blade"}},
                                 {{"name", "Sound"},
                                  {"components", {{{"type", "AudioSource"}}, {{"type", "TimeScaleDependedAudio"}}}}}}}});
    }
    // Needs the child called Sound that MakeSaw builds; the lookups are not checked for null.
    static zv::AudioSource* SawSound(Saw* saw) {
        return saw->GetTransform()->Find("Sound")->GetComponent<zv::AudioSource>();
    }
};

TEST_F(ContactTrapsTest, ASawCutsEveryStepOfAContactAndCountsTheContactOnce) {
    UseGoal(GoalType::Saws);
    Doll* doll = StillDoll();
    doll->MinDamage = 20;
    Saw* saw = MakeSaw();
    // The crate starts 20 units above the saw, so only the handler calls below bring the two
    // together.
    zv::GameObject* crate = FreeBody("crate", {0, 50, 0});
    Steps(1);
    zv::GameObject* part = doll->GetPart("legLL")->GetGameObject();
    // The saw is centred at (0, 30, 0) with radius 1, so the point (0, 29, 0) is its lowest one
    // and the normal points up into it.
    const zv::Collision touch = Contact(part, {10, 0, 0}, {{0, 29, 0}}, {0, 1, 0});
    saw->OnCollisionEnter(touch);
    for (int i = 0; i < 3; ++i) saw->OnCollisionStay(touch);
    saw->OnCollisionExit(touch);
    // 10 x 1 + the doll's minimum of 20.
    EXPECT_EQ(HitsOn("legLL"), (std::vector<int>{30, 30, 30, 30}));
    EXPECT_EQ(GoalValue(), 1.0f);
    // Along the blade: a normal (0, 1) turns into (1, 0), the clockwise blade drags it back.
    EXPECT_EQ(saw->TempForce(), (Vector3{-100, 0, 0}));

    saw->OnCollisionEnter(Contact(crate, {10, 0, 0}, {{0, 31, 0}}));
    EXPECT_EQ(GoalValue(), 1.0f) << "a crate counts nothing";
    Steps(1);
    // A force of 100 for 0.02 s on a mass of 1 changes the speed by 2, and the sign follows the
    // drag of the blade.
    EXPECT_NEAR(crate->GetComponent<zv::Rigidbody>()->Velocity().x, -2.0f, 1e-4f) << "100 over one step";

    // The same part touches again after its exit, so this is a second contact and not a continued
    // one.
    saw->OnCollisionEnter(Contact(part, {10, 0, 0}, {{0, 29, 0}}));
    EXPECT_EQ(GoalValue(), 2.0f) << "every new contact counts";
    // No cut while the world stands still.
    hits.clear();
    // The doll is what sets the time scale here. It goes back to 1 before the check, so a failure
    // cannot leave the world stopped.
    doll->SetTimeScale(0);
    saw->OnCollisionStay(touch);
    doll->SetTimeScale(1);
    EXPECT_TRUE(hits.empty());
}

TEST_F(ContactTrapsTest, ASawTurnsItsBladeAndHoldsItsCuttingSoundAMoment) {
    Saw* saw = MakeSaw({{"_rotateSpeed", -1200}});
    Steps(1);
    zv::Transform* blade = saw->GetTransform()->Find("blade");
    const float before = blade->LocalEulerAngles().z;
    Steps(5);
    // -1200 degrees a second for 0.1 s is -120. DeltaAngle gives the shortest turn, which handles
    // the wrap at 360 but only tells turns under 180 degrees apart, so the number of steps must
    // stay small.
    EXPECT_NEAR(zv::Mathf::DeltaAngle(before, blade->LocalEulerAngles().z), -120.0f, 0.5f);
    Steps(30);  // its idle sound has started
    zv::AudioSource* source = SawSound(saw);
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_TRUE(source->loop);
    const auto idle = source->Clip();
    saw->OnCollisionEnter(Contact(FreeBody("crate", {0, 40, 0}), {1, 0, 0}, {{0, 31, 0}}));
    const auto active = source->Clip();
    EXPECT_NE(active, idle);
    // PlayIdle is called right after the enter, while the minimum time is still running. The
    // request has to be remembered and carried out later.
    saw->PlayIdle();  // the contact ends at once
    EXPECT_EQ(source->Clip(), active) << "the cutting sound lasts 0.1 s at least";
    // Three steps are 0.06 s, still inside the 0.1 s. Four more make 0.14 s, by which time the
    // idle clip must be back.
    Steps(3);
    EXPECT_EQ(source->Clip(), active);
    Steps(4);
    EXPECT_EQ(source->Clip(), idle);
}

TEST_F(ContactTrapsTest, CrazySawsRunThreeTimesFasterUnlessTheirSpeedWasSetAfterTheyStarted) {
    Saw* plain = MakeSaw();
    Saw* set = MakeSaw();
    // Both saws must have started before the speed of one is set. The rule under test depends on
    // that order.
    Steps(1);
    set->SetRotateSpeed(-600);
    GameData::isCrazyTrap = true;
    Steps(1);
    // The normal values -1200 and 100 times three.
    EXPECT_EQ(plain->RotateSpeed(), -3600.0f);
    EXPECT_EQ(plain->Force(), 300.0f);
    EXPECT_EQ(set->RotateSpeed(), -600.0f);
    EXPECT_EQ(set->Force(), 100.0f);
    // The contact force is worked out from the current Force, so a touch during the crazy phase
    // drags with 300.
    plain->OnCollisionEnter(Contact(FreeBody("crate", {0, 40, 0}), {1, 0, 0}, {{0, 31, 0}}));
    EXPECT_EQ(plain->TempForce(), (Vector3{-300, 0, 0}));
    GameData::isCrazyTrap = false;
    Steps(1);
    EXPECT_EQ(plain->RotateSpeed(), -1200.0f);
    EXPECT_EQ(plain->Force(), 100.0f);
    EXPECT_EQ(set->RotateSpeed(), -600.0f) << "only both changed are put back";
}

// Tests the formula alone, without a scene, so the random draws can be fixed.
TEST_F(ContactTrapsTest, TheWindPushFallsOffTowardTheZonesEdge) {
    struct Case {
        Vector3 p;
        // In order: the strength of the wind, the share of it used as spread, the distance from
        // the centre, the zone's height, and the two random draws for x and y.
        float length, random, d, h, r1, r2;
        Vector3 push;
    };
    const Case cases[] = {
        {{0, 10, 0}, 10, 0.1f, 0, 4, 0, 0, {0, 10, 0}},           // at the centre: all of it
        {{0, 10, 0}, 10, 0.1f, 4, 4, 0, 0, {0, 5, 0}},            // a zone's height away: half
        {{0, 10, 0}, 10, 0.1f, 8, 4, 0, 0, {0, 5, 0}},            // and never less
        {{0, 10, 0}, 10, 0.1f, 2, 4, 1, -1, {0.75f, 6.75f, 0}},   // the spread is a tenth of the force
        {{0, 10, 0}, 10, 0.1f, 0, 0, 0, 0, {0, 10, 0}},           // a flat zone, at its centre
        {{0, 10, 0}, 10, 0.1f, 1, 0, 0, 0, {0, 5, 0}},            // and anywhere else: no 0 / 0
    };
    // The factor is 1 - d / (2h), not below one half. With d = 2 and h = 4 it is 0.75. The spread
    // is 10 x 0.1 = 1, so the draws 1 and -1 give (1, 9), which becomes (0.75, 6.75).
    for (const Case& c : cases) {
        const Vector3 push = Wind::Push(c.p, c.length, c.random, c.d, c.h, c.r1, c.r2);
        EXPECT_NEAR(push.x, c.push.x, 1e-5f);
        EXPECT_NEAR(push.y, c.push.y, 1e-5f);
        EXPECT_NEAR(push.z, c.push.z, 1e-5f);
        EXPECT_TRUE(std::isfinite(push.x) && std::isfinite(push.y));
    }
}

TEST_F(ContactTrapsTest, WindHurtsAPartOnceAsItEntersAndPushesWhatStays) {
    Doll* doll = StillDoll();
    Wind* wind = BuildWith<Wind>({{"name", "wind"},
                                  {"position", {50, 30, 0}},
                                  {"components", {{{"type", "BoxCollider"}, {"size", {4, 4, 1}}, {"isTrigger", true}},
                                                  {{"type", "Wind"}}}}});
    zv::GameObject* crate = FreeBody("crate", {50, 30, 0});
    Steps(1);
    zv::Collider* part = doll->GetPart("armLU")->GetGameObject()->GetComponent<zv::Collider>();
    wind->OnTriggerEnter(part);
    // A stay directly after the enter must not hurt again, so the list holds a single hit of 50.
    wind->OnTriggerStay(part);
    EXPECT_EQ(HitsOn("armLU"), std::vector<int>{50});
    wind->OnTriggerStay(crate->GetComponent<zv::Collider>());
    Steps(1);
    // Up, with a spread of a tenth, wherever the zone stands (here at x = 50): 10 over one
    // step on a mass of 1.
    const Vector3 v = crate->GetComponent<zv::Rigidbody>()->Velocity();
    // The spread is at most a tenth of 10, and a force of 1 for 0.02 s on a mass of 1 gives 0.02.
    // The small extra allows for rounding.
    EXPECT_LE(std::fabs(v.x), 0.02f + 1e-5f);
    EXPECT_NEAR(v.y, 0.2f, 0.02f + 1e-5f);

    GameData::isCrazyTrap = true;
    Steps(1);
    // Three times the normal push of 10, taken back once the flag is cleared.
    EXPECT_EQ(wind->WindForce(), (zv::Vector2{0, 30}));
    GameData::isCrazyTrap = false;
    Steps(1);
    EXPECT_EQ(wind->WindForce(), (zv::Vector2{0, 10}));
}

// Follows one landing through its phases: soft for the set time, stiff for a while, then ready for
// the next landing. The joint is built with 999, a value neither phase uses, so reading 10 proves
// that the landing wrote it.
TEST_F(ContactTrapsTest, ASpringGoesSoftThenStiffAndIgnoresLandingsMeanwhile) {
    Spring* spring = BuildWith<Spring>({{"name", "board"},
                                        {"position", {0, 30, 0}},
                                        {"components",
                                         {{{"type", "Rigidbody"}, {"useGravity", false}},
                                          {{"type", "BoxCollider"}},
                                          {{"type", "SpringJoint"}, {"spring", 999}},
                                          {{"type", "Spring"}, {"MinSpring", 10}, {"MaxSpring", 500},
                                           {"TimeLast", 0.2}}}}});
    Steps(1);
    zv::SpringJoint* joint = spring->SpringJoint();
    ASSERT_NE(joint, nullptr);
    // The same landing is used for all three calls, so only the spring's own state can make their
    // results differ.
    const zv::Collision landing = Contact(FreeBody("crate", {0, 40, 0}), {0, -5, 0});
    spring->OnCollisionEnter(landing);
    EXPECT_EQ(joint->spring, 10.0f);
    Steps(5);
    // A marker value. If the second landing restarted the soft phase, it would overwrite 77 with
    // 10.
    joint->spring = 77;
    spring->OnCollisionEnter(landing);  // changes nothing
    EXPECT_EQ(joint->spring, 77.0f);
    // Twelve steps, 0.24 s, have passed since the landing, so the soft 0.2 s are over. The spring
    // still counts as busy in its stiff phase.
    Steps(7);
    EXPECT_EQ(joint->spring, 500.0f);
    EXPECT_TRUE(spring->IsSpringing());
    // At 18 steps, 0.36 s, both phases are over and a landing works again.
    Steps(6);
    EXPECT_FALSE(spring->IsSpringing());
    spring->OnCollisionEnter(landing);
    EXPECT_EQ(joint->spring, 10.0f);
}

TEST_F(ContactTrapsTest, ABoostPushesEachVehiclePartOnceByItsMass) {
    Doll* doll = StillDoll();
    SpeedBoost* boost = BuildWith<SpeedBoost>(
        {{"name", "boost"},
         {"position", {10, 5, 0}},
         {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}, {{"type", "SpeedBoost"}}}}});
    // The part floats at y = 40, far above the boost, so the trigger only reaches it through the
    // direct call.
    zv::GameObject* part = Build({{"name", "part"},
                                  {"position", {10, 40, 0}},
                                  {"components",
                                   {{{"type", "Rigidbody"}, {"mass", 2}, {"useGravity", false}},
                                    {{"type", "BoxCollider"}},
                                    {{"type", "VehiclePart"}}}}});
    Steps(1);
    boost->OnTriggerEnter(part->GetComponent<zv::Collider>());
    // A doll part enters the same trigger before the vehicle part's speed is measured.
    boost->OnTriggerEnter(doll->GetPart("spine1")->GetGameObject()->GetComponent<zv::Collider>());
    Steps(1);
    // 1000 + 2 x 200 along the boost (which stands at (10, 5)), over 0.02 s on a mass of 2.
    const Vector3 v = part->GetComponent<zv::Rigidbody>()->Velocity();
    // 1400 x 0.02 / 2 = 14. A y of zero shows that the push follows the direction of the boost and
    // not the line from the origin to its position.
    EXPECT_NEAR(v.x, 14.0f, 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
}

TEST_F(ContactTrapsTest, APendulumSwingsOnlyInARunAndThreeTimesFasterWhenCrazy) {
    // One description serves two pendulums, so the only difference between the swinging one and
    // the still one is whether a run exists.
    auto pendulumNode = [](const char* name) -> Json {
        return {{"name", name},
                {"position", {0, 30, 0}},
                {"components",
                 {{{"type", "Rigidbody"}, {"isKinematic", true}},
                  {{"type", "BoxCollider"}, {"size", {0.2, 4, 1}}, {"center", {0, -2, 0}}},
                  {{"type", "Pendulum"}, {"_time", 1}, {"_angle", 40}}}}};
    };
    Pendulum* pendulum = BuildWith<Pendulum>(pendulumNode("p"));
    Steps(1);
    EXPECT_NEAR(pendulum->Angle(), 40.0f, 0.2f);
    // Euler angles may come back as 320 instead of -40. DeltaAngle against 0 maps them into the
    // range around zero.
    EXPECT_NEAR(zv::Mathf::DeltaAngle(0, pendulum->GetTransform()->EulerAngles().z), 40.0f, 1e-3f);
    EXPECT_TRUE(pendulum->IsSwinging());
    // With the first step this makes 50 steps, one second, which equals the swing time of 1.
    Steps(49);
    EXPECT_NEAR(pendulum->Angle(), -40.0f, 0.5f) << "one swing from side to side in its time";
    EXPECT_NEAR(zv::Mathf::DeltaAngle(0, pendulum->GetTransform()->EulerAngles().z), -40.0f, 1.0f)
        << "the body follows";
    GameData::isCrazyTrap = true;
    Steps(1);
    EXPECT_NEAR(pendulum->SwingTime(), 1.0f / 3.0f, 1e-6f);
    // The restart happens within this step and the faster swing may already have moved a little,
    // hence the wide tolerance of 3 degrees.
    EXPECT_NEAR(pendulum->Angle(), 40.0f, 3.0f) << "started anew from its start angle";
    GameData::isCrazyTrap = false;
    Steps(1);
    EXPECT_EQ(pendulum->SwingTime(), 1.0f);

    // Removing the game ends the run. The second pendulum is built only after a step has passed,
    // so it never finds one.
    zv::Object::Destroy(game->GetGameObject());
    Steps(1);
    Pendulum* still = BuildWith<Pendulum>(pendulumNode("still"));
    Steps(30);
    EXPECT_FALSE(still->IsSwinging()) << "outside the game scene it never moves";
}

// Samples the body over several strokes and compares the extremes with the start height.
TEST_F(ContactTrapsTest, APistonStrokesAroundItsStartWhenSplit) {
    Piston* piston = BuildWith<Piston>({{"name", "piston"},
                                        {"position", {0, 30, 0}},
                                        {"components",
                                         {{{"type", "Rigidbody"}, {"isKinematic", true}},
                                          {{"type", "BoxCollider"}},
                                          {{"type", "Piston"}, {"_time", 0.4}, {"_randomDelay", 0},
                                           {"_splitMovement", true}}}}});
    Steps(2);
    // The starting values lie far outside the stroke, so the first sample replaces both.
    float low = 1e9f, high = -1e9f;
    zv::Rigidbody* body = piston->GetGameObject()->GetComponent<zv::Rigidbody>();
    // 60 steps are 1.2 s, three times the stroke time of 0.4 s, so both ends are reached. The
    // random delay is set to 0 above because a wait would eat into that time.
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        low = std::min(low, body->Position().y);
        high = std::max(high, body->Position().y);
    }
    // The stroke reaches 2.5 to each side of the start height of 30.
    EXPECT_NEAR(low, 27.5f, 0.05f);
    EXPECT_NEAR(high, 32.5f, 0.05f);
    // The start must stay fixed while the body moves, otherwise the strokes would drift.
    EXPECT_EQ(piston->StartPosition(), (Vector3{0, 30, 0}));
    // Its own turn carries the stroke: at 90 degrees x becomes y.
    piston->GetTransform()->SetEulerAngles({0, 0, 90});
    const Vector3 p = piston->TransformPoint(1, 0);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, 1.0f, 1e-6f);
    GameData::isCrazyTrap = true;
    Steps(1);
    // The stroke time is divided by three rather than multiplied, since a faster piston needs less
    // time: 0.4 / 3 is about 0.133 s.
    EXPECT_NEAR(piston->StrokeTime(), 0.4f / 3.0f, 1e-6f);
    GameData::isCrazyTrap = false;
    Steps(1);
    EXPECT_EQ(piston->StrokeTime(), 0.4f);
}

TEST_F(ContactTrapsTest, ARotorKeepsItsSpinAndItsSoundFollows) {
    // The speed limit of 20 lies above the tripled spin of 6, so it does not clip the crazy case.
    // With position frozen and no drag, the rotor only turns.
    AngularVelocity* rotor = BuildWith<AngularVelocity>(
        {{"name", "rotor"},
         {"position", {0, 30, 0}},
         {"components",
          {{{"type", "Rigidbody"}, {"useGravity", false}, {"maxAngularVelocity", 20}, {"angularDrag", 0},
            {"constraints", {"FreezePosition"}}},
           {{"type", "BoxCollider"}, {"size", {6, 0.5, 1}}},
           {{"type", "AngularVelocity"}, {"_velocity", -2}}}},
         {"children", {{{"name", "Sound"}, {"components", {{{"type", "AudioSource"}}, {{"type", "TimeScaleDependedAudio"}}}}}}}});
    Steps(3);
    zv::Rigidbody* body = rotor->GetGameObject()->GetComponent<zv::Rigidbody>();
    EXPECT_NEAR(body->AngularVelocity().z, -2.0f, 1e-4f);
    auto* audio = rotor->GetTransform()->Find("Sound")->GetComponent<TimeScaleDependedAudio>();
    // The pitch is a quarter of the spin without its sign: 2 gives 0.5, and the tripled 6 gives
    // 1.5.
    EXPECT_EQ(audio->Pitch, 0.5f);
    GameData::isCrazyTrap = true;
    Steps(3);
    EXPECT_NEAR(body->AngularVelocity().z, -6.0f, 1e-4f);
    EXPECT_EQ(audio->Pitch, 1.5f);
    GameData::isCrazyTrap = false;
    Steps(3);
    EXPECT_EQ(rotor->Velocity(), -2.0f);
}

// Runs through the attractor's phases: pull, arrival, a timed hold of the spine, release.
TEST_F(ContactTrapsTest, TheAttractorPullsTheDollToItsPointAndPinsItsSpine) {
    Doll* doll = StillDoll();
    zv::GameObject* point = zv::GameObject::Create("point");
    point->GetTransform()->SetPosition({6, 4, 0});
    AttractObjects* attractor =
        BuildWith<AttractObjects>({{"name", "attractor"}, {"position", {20, 0, 0}}, {"components", {{{"type", "AttractObjects"}}}}});
    // Only the source is assigned by hand, and before the first frame. The attractor finds the
    // doll as its target by itself.
    attractor->source = point->GetTransform();
    zv::Rigidbody* spine = doll->PartBody("spine2");
    // The spine is freed first because the loop below takes its turning kinematic as the sign of
    // arrival. If it were kinematic already, the loop would end without a pull.
    spine->isKinematic = false;
    spine->useGravity = false;
    Frames(1);
    ASSERT_EQ(attractor->target.Get(), doll->GetTransform());
    int frames = 0;
    // The limit of 600 frames, ten seconds, turns a pull that never arrives into a failed check
    // instead of an endless loop.
    while (!spine->isKinematic && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 600) << "the pull ends at the point";
    // An exact comparison: the doll must be placed on the point at the end, not merely come close.
    EXPECT_EQ(doll->GetTransform()->Position(), point->GetTransform()->Position());
    Frames(100);  // 1.7 s
    EXPECT_TRUE(spine->isKinematic);
    // 130 frames after arrival are about 2.17 s, past the two second hold.
    Frames(30);
    EXPECT_FALSE(spine->isKinematic) << "let go after two seconds";

    // The capture has to exist before the attractor is built, so that no message is missed.
    zv::test::LogCapture log;
    BuildWith<AttractObjects>({{"name", "lost"}, {"components", {{{"type", "AttractObjects"}}}}});
    Frames(1);
    EXPECT_TRUE(log.Contains("Target or Source is not assigned."));
}

TEST_F(ContactTrapsTest, GlassHangsUntilTouchedThenFallsWithASound) {
    // The body keeps its default gravity, so hanging still for ten steps is the work of GlassPart
    // and not of the scene.
    GlassPart* pane = BuildWith<GlassPart>(
        {{"name", "pane"},
         {"position", {0, 30, 0}},
         {"components",
          {{{"type", "Rigidbody"}}, {{"type", "BoxCollider"}}, {{"type", "GlassPart"}, {"BrokenGlassSounds", "Sound"}}}},
         {"children",
          {{{"name", "Sound"},
            {"components", {{{"type", "AudioSource"}}, {{"type", "RandomAudio"}, {"Clips", {"Sounds/GlassBreak"}}}}}}}}});
    Steps(10);
    zv::Rigidbody* body = pane->GetGameObject()->GetComponent<zv::Rigidbody>();
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->collisionDetectionMode, zv::CollisionDetectionMode::ContinuousSpeculative);
    EXPECT_EQ(body->Position().y, 30.0f);
    // The touch has to switch the body and its collision mode at once, before another step runs.
    pane->OnCollisionEnter(Contact(FreeBody("ball", {0, 40, 0}), {3, 0, 0}));
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(body->collisionDetectionMode, zv::CollisionDetectionMode::ContinuousDynamic);
    zv::AudioSource* source = pane->GetTransform()->Find("Sound")->GetComponent<zv::AudioSource>();
    // A single touch plays a single sound. Its volume is only checked against the range from 0.1
    // to 0.5.
    ASSERT_EQ(source->OneShots().size(), 1u);
    EXPECT_GE(source->OneShots()[0].volumeScale, 0.1f);
    EXPECT_LE(source->OneShots()[0].volumeScale, 0.5f);
    Steps(10);
    EXPECT_LT(body->Position().y, 30.0f);
}

TEST_F(ContactTrapsTest, AHardImpactOnTheGroundRaisesDustAtUpToThreePoints) {
    // The two speeds are added and the fraction is dropped: 25.9 becomes 25 and 26.0 stays 26. The
    // limit for dust is 26, so this decides between none and some.
    EXPECT_EQ(Ground::ImpactSpeed(20.0f, 5.9f), 25);
    EXPECT_EQ(Ground::ImpactSpeed(20.0f, 6.0f), 26);
    // 26 x 2.5 / 200 is 0.325. With the last argument true a tenth of that remains, 0.0325.
    EXPECT_FLOAT_EQ(Ground::DustStrength(26, 2, false), 26.0f * 2.5f / 200.0f);
    EXPECT_FLOAT_EQ(Ground::DustStrength(26, 2, true), 26.0f * 2.5f / 200.0f * 0.1f);

    Ground* ground = BuildWith<Ground>({{"name", "ground"}, {"components", {{{"type", "BoxCollider"}}, {{"type", "Ground"}}}}});
    ParticleElement* dust = ParticlesManager::Get("dust");
    ASSERT_NE(dust, nullptr);
    zv::GameObject* crate = FreeBody("crate", {0, 40, 0});
    Steps(1);
    const int before = dust->Particle()->ParticleCount();
    // Four points are given on purpose. Only three may raise dust, which the factor 3 below
    // checks.
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    ground->OnCollisionEnter(Contact(crate, {25.9f, 0, 0}, points));  // 25 < 26
    EXPECT_EQ(dust->Particle()->ParticleCount(), before);
    ground->OnCollisionEnter(Contact(crate, {26, 0, 0}, points));
    // Read after the impact, because this is the number used for the points just raised.
    const int perPoint = dust->Count();
    EXPECT_GT(perPoint, 0);
    EXPECT_EQ(dust->Particle()->ParticleCount(), before + 3 * perPoint);
    // Replay playback raises the recorded dust.
    ground->ShowDust("0.5_1;2;0_3;4;0");
    // Count is asked again, since the recorded strength need not give the same number of particles
    // as the impact did.
    EXPECT_EQ(dust->Particle()->ParticleCount(), before + 3 * perPoint + 2 * dust->Count());
}

TEST_F(ContactTrapsTest, TheDynamicColliderFollowsTheCamerasZoom) {
    // The radius grows with the size over its reference: 0.5 x 10 / 5 = 1. A reference of 0 would
    // divide by zero, so the radius is returned unchanged.
    EXPECT_FLOAT_EQ(DynamicCollider::OrthographicRadius(0.5f, 10, 5), 1.0f);
    EXPECT_FLOAT_EQ(DynamicCollider::OrthographicRadius(0.5f, 10, 0), 0.5f) << "no reference size";
    // The depth is negative here and the radius still comes out positive, 10 / tan(30 degrees),
    // about 17.3. A field of view of 0 would make the tangent zero, so the radius again stays as
    // it was.
    EXPECT_NEAR(DynamicCollider::PerspectiveRadius(1, -10, 60), 10.0f / std::tan(30.0f * zv::Mathf::Deg2Rad), 1e-4f);
    EXPECT_FLOAT_EQ(DynamicCollider::PerspectiveRadius(1, 10, 0), 1.0f) << "no field of view";
    zv::Camera* cam = MakeCamera({0, 0, 0}, 5);
    DynamicCollider* dc = BuildWith<DynamicCollider>(
        {{"name", "touch"}, {"components", {{{"type", "SphereCollider"}, {"radius", 0.4}}, {{"type", "DynamicCollider"}}}}});
    // This step runs while the camera's size is still 5. After the change the radius is 0.4 x 12.5
    // / 5 = 1, so changing the size before this step could alter the reference.
    Steps(1);
    cam->orthographicSize = 12.5f;
    Steps(1);
    EXPECT_FLOAT_EQ(dc->GetGameObject()->GetComponent<zv::SphereCollider>()->Radius(), 1.0f);
}

}  // namespace
}  // namespace zorvane::test
