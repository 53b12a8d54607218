// Every vehicle template: it loads as a vehicle of breakable parts and hinged wheels with
// its poses and icon, and a picture of it with its rider is written for people to look at.
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "game/physics/DollPose.h"
#include "tests/game/physics/VehicleScene.h"
#include "tests/game/run/LevelFixture.h"

namespace zorvane::test {
namespace {

// The parameter is the bare template name, as MakeVehicle puts the folder in front of it.
class VehicleTemplateTest : public VehicleScene, public ::testing::WithParamInterface<std::string> {};

// No game is made and no step is run, so the checks see the vehicle just as it comes out of
// loading.
TEST_P(VehicleTemplateTest, LoadsWithPartsWheelsPosesAndIcon) {
    Vehicle* vehicle = MakeVehicle(GetParam());
    ASSERT_NE(vehicle, nullptr);
    ASSERT_GE(vehicle->Parts().size(), 3u);
    int breakable = 0, wheels = 0;
    for (const auto& part : vehicle->Parts()) {
        SCOPED_TRACE(part->GetGameObject()->Name());
        EXPECT_EQ(part->Vehicle(), vehicle);
        ASSERT_NE(part->Rigidbody(), nullptr);
        EXPECT_TRUE(part->Rigidbody()->isKinematic) << "vehicles wait kinematic for the push";
        EXPECT_GT(part->Rigidbody()->mass, 0.0f);
        // Wheels are sorted out first, so a wheel never counts as a breakable part. A part that is
        // neither a wheel nor held by a fixed joint, such as the body the others hang on, gets the
        // common checks above and nothing more.
        if (auto* wheel = dynamic_cast<VehicleWheel*>(part.Get())) {
            ++wheels;
            ASSERT_NE(wheel->HingeJoint(), nullptr);
            EXPECT_NE(wheel->HingeJoint()->connectedBody.Get(), nullptr);
            // Motor and brake both wait for the start. The damper must be set in the template
            // already, since it is what slows the wheel once the spring is switched on.
            EXPECT_FALSE(wheel->HingeJoint()->useMotor);
            EXPECT_FALSE(wheel->HingeJoint()->useSpring);
            EXPECT_GT(wheel->HingeJoint()->spring.damper, 0.0f) << "the brake";
        } else if (auto* joint = part->GetComponent<zv::FixedJoint>()) {
            ++breakable;
            EXPECT_NE(joint->connectedBody.Get(), nullptr);
            // Infinity is the value the unbreakable switch puts here, so a template that shipped
            // with it would have a part that no hit can take off.
            EXPECT_TRUE(std::isfinite(joint->breakForce));
            EXPECT_TRUE(std::isfinite(joint->breakTorque));
        }
    }
    EXPECT_GE(breakable, 2);
    // These two are let off the wheel count, but still need their parts, poses and icon.
    if (GetParam() != "Fit Ball" && GetParam() != "Rocket") {
        EXPECT_GE(wheels, 2);
    }
    EXPECT_GE(vehicle->Poses().size(), 2u);
    for (const auto& pose : vehicle->Poses()) {
        // An ASSERT, because front() on an empty list is undefined.
        ASSERT_FALSE(pose->Names().empty());
        EXPECT_NE(pose->Names().front(), DollPose::kArrow) << "the vehicle pushes, not the rider";
    }
    EXPECT_NE(zv::Sprite::Load("VehicleIconsNew/" + GetParam()), nullptr);
    // Something has to set the vehicle moving: a body that is shoved at the start, a body with
    // steady thrust, or wheels.
    EXPECT_TRUE(vehicle->PushBody() || vehicle->MoveBody() || wheels > 0);
    // The rider finds its vehicle on the vehicles' two layers only.
    for (const zv::Collider* c : vehicle->GetComponentsInChildren<zv::Collider>(true)) {
        const int layer = c->GetGameObject()->Layer();
        EXPECT_TRUE(layer == Vehicle::kPartLayer || layer == Vehicle::kWheelLayer)
            << c->GetGameObject()->Name() << " on layer " << layer;
    }
}

TEST_P(VehicleTemplateTest, PictureWithItsRider) {
    LoadEffects();
    MakeGame();
    FlatGround();
    Vehicle* vehicle = MakeVehicle(GetParam());
    ASSERT_NE(vehicle, nullptr);
    // The vehicle is never pushed, so it stays kinematic and the picture shows the rider in the
    // first pose.
    Doll* doll = Ride(vehicle);
    ASSERT_NE(doll, nullptr);
    zv::Camera* cam = MakeCamera({0, 1.4f, 0}, 2.2f);
    cam->backgroundColor = zv::Color::FromBytes(200, 200, 200);
    Steps(2);
    const std::string file = ShotFolder() + "/vehicle-" + VehicleTestName({GetParam(), 0}) + ".png";
    EXPECT_TRUE(zv::Screenshot::Save(file, 960, 540));
}

TEST_P(VehicleTemplateTest, AWheelShowsSharpAtRestAndBlurredWhenItSpins) {
    Vehicle* vehicle = MakeVehicle(GetParam());
    ASSERT_NE(vehicle, nullptr);
    Steps(1);
    // Power 0 releases the parts from their kinematic wait without shoving the vehicle.
    vehicle->StartSimulate(0, false);
    for (const auto& part : vehicle->Parts()) {
        auto* wheel = dynamic_cast<VehicleWheel*>(part.Get());
        if (!wheel) continue;
        SCOPED_TRACE(wheel->GetGameObject()->Name());
        const zv::Transform* sharpAt = wheel->GetTransform()->Find("sharp");
        const zv::Transform* blurAt = wheel->GetTransform()->Find("blur");
        // Both children are dereferenced next, so a template whose wheel lacks either name must
        // stop here.
        ASSERT_TRUE(sharpAt && blurAt);
        const auto* sharp = sharpAt->GetComponent<zv::SpriteRenderer>();
        const auto* blur = blurAt->GetComponent<zv::SpriteRenderer>();
        for (const float spin : {0.0f, -40.0f}) {
            wheel->Rigidbody()->SetAngularVelocity({0, 0, spin});
            // Update is called directly, with no physics step after the spin is set, so the motor
            // and the hinge cannot change the spin before the picture is worked out.
            wheel->Update();
            EXPECT_FLOAT_EQ(sharp->color.a, spin == 0 ? 1.0f : 0.0f) << spin;
            EXPECT_FLOAT_EQ(blur->color.a, spin == 0 ? 0.0f : 1.0f) << spin;
        }
    }
}

// Each of the three tests above runs once for every name in the list.
INSTANTIATE_TEST_SUITE_P(Catalogue, VehicleTemplateTest, ::testing::ValuesIn(VehicleTemplateNames()),
                         VehicleTestName);

}  // namespace
}  // namespace zorvane::test
