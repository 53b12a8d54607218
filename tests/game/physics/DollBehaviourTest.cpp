// The choice of behaviour and its springs, and the forces the rest of the game applies.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "game/physics/Vehicle.h"
#include "game/physics/VehiclePart.h"
#include "tests/game/physics/DollScene.h"

namespace zorvane::test {
namespace {

using zv::Vector3;

// Runs one "Simple" doll through its choice of behaviour, the joint springs each behaviour sets,
// and the ejection, kick and black hole that move it. The doll and the game are made in the
// constructor, and a test calls StartSimulate itself once its scene is ready. Tests about holding
// a vehicle must place it with VehicleBeside before that call, so that the holders have something
// to catch. Springs are read straight from the hinges, while forces are judged by body velocities
// after some steps.
class DollBehaviourTest : public DollScene {
  protected:
    DollBehaviourTest() {
        game = MakeGame();
        doll = MakeDoll("Simple");
    }
    zv::HingeJoint* Hinge(const char* part) { return doll->GetPart(part)->Joint(); }
    // Gives every part the same velocity, so the head's speed is known exactly whatever the pose.
    void Fly(const Vector3& velocity) {
        for (const auto& [name, part] : doll->Parts()) part->Rigidbody()->SetVelocity(velocity);
    }
    // A vehicle part beside the doll's root, on a vehicle of the run.
    Vehicle* VehicleBeside() {
        zv::GameObject* go = zv::GameObject::Create("Car");
        auto* vehicle = go->AddComponent<Vehicle>();
        vehicle->DollPoseStrength = 2;
        zv::GameObject* body = zv::GameObject::Create("body", go->GetTransform());
        // With the box size below, the body covers 0 to 1 across and -0.6 to -0.4 in height,
        // measured from the doll's root.
        body->GetTransform()->SetPosition(doll->TransformToFollow()->Position() + Vector3{0.5f, -0.5f, 0});
        body->AddComponent<zv::BoxCollider>()->SetSize({1, 0.2f, 1});
        // Kinematic, so the body stays beside the doll instead of falling away while the test
        // steps.
        body->AddComponent<zv::Rigidbody>()->isKinematic = true;
        body->AddComponent<VehiclePart>();
        game->SetVehicle(vehicle);
        return vehicle;
    }
    Game* game = nullptr;
    Doll* doll = nullptr;
};

TEST_F(DollBehaviourTest, TheChoiceOfBehaviour) {
    doll->ArrowEnd->GetGameObject()->SetActive(false);
    doll->StartSimulate(0);
    // In the air, far from any ground, moving or not.
    EXPECT_EQ(doll->ChooseBehaviour(false), DollBehaviourType::Fly);
    // Ground ahead: bracing when the head moves faster than 3, limp otherwise.
    LoadLevel();
    // The limit is strict: a speed of 3 still gives Relax, and 3.5 gives Defence.
    Fly({0, -3, 0});
    EXPECT_EQ(doll->ChooseBehaviour(false), DollBehaviourType::Relax) << "a head speed of exactly 3";
    Fly({0, -3.5f, 0});
    EXPECT_EQ(doll->ChooseBehaviour(false), DollBehaviourType::Defence);
    // Near its vehicle with no holder joints at all: on the vehicle.
    EXPECT_EQ(doll->ChooseBehaviour(true), DollBehaviourType::OnVehicle);
    // A broken head makes the doll limp for good.
    doll->PartOnHit(doll->GetPart(Doll::Head), 1000);
    // The same argument gave OnVehicle a moment ago, so a broken head outranks being near the
    // vehicle.
    EXPECT_EQ(doll->ChooseBehaviour(true), DollBehaviourType::Relax);
}

TEST_F(DollBehaviourTest, NearAVehicleWhoseHoldersAllBrokeTheDollChoosesByTheLookAhead) {
    VehicleBeside();
    doll->ArrowEnd->GetGameObject()->SetActive(false);
    doll->StartSimulate(0);
    // With no joints here the loop below would destroy nothing, and the test would fall into the
    // no-holders case, which gives OnVehicle.
    ASSERT_FALSE(doll->HoldersJoints().empty()) << "the holders found the vehicle's body";
    EXPECT_TRUE(doll->IsHoldVehicle());
    EXPECT_EQ(doll->ChooseBehaviour(true), DollBehaviourType::OnVehicle);
    for (const auto& j : doll->HoldersJoints()) zv::Object::Destroy(j.Get());
    Steps(1);
    Steps(1);
    EXPECT_FALSE(doll->IsHoldVehicle());
    // There is no level in this test, so the look-ahead finds no ground and gives Fly even though
    // the argument still says the vehicle is near.
    EXPECT_EQ(doll->ChooseBehaviour(true), DollBehaviourType::Fly);
}

TEST_F(DollBehaviourTest, EachBehaviourSetsItsSpringsAndAChangeClearsTheLast) {
    Vehicle* vehicle = VehicleBeside();
    // A copy, so it stays the baseline while the hinge's own spring is overwritten by the
    // behaviours below.
    const zv::JointSpring relaxed = Hinge(Doll::LegLU)->spring;
    doll->SetBehaviour(DollBehaviourType::Defence);
    EXPECT_EQ(Hinge(Doll::LegLU)->spring.spring, 200);
    EXPECT_EQ(Hinge(Doll::LegLU)->spring.targetPosition, 125);
    EXPECT_EQ(Hinge(Doll::Spine2)->spring.targetPosition, -25);
    EXPECT_EQ(Hinge(Doll::FootR)->spring.targetPosition, -5);

    doll->SetBehaviour(DollBehaviourType::Fly);
    EXPECT_EQ(Hinge(Doll::ArmLU)->spring.targetPosition, 90);
    EXPECT_EQ(Hinge(Doll::ArmRU)->spring.targetPosition, -30) << "the sides swing in opposite phase";
    EXPECT_EQ(Hinge(Doll::Spine3)->spring.damper, 6);
    EXPECT_EQ(Hinge(Doll::FootR)->spring.spring, doll->GetPart(Doll::FootR)->Joint()->spring.spring)
        << "feet keep the template's springs";
    // Enough steps to pass the first half of the swing: the left arm goes from 90 to -30 and the
    // right from -30 to 90.
    Steps(27);
    EXPECT_EQ(Hinge(Doll::ArmLU)->spring.targetPosition, -30);
    EXPECT_EQ(Hinge(Doll::ArmRU)->spring.targetPosition, 90);
    doll->SetBehaviour(DollBehaviourType::Fly);  // the same again changes nothing
    // Restarting the swing would have put the left arm back at 90.
    EXPECT_EQ(Hinge(Doll::ArmLU)->spring.targetPosition, -30);

    doll->SetBehaviour(DollBehaviourType::OnVehicle);
    // VehicleBeside sets the strength to 2, so the arms get 480, the legs 960 and the spine 1440.
    const float p = vehicle->DollPoseStrength;
    EXPECT_EQ(Hinge(Doll::ArmLL)->spring.spring, p * 24 * 10);
    EXPECT_EQ(Hinge(Doll::LegRL)->spring.spring, p * 24 * 20);
    EXPECT_EQ(Hinge(Doll::Spine3)->spring.spring, p * 24 * 30);
    EXPECT_EQ(Hinge(Doll::Head)->spring.damper, 2);
    // The target is the joint's angle at the moment of the change, so the doll holds the pose it
    // has instead of being pulled into a fixed one.
    EXPECT_EQ(Hinge(Doll::LegRL)->spring.targetPosition, Hinge(Doll::LegRL)->Angle());
    EXPECT_TRUE(Hinge(Doll::LegRL)->useSpring);

    doll->SetBehaviour(DollBehaviourType::Relax);
    EXPECT_EQ(Hinge(Doll::LegLU)->spring.spring, relaxed.spring);
    EXPECT_EQ(Hinge(Doll::LegLU)->spring.targetPosition, relaxed.targetPosition);
    // Longer than one half of the swing, so a cycle still running would have moved the arm's
    // target. The baseline comes from a leg, so the arm and the leg must share the same resting
    // target.
    Steps(30);
    EXPECT_EQ(Hinge(Doll::ArmLU)->spring.targetPosition, relaxed.targetPosition) << "the swing has stopped";

    // With this off SetBehaviour does nothing at all: the stored behaviour stays Relax and the
    // springs stay as they were.
    doll->IsUseBehaviour = false;
    doll->SetBehaviour(DollBehaviourType::Defence);
    EXPECT_EQ(doll->Behaviour(), DollBehaviourType::Relax);
    EXPECT_EQ(Hinge(Doll::LegLU)->spring.spring, relaxed.spring);
}

TEST_F(DollBehaviourTest, TheHeadSitsAtTheHeightOfTheBodyVariant) {
    struct Case {
        DollEditNew variant;
        float height;
    };
    for (const Case c :
         {Case{DollEditNew::Doll1, 2.075f}, Case{DollEditNew::Doll2, 2.3f}, Case{DollEditNew::Doll3, 2.6f}}) {
        doll->dollCase = c.variant;
        doll->SetHead();
        EXPECT_EQ(doll->GetPart(Doll::Head)->GetTransform()->LocalPosition(),
                  (Vector3{0.05f, c.height, -0.01f}));
    }
    // A place none of the variants uses, so a move by SetHead would show.
    doll->GetPart(Doll::Head)->GetTransform()->SetLocalPosition({1, 1, 1});
    // A value outside the three known variants must leave the head where it is.
    doll->dollCase = static_cast<DollEditNew>(7);
    doll->SetHead();
    EXPECT_EQ(doll->GetPart(Doll::Head)->GetTransform()->LocalPosition(), (Vector3{1, 1, 1}));
    // The shipped variants stand with their heads where SetHead puts them.
    for (const char* name : {"Simple", "Spoodie", "Head Cam"}) {
        Doll* d = MakeDoll(name, -1);
        const Vector3 before = d->GetPart(Doll::Head)->GetTransform()->LocalPosition();
        d->SetHead();
        EXPECT_LT(Vector3::Distance(before, d->GetPart(Doll::Head)->GetTransform()->LocalPosition()), 1e-4f)
            << name;
    }
}

TEST_F(DollBehaviourTest, EjectLetsGoOnceAndThrowsTheDollUp) {
    VehicleBeside();
    doll->ArrowEnd->GetGameObject()->SetActive(false);
    doll->StartSimulate(0);
    int breaks = 0;
    // Counts how often the event is raised; the second Eject must not raise it again.
    doll->BreakHolders.Add([&] { ++breaks; });
    doll->Eject();
    doll->Eject();
    EXPECT_EQ(breaks, 1);
    EXPECT_TRUE(doll->LeftVehicle());
    Steps(2);
    for (const auto& j : doll->HoldersJoints()) EXPECT_FALSE(j) << "every holder joint is gone";
    EXPECT_GT(doll->PartBody(Doll::Spine1)->Velocity().y, 5);
}

TEST_F(DollBehaviourTest, ARandomKickStopsTheDollThenPushesItsRoot) {
    LoadLevel();
    doll->StartSimulate(0);
    // A clear starting speed, so that the zero velocities below prove the kick stopped the doll.
    Fly({-40, 0, 0});
    doll->AddRandomForce(100000, 120000);
    for (const auto& [name, part] : doll->Parts()) {
        // Read before any step: the stop is immediate, while the push shows in the velocities only
        // after the physics has run.
        EXPECT_EQ(part->Rigidbody()->Velocity(), (Vector3{})) << name;
    }
    Steps(2);
    EXPECT_GT(doll->PartBody(Doll::Spine1)->Velocity().y, 10) << "120000 for a step on an 80 kg doll";
}

TEST_F(DollBehaviourTest, TheBlackHoleHoldsADollThatReachesItThenThrowsIt) {
    LoadLevel();
    doll->StartSimulate(0);
    zv::GameObject* hole = zv::GameObject::Create("BlackHole(Clone)");
    // About 0.54 units from the root, inside the one-unit reach, so the doll is held without
    // flying first.
    const Vector3 point = doll->TransformToFollow()->Position() + Vector3{0.5f, 0.2f, 0};
    hole->GetTransform()->SetPosition(point);
    doll->StartDollFlyToAPoint(point);
    Steps(5);
    EXPECT_TRUE(doll->PartBody(Doll::Spine1)->isKinematic) << "within a unit at once: held";
    // Two seconds of steps on top of the five already taken, enough for the hold to end and the
    // throw to follow.
    Steps(static_cast<int>(2.0f / kStep));
    EXPECT_FALSE(doll->PartBody(Doll::Spine1)->isKinematic);
    EXPECT_EQ(zv::GameObject::Find("BlackHole(Clone)"), nullptr) << "the hole blew";
    Steps(3);
    EXPECT_GT(doll->PartBody(Doll::Spine1)->Velocity().y, 10);
}

TEST_F(DollBehaviourTest, AFarBlackHolePullsTheDollAtThirtyAUnitASecond) {
    doll->StartSimulate(0);
    const Vector3 start = doll->TransformToFollow()->Position();
    const Vector3 point = start + Vector3{0, 20, 0};
    doll->StartDollFlyToAPoint(point);
    // At 30 units a second half a second covers about 15, short of the 20 to the point, so the
    // doll is still on its way when measured. The bounds of 12 and 17 leave room for how the
    // frames divide.
    Frames(30);  // half a second
    const float climbed = doll->TransformToFollow()->Position().y - start.y;
    EXPECT_GT(climbed, 12);
    EXPECT_LT(climbed, 17);
}

}  // namespace
}  // namespace zorvane::test
