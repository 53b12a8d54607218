// The rules of vehicles, on small vehicles made in the test: break strength and points,
// wheel torque and target speed by power, the push body's shove, manual driving, the engine
// sound, the unbreakable switch, scoring by mode, goal progress, replay texts and wheel dust.
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/data/Goal.h"
#include "game/data/UserData.h"
#include "game/physics/EngineAudio.h"
#include "game/physics/ParticleElement.h"
#include "game/physics/ScoreType.h"
#include "tests/game/physics/VehicleScene.h"

namespace zorvane::test {
namespace {

using zv::Json;

// A body, a plank fixed to it and two wheels hinged to it; a rear motor wheel and a front
// wheel of coefficient 0; an engine sound; a push body.
Json SmallVehicle() {
    // The order of the components is relied on later: the Rigidbody is at index 0 and the collider
    // at 1, and what is pushed afterwards follows from 2. Without gravity the parts do not fall in
    // tests that have no ground.
    auto body = [](const char* name, float x, float y, Json collider) {
        Json comps = Json::array(
            {Json{{"type", "Rigidbody"}, {"mass", 2}, {"isKinematic", true}, {"useGravity", false}},
             collider});
        return Json{{"name", name}, {"position", {x, y, 0}}, {"components", comps}};
    };
    Json chassis = body("chassis", 0, 1, Json{{"type", "BoxCollider"}, {"size", {2, 0.3, 1}}});
    chassis["components"].push_back(Json{{"type", "VehiclePart"}});
    Json plank = body("plank", 0.5, 1.5, Json{{"type", "BoxCollider"}, {"size", {0.6, 0.1, 1}}});
    // The light mass is chosen for the scoring tests: a break at everyday force has a quarter of
    // the mass as its strength, here 0.125.
    plank["components"][0]["mass"] = 0.5;
    plank["components"].push_back(Json{
        {"type", "FixedJoint"}, {"connectedBody", "chassis"}, {"breakForce", 400}, {"breakTorque", 500}});
    plank["components"].push_back(Json{{"type", "VehiclePart"}, {"_crashAudio", "Sounds/Crash"}});
    // A wheel's hinge lands at index 2 and its VehicleWheel at 3, where the picture test adds its
    // fields. The centre is as high as the radius, so the wheel just touches y = 0.
    auto wheel = [&](const char* name, float x, float coefficient) {
        Json w = body(name, x, 0.4f, Json{{"type", "SphereCollider"}, {"radius", 0.4}});
        // With a stiffness of 0 the spring pulls towards no angle. Switching it on leaves only the
        // damper at work, which makes it a brake.
        w["components"].push_back(Json{{"type", "HingeJoint"},
                                       {"connectedBody", "chassis"},
                                       {"breakForce", 900},
                                       {"breakTorque", 800},
                                       {"spring", {{"spring", 0}, {"damper", 50}, {"targetPosition", 0}}}});
        w["components"].push_back(Json{{"type", "VehicleWheel"}, {"_torqueCoefficient", coefficient}});
        return w;
    };
    Json engine{{"name", "Engine"}};
    // The pitch runs from 1 at rest to 3 at full speed, so half speed should sound at 2.
    engine["components"] = Json::array({Json{{"type", "AudioSource"}, {"volume", 0.5}},
                                        Json{{"type", "EngineAudio"}, {"Pitch", 1}, {"MaxPitch", 3}}});
    Json crash{{"name", "Crash"}};
    crash["components"] = Json::array(
        {Json{{"type", "AudioSource"}}, Json{{"type", "RandomAudio"}, {"Clips", {"Sounds/Crash1"}}}});
    Json sounds{{"name", "Sounds"}, {"children", Json::array({engine, crash})}};
    Json root{{"name", "Test Car"}};
    // The Vehicle is the root's first component, which the thruster test relies on to change its
    // fields. The sounds and the push body are given as paths from this root.
    root["components"] = Json::array({Json{{"type", "Vehicle"},
                                           {"_speed", 50},
                                           {"_maxTorque", 20},
                                           {"_pushBody", "chassis"},
                                           {"_pushBodyForce", {1000, 200}},
                                           {"_engineAudio", "Sounds/Engine"},
                                           {"_addDollHoldersBreakForce", 70}}});
    // The order matters: tests reach the chassis as child 0, the rear wheel as 2 and the sounds as
    // 4, and Body() takes the first part to be the chassis.
    root["children"] =
        Json::array({chassis, plank, wheel("wheelBack", -0.7f, 1), wheel("wheelFront", 0.7f, 0), sounds});
    return root;
}

// The mode and the unbreakable switch are static, so they outlive a test. The destructor puts them
// back even when an ASSERT has ended the test early, and the next test starts from normal rules.
class VehicleTest : public VehicleScene {
  protected:
    VehicleTest() { GameData::mode = GameMode::Normal; }
    ~VehicleTest() override {
        GameData::mode = GameMode::Normal;
        GameData::isImmortalVehicle = false;
    }
    Vehicle* Make() {
        zv::GameObject* go = zv::ObjectTree::Build(SmallVehicle(), nullptr, "test");
        return go ? go->GetComponent<Vehicle>() : nullptr;
    }
    // Gives null for an unknown name, and many callers use the result unchecked, so the names must
    // match those in SmallVehicle.
    static VehiclePart* PartNamed(Vehicle* v, const char* name) {
        for (const auto& p : v->Parts()) {
            if (p->GetGameObject()->Name() == name) return p.Get();
        }
        return nullptr;
    }
    static VehicleWheel* Wheel(Vehicle* v, const char* name) {
        // Null both when no such part exists and when the part is not a wheel.
        return dynamic_cast<VehicleWheel*>(PartNamed(v, name));
    }
};

// --- breaking ---

struct BreakCase {
    float force, mass, strength;
    int points;
};

class BreakScoreTest : public VehicleTest, public ::testing::WithParamInterface<BreakCase> {};

// The rows agree with a quarter of the mass, plus twice the force above 1.1e9 counted in units of
// 1e7. For 1.5e9 and mass 2 that is 40 x 2 + 0.5 = 80.5, or 8050 points.
TEST_P(BreakScoreTest, StrengthAndPoints) {
    const BreakCase c = GetParam();
    EXPECT_FLOAT_EQ(VehiclePart::BreakStrength(c.force, c.mass), c.strength);
    EXPECT_EQ(zv::Mathf::RoundToInt(VehiclePart::BreakStrength(c.force, c.mass) * 100.0f), c.points);
}

INSTANTIATE_TEST_SUITE_P(Table, BreakScoreTest,
                         ::testing::Values(BreakCase{1e9f, 0.5f, 0.125f, 12},  // 12.5 to the even 12
                                           BreakCase{1.5e9f, 2, 80.5f, 8050},  // force above 1.1e9 counts
                                           BreakCase{1.1e9f, 0, 0, 0},         // exactly the threshold
                                           BreakCase{3000, 4, 1, 100},         // everyday breaks: mass only
                                           BreakCase{1.2e9f, 1, 20.25f, 2025}));

TEST_F(VehicleTest, ABreakScoresCountsAndRecordsOnce) {
    LoadEffects();
    Game* game = MakeGame();
    const Goal goal(100, GoalType::VehicleParts, 3, true);
    game->SetGoal(&goal);
    App::UserData().GoalValue().Set(1);
    // The count is static and may already hold breaks from other tests, so the test compares with
    // its value from before.
    const float achievements = GameData::breakPartVehicle();
    Vehicle* vehicle = Make();
    Steps(1);
    VehiclePart* plank = PartNamed(vehicle, "plank");
    ASSERT_NE(plank, nullptr);
    // Half the way from the plank at (0.5, 1.5) to the chassis at (0, 1), measured from the plank.
    EXPECT_EQ(plank->BreakPosition(), (zv::Vector3{-0.25f, -0.25f, 0}));
    plank->OnJointBreak(1000);  // what the physics world reports: mass 0.5 gives 0.125, 12 points
    EXPECT_TRUE(plank->IsBroken());
    EXPECT_EQ(vehicle->GetBrokenPartsCount(), 1);
    EXPECT_EQ(panel->Scores().at(ScoreType::VehicleBreak), 12);
    // The goal had 1 before the break, and the break adds one part whatever its points.
    EXPECT_FLOAT_EQ(App::UserData().GoalValue().Value(), 2);
    EXPECT_FLOAT_EQ(GameData::breakPartVehicle(), achievements + 1);
    plank->SetIsBroken(false);
    EXPECT_TRUE(plank->IsBroken()) << "a broken part stays broken";
}

TEST_F(VehicleTest, InTheOnlineMatchTheBreakGoesToTheVehicleAndItsRider) {
    LoadEffects();
    MakeGame();
    // Set before the break, since the mode decides whether the points go to the panel or to the
    // vehicle and its rider.
    GameData::mode = GameMode::OnlineFake;
    Vehicle* vehicle = Make();
    Doll* rider = MakeDoll("Simple", -1);
    vehicle->SetDoll(rider);
    float told = 0;
    // The amounts are summed, so a break announced twice would show up as a doubled total.
    rider->OnActionTotalScore += [&](float amount) { told += amount; };
    Steps(1);
    PartNamed(vehicle, "plank")->OnJointBreak(1.5e9f);  // (40 x 2 + 0.125) x 100
    // 80.125 x 100 is 8012.5, which rounds to the even 8012.
    EXPECT_EQ(vehicle->scoreVehiclePartBreak, 8012);
    EXPECT_FLOAT_EQ(rider->vehiclebreakScoreFake, 8012);
    EXPECT_FLOAT_EQ(told, 8012);
    // The panel may have no entry for vehicle breaks or an entry of zero; either way nothing
    // reached it.
    EXPECT_TRUE(panel->Scores().find(ScoreType::VehicleBreak) == panel->Scores().end() ||
                panel->Scores().at(ScoreType::VehicleBreak) == 0);
}

TEST_F(VehicleTest, WithoutAGameSceneABreakOnlyShows) {
    // No game is made here. The part must still be marked as broken, but the achievement count has
    // to stay as it was.
    Vehicle* vehicle = Make();
    Steps(1);
    const float achievements = GameData::breakPartVehicle();
    PartNamed(vehicle, "plank")->OnJointBreak(1000);
    EXPECT_TRUE(PartNamed(vehicle, "plank")->IsBroken());
    EXPECT_FLOAT_EQ(GameData::breakPartVehicle(), achievements)
        << "outside a run (the menu's demo) nothing counts towards the achievements";
}

TEST_F(VehicleTest, ReplayTextsReadBackAndBadOnesAreSkipped) {
    // The strength stands before the underscore and the three coordinates follow, parted by
    // semicolons.
    const std::string text = VehiclePart::EffectText(2.5f, {1.25f, -3, 0.5f});
    EXPECT_EQ(text, "2.5_1.25;-3;0.5");
    float strength = 0;
    zv::Vector3 at;
    ASSERT_TRUE(VehiclePart::ParseEffectText(text, strength, at));
    EXPECT_FLOAT_EQ(strength, 2.5f);
    EXPECT_EQ(at, (zv::Vector3{1.25f, -3, 0.5f}));
    // In order: nothing at all, no position, a coordinate too few, a strength that is no number, a
    // coordinate that is no number, and an empty coordinate.
    for (const char* bad : {"", "2.5", "2.5_1;2", "x_1;2;3", "1_1;2;z", "1_1;;3"}) {
        EXPECT_FALSE(VehiclePart::ParseEffectText(bad, strength, at)) << bad;
    }
    LoadEffects();
    Vehicle* vehicle = Make();
    // Made after the vehicle, so that the count at the end covers the two ShowCrash calls and
    // nothing from loading.
    zv::test::LogCapture log;
    PartNamed(vehicle, "plank")->ShowCrash("nonsense");
    EXPECT_TRUE(log.Contains("cannot read"));
    PartNamed(vehicle, "plank")->ShowCrash(text);  // emits without a word
    // Still one warning, the one from the unreadable text, so the good text added none.
    EXPECT_EQ(log.Count(zv::LogLevel::Warning), 1u);
}

// --- the start ---

struct PowerCase {
    float power;
    float torqueBeforeRandom;  // with _maxTorque 20
};

// The momentum along x of every part of a vehicle.
float Momentum(const Vehicle& v) {
    // The shove acts on one body, but the joints spread it over the others. Forces between the
    // parts cancel in the sum, so the total can be compared with the impulse put in, whichever
    // part carries it.
    float p = 0;
    for (const auto& part : v.Parts()) p += part->Rigidbody()->mass * part->Rigidbody()->Velocity().x;
    return p;
}

class WheelTorqueTest : public VehicleTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(WheelTorqueTest, TorqueTargetAndShoveByPower) {
    const PowerCase c = GetParam();
    // With a maximum of 20 the torque is 5 at power 0, a quarter, and 20 at power 1, where it
    // stops growing.
    EXPECT_FLOAT_EQ(Vehicle::WheelTorque(20, c.power, 1), c.torqueBeforeRandom);
    EXPECT_FLOAT_EQ(Vehicle::WheelTorque(20, c.power, 1.1f), c.torqueBeforeRandom * 1.1f);

    MakeGame();
    Vehicle* vehicle = Make();
    Steps(1);
    vehicle->StartSimulate(c.power, false);
    ASSERT_EQ(vehicle->Wheels().size(), 2u);
    EXPECT_EQ(vehicle->TorquedWheels().size(), 2u) << "every wheel gets its motor";
    for (const auto& w : vehicle->Wheels()) {
        const zv::HingeJoint* hinge = w->HingeJoint();
        EXPECT_TRUE(hinge->useMotor);
        EXPECT_TRUE(hinge->motor.freeSpin);
        EXPECT_FLOAT_EQ(hinge->motor.targetVelocity, -4500);  // _speed 50 x -90
        const float force = hinge->motor.force;
        // For the rear wheel at power 1 this is 1 x 20 x 300 = 6000, and the random factor may
        // move it between 5400 and 6600. The front wheel's coefficient of 0 makes both bounds 0,
        // so the small margin is what allows for rounding there.
        const float expected = w->TorqueCoefficient() * c.torqueBeforeRandom * 300;
        EXPECT_GE(force, expected * 0.9f - 1e-3f);
        EXPECT_LE(force, expected * 1.1f + 1e-3f);
    }
    // The start must free every part, since a kinematic body would not answer to the motors or the
    // shove.
    for (const auto& p : vehicle->Parts()) EXPECT_FALSE(p->Rigidbody()->isKinematic);
    // The shove: ten steps of a force fading from full to a tenth, 1000 x power x 0.02 x 5.5.
    Steps(14);
    // The 5.5 is the sum 1 + 0.9 + ... + 0.1 of the fading steps. Power 1 gives 110 and power 3
    // gives 330. At power 0 the product vanishes, and the fixed 0.5 in the tolerance leaves room
    // for small drift.
    const float impulse = 1000 * c.power * 0.02f * 5.5f;
    EXPECT_NEAR(Momentum(*vehicle), impulse, impulse * 0.05f + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, WheelTorqueTest,
                         ::testing::Values(PowerCase{0, 5}, PowerCase{1, 20},
                                           PowerCase{3,
                                                     20}));  // the torque stops at full power, the shove not

TEST_F(VehicleTest, ManualDrivingSwitchesMotorsAndBrakes) {
    MakeGame();
    Vehicle* vehicle = Make();
    Steps(1);
    vehicle->StartSimulate(1, true);
    VehicleWheel* back = Wheel(vehicle, "wheelBack");
    VehicleWheel* front = Wheel(vehicle, "wheelFront");
    struct Pedal {
        float power;
        bool motor, brake;
    };
    // Full power, coasting, braking and full power again. The last row shows that the brake is let
    // go and the motor comes back after braking.
    for (const Pedal p :
         {Pedal{1, true, false}, Pedal{0, false, false}, Pedal{-1, false, true}, Pedal{1, true, false}}) {
        vehicle->SetDismountPower(p.power);
        Steps(1);
        // Both wheels must follow the pedal, even the front one, whose motor has no force because
        // its coefficient is 0.
        for (VehicleWheel* w : {back, front}) {
            EXPECT_EQ(w->HingeJoint()->useMotor, p.motor) << p.power;
            EXPECT_EQ(w->HingeJoint()->useSpring, p.brake) << p.power;
        }
    }
    // Automatic mode leaves the motors to the start.
    Vehicle* automatic = Make();
    Steps(1);
    automatic->StartSimulate(1, false);
    // This vehicle was started without manual driving, so the braking pedal must change nothing.
    automatic->SetDismountPower(-1);
    Steps(1);
    EXPECT_TRUE(Wheel(automatic, "wheelBack")->HingeJoint()->useMotor);
    EXPECT_FALSE(Wheel(automatic, "wheelBack")->HingeJoint()->useSpring);
}

struct ThrustCase {
    float power, turn;
};

class ThrusterTest : public VehicleTest, public ::testing::WithParamInterface<ThrustCase> {};

TEST_P(ThrusterTest, PushesWithThePowerInItsOwnAxesOnlyInTheGameScene) {
    const ThrustCase c = GetParam();
    // A lone thruster body, so that the thrust goes through its centre and turns nothing; the
    // engine sound doubles as the thruster's.
    Json tree = SmallVehicle();
    tree["components"][0]["_moveBody"] = "chassis";
    tree["components"][0]["_moveBodyForce"] = {500, 0};
    tree["components"][0]["_moveBodyAudio"] = "Sounds/Engine";
    // Without this the shove at the start would add its own momentum to the thrust being measured.
    tree["components"][0].erase("_pushBody");
    Json chassis = tree["children"][0];
    chassis["rotation"] = {0, 0, c.turn};
    // Keeps the turned chassis and the sounds. The sounds must stay, because the engine and
    // thruster audio paths lead into them.
    tree["children"] = Json::array({chassis, tree["children"][4]});
    zv::GameObject* go = zv::ObjectTree::Build(tree, nullptr, "test");
    Vehicle* vehicle = go->GetComponent<Vehicle>();
    zv::Rigidbody* body = Body(vehicle);
    Steps(1);
    vehicle->StartSimulate(c.power, false);
    // The vehicle has been started but there is no game yet, so these steps must leave it standing
    // still.
    Steps(10);
    EXPECT_NEAR(body->Velocity().Magnitude(), 0, 1e-3f) << "no game scene, no thrust";
    MakeGame();
    Steps(10);
    // power x 500 in every step of 0.02 s on a body of 2, for the nine or ten steps since; along
    // the body's own x, which the quarter turn points up.
    const zv::Vector3 momentum = body->Velocity() * body->mass;
    const zv::Vector3 along = c.turn == 0 ? zv::Vector3{1, 0, 0} : zv::Vector3{0, 1, 0};
    const float ahead = zv::Vector3::Dot(momentum, along);
    // Each step adds power x 500 x 0.02, which is 10 at power 1. Nine steps give 90 and ten give
    // 100; at power 3 the range is 270 to 300.
    EXPECT_GE(ahead, c.power * 90 - 1e-3f);
    EXPECT_LE(ahead, c.power * 100 + 1e-3f);
    // What is left after taking away the part along the axis is sideways drift, which a thrust
    // through the centre should not cause.
    EXPECT_NEAR((momentum - along * ahead).Magnitude(), 0, 0.5f);
    // The thruster's sound follows its speed: speed x 100 / the force's length.
    EXPECT_NEAR(vehicle->MoveBodyAudioValue(), body->Velocity().Magnitude() * 100 / 500, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, ThrusterTest,
                         ::testing::Values(ThrustCase{0, 0}, ThrustCase{1, 0},
                                           ThrustCase{3, 0},  // 3 pushes 3x
                                           ThrustCase{3, 90}));

// --- the engine sound ---

TEST_F(VehicleTest, TheEngineFollowsTheLeadingMotorWheelAndDiesWithTheLast) {
    MakeGame();
    Vehicle* vehicle = Make();
    Steps(1);
    EngineAudio* engine = vehicle->EngineAudio();
    ASSERT_NE(engine, nullptr);
    // Called by hand here and below, so that no physics step alters the spins between setting them
    // and reading the value.
    vehicle->Update();  // before the start: no motor wheels, nothing
    EXPECT_TRUE(engine->IsMuted());
    vehicle->StartSimulate(1, false);
    VehicleWheel* back = Wheel(vehicle, "wheelBack");
    VehicleWheel* front = Wheel(vehicle, "wheelFront");
    struct Spin {
        float back, front, value;
        bool muted;
    };
    // Target -4500 degrees a second; the value is the leading (lowest signed) speed x 60 / target,
    // so rolling backwards leads with the slower wheel and mutes.
    for (const Spin s : {Spin{-37.5f, -10, 0.5f, false}, Spin{-10, -75, 1.0f, false},
                         Spin{20, -7.5f, 0.1f, false}, Spin{30, 45, -0.4f, true}, Spin{0, 0, 0, true}}) {
        back->Rigidbody()->SetAngularVelocity({0, 0, s.back});
        front->Rigidbody()->SetAngularVelocity({0, 0, s.front});
        vehicle->Update();  // works out the value
        // A spin of -37.5 radians a second gives -37.5 x 60 / -4500 = 0.5. For 30 and 45 the lower
        // one leads, 30 x 60 / -4500 = -0.4, and a negative value mutes.
        EXPECT_NEAR(vehicle->EngineAudioValue(), s.value, 1e-4f) << s.back << " " << s.front;
        vehicle->Update();  // the value reaches the sound in the next frame
        EXPECT_EQ(engine->IsMuted(), s.muted) << s.back << " " << s.front;
        // The clamp keeps a backward roll at the lowest pitch: -0.4 counts as 0 and gives 1, while
        // 0.5 gives 2.
        const float pitch = 1 + zv::Mathf::Clamp01(s.value) * 2;
        EXPECT_NEAR(engine->Value(), pitch, 1e-4f);
    }
    // Brings the engine back from the muted last row, so that the silence further down can only
    // come from the broken wheels.
    back->Rigidbody()->SetAngularVelocity({0, 0, -75});
    vehicle->Update();
    vehicle->Update();
    EXPECT_FALSE(engine->IsMuted());
    back->OnJointBreak(100);
    // Both wheels have to go, as the front one also counts as a motor wheel despite its
    // coefficient of 0.
    front->OnJointBreak(100);
    vehicle->Update();
    EXPECT_TRUE(vehicle->EngineBroken());
    // The first update notices that no motor wheel is left, and this one carries it to the sound.
    vehicle->Update();
    EXPECT_TRUE(engine->IsMuted());
    EXPECT_FLOAT_EQ(engine->AudioSource()->volume, 0);
    // A broken wheel may go on turning by itself, but that must not wake the engine again.
    back->Rigidbody()->SetAngularVelocity({0, 0, -75});
    vehicle->Update();
    vehicle->Update();
    EXPECT_TRUE(engine->IsMuted()) << "silent for good";
}

// --- unbreakable ---

TEST_F(VehicleTest, TheUnbreakableSwitchHoldsTheJointsWhileItIsOn) {
    Vehicle* vehicle = Make();
    // The switch is followed in the frame update, so a frame has to pass after each change before
    // the joints show it.
    Frames(1);
    auto* plank = PartNamed(vehicle, "plank")->FixedJoint();
    auto* hinge = Wheel(vehicle, "wheelBack")->HingeJoint();
    ASSERT_NE(plank, nullptr);
    const float inf = std::numeric_limits<float>::infinity();
    GameData::isImmortalVehicle = true;
    Frames(1);
    EXPECT_EQ(plank->breakForce, inf);
    EXPECT_EQ(plank->breakTorque, inf);
    EXPECT_EQ(hinge->breakForce, inf);
    EXPECT_EQ(hinge->breakTorque, inf);
    GameData::isImmortalVehicle = false;
    Frames(1);
    // The limits of the template return, not some default, so the vehicle has to remember each
    // joint's own values while infinity stands in for them.
    EXPECT_FLOAT_EQ(plank->breakForce, 400);
    EXPECT_FLOAT_EQ(plank->breakTorque, 500);
    EXPECT_FLOAT_EQ(hinge->breakForce, 900);
    EXPECT_FLOAT_EQ(hinge->breakTorque, 800);
}

TEST_F(VehicleTest, AHeavyHitBreaksTheJointUnlessTheVehicleIsUnbreakable) {
    for (const bool immortal : {true, false}) {
        GameData::isImmortalVehicle = immortal;
        Vehicle* vehicle = Make();
        Steps(2);
        // Power 0 frees the bodies without a shove, so the yank is the main load on the plank's
        // joint.
        vehicle->StartSimulate(0, false);
        VehiclePart* plank = PartNamed(vehicle, "plank");
        // Holding back an impulse of 200 within one step of 0.02 s takes a force of about 10000,
        // far above the plank's limit of 400.
        plank->Rigidbody()->AddForce({0, 200, 0}, zv::ForceMode::Impulse);  // yank it off
        Steps(3);
        EXPECT_EQ(plank->IsBroken(), !immortal);
        // Destroyed at once, so that the next round's vehicle is not built in the same place on
        // top of this one.
        zv::Object::DestroyImmediate(vehicle->GetGameObject());
    }
}

// --- wheels ---

TEST_F(VehicleTest, WheelDustOnlyWhereAMotorWheelSpinsOnTheGround) {
    LoadEffects();
    MakeGame();
    Vehicle* vehicle = Make();
    // Block gives its object a Ground component. The plain object on the next line has none, and
    // the last check depends on that difference.
    zv::GameObject* ground = Block("ground", -5, -1, 5, 0);
    zv::GameObject* other = zv::GameObject::Create("notGround");
    Steps(1);
    vehicle->StartSimulate(1, false);
    VehicleWheel* back = Wheel(vehicle, "wheelBack");
    VehicleWheel* front = Wheel(vehicle, "wheelFront");
    ParticleElement* dust = ParticlesManager::Get("wheeldust");
    ASSERT_NE(dust, nullptr);
    // The contact is filled in by hand and given straight to the wheels, so speed, spin and what
    // is touched can be set separately, without a real collision.
    zv::Collision contact;
    contact.gameObject = ground;
    contact.relativeVelocity = {4.7f, 0, 0};
    contact.contacts.push_back(zv::ContactPoint{{1, 2, 0}, {0, 1, 0}});
    struct DustCase {
        float speed, spin;  // linear speed and turning; grip = speed / (spin x 0.4)
        bool dusts;
    };
    // The grips are 1, 0.9, 0.8 and 0.5, and only the last slips enough to raise dust. The last
    // row stands still, where the grip would be 0 / 0, and must raise none.
    for (const DustCase c :
         {DustCase{1, 2.5f, false}, DustCase{0.9f, 2.5f, false}, DustCase{0.8f, 2.5f, false},
          DustCase{0.5f, 2.5f, true}, DustCase{0, 0, false}}) {
        back->Rigidbody()->SetVelocity({c.speed, 0, 0});
        back->Rigidbody()->SetAngularVelocity({0, 0, -c.spin});
        // It has to come before every contact, or dust left from the row before would pass for new
        // dust.
        dust->Emit({0, 0, 0}, 0, 0);  // marks the count so a new emission shows
        back->OnCollisionStay(contact);
        EXPECT_EQ(dust->Count() != 0, c.dusts) << c.speed << " " << c.spin;
    }
    // The strength: (1 - grip) x (whole contact speed + mass) / 20 = 0.5 x (4 + 2) / 20.
    back->Rigidbody()->SetVelocity({0.5f, 0, 0});
    back->Rigidbody()->SetAngularVelocity({0, 0, -2.5f});
    // 0.5 / (2.5 x 0.4) = 0.5, which makes the strength above 0.5 x 6 / 20 = 0.15.
    EXPECT_NEAR(back->Grip(), 0.5f, 1e-4f);
    // A free wheel, or a wheel on something that is not ground, raises none.
    front->Rigidbody()->SetVelocity({0.5f, 0, 0});
    // The same speed and spin that raised dust at the rear wheel, so the missing motor force is
    // the only reason for none here.
    front->Rigidbody()->SetAngularVelocity({0, 0, -2.5f});
    dust->Emit({0, 0, 0}, 0, 0);
    front->OnCollisionStay(contact);
    EXPECT_EQ(dust->Count(), 0);
    contact.gameObject = other;
    // The rear wheel still has its grip of 0.5 and would dust on ground, so the object it touches
    // makes the difference.
    back->OnCollisionStay(contact);
    EXPECT_EQ(dust->Count(), 0);
}

TEST_F(VehicleTest, TheWheelPictureBlursWithSpeed) {
    Json tree = SmallVehicle();
    // A reference into the tree, so the changes below reach the vehicle that is built from it.
    Json& w = tree["children"][2];
    w["children"] = Json::array(
        {Json{{"name", "sharp"}, {"components", Json::array({Json{{"type", "SpriteRenderer"}}})}},
         Json{{"name", "blur"}, {"components", Json::array({Json{{"type", "SpriteRenderer"}}})}}});
    // Index 3 is the VehicleWheel, after the body, the collider and the hinge. The paths start at
    // the vehicle's root, not at the wheel.
    w["components"][3]["_normal"] = "wheelBack/sharp";
    w["components"][3]["_blured"] = "wheelBack/blur";
    zv::GameObject* go = zv::ObjectTree::Build(tree, nullptr, "test");
    Vehicle* vehicle = go->GetComponent<Vehicle>();
    VehicleWheel* wheel = Wheel(vehicle, "wheelBack");
    auto* sharp = wheel->GetTransform()->Find("sharp")->GetComponent<zv::SpriteRenderer>();
    auto* blur = wheel->GetTransform()->Find("blur")->GetComponent<zv::SpriteRenderer>();
    Steps(1);
    vehicle->StartSimulate(0, false);
    struct Blur {
        float spin, sharpAlpha, blurAlpha;
    };
    // The blurred picture fades in first and is full at 2.5, with 1.25 giving half. Only then does
    // the sharp one fade out, half gone at 3.75, so the wheel is never see-through in between. The
    // row of -6 shows that the direction does not matter and that both values stop at their
    // limits.
    for (const Blur b :
         {Blur{0, 1, 0}, Blur{1.25f, 1, 0.5f}, Blur{2.5f, 1, 1}, Blur{3.75f, 0.5f, 1}, Blur{-6, 0, 1}}) {
        wheel->Rigidbody()->SetAngularVelocity({0, 0, b.spin});
        // No step runs between setting the spin and this update, so the picture answers to exactly
        // the spin of the row.
        wheel->Update();
        EXPECT_NEAR(sharp->color.a, b.sharpAlpha, 1e-4f) << b.spin;
        EXPECT_NEAR(blur->color.a, b.blurAlpha, 1e-4f) << b.spin;
    }
}

}  // namespace
}  // namespace zorvane::test
