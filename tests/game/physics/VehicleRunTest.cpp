// Every vehicle on the flat test ground: pushed at full power it moves forward with its
// rider held until the holders give, and the shove itself breaks nothing; driven into a
// wall at full power it loses a part, and the break scores as a vehicle break.
#include <cstdio>

#include "engine/physics/Joint.h"
#include "game/physics/ScoreType.h"
#include "game/run/ScorePanel.h"
#include "tests/game/physics/VehicleScene.h"

namespace zorvane::test {
namespace {

class VehicleRunTest : public VehicleScene, public ::testing::WithParamInterface<std::string> {
  protected:
    static int HeldJoints(const Doll& doll) {
        int n = 0;
        for (const auto& j : doll.HoldersJoints()) {
            if (j && !j->IsDestroying()) ++n;
        }
        return n;
    }
};

TEST_P(VehicleRunTest, MovesForwardWithItsRiderHeld) {
    LoadEffects();
    MakeGame();
    Vehicle* vehicle = MakeVehicle(GetParam());
    ASSERT_NE(vehicle, nullptr);
    Doll* doll = Ride(vehicle);
    ASSERT_NE(doll, nullptr);
    FlatGround();
    Steps(2);
    zv::Rigidbody* body = Body(vehicle);
    ASSERT_NE(body, nullptr);
    const float startX = body->Position().x;
    Push(doll, vehicle, 1);
    Steps(1);
    EXPECT_TRUE(doll->IsHoldVehicle()) << "the holders take the vehicle at the push";
    EXPECT_GT(HeldJoints(*doll), 0);
    EXPECT_FALSE(body->isKinematic);
    int heldSteps = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        if (i == 10) {
            EXPECT_EQ(vehicle->GetBrokenPartsCount(), 0) << "the shove alone breaks nothing";
        }
        if (HeldJoints(*doll) == 0) continue;
        ++heldSteps;
        // While a holder holds, the rider stays with the vehicle.
        const zv::Vector3 seat = doll->PartBody(Doll::Spine1)->Position();
        ASSERT_LT(zv::Vector3::Distance(seat, body->Position()), 4.0f) << "step " << i;
    }
    EXPECT_GT(body->Position().x - startX, 3.0f) << "in 3 s";
    EXPECT_GE(heldSteps, 25) << "the rider should ride at least half a second on flat ground";
    std::printf("%s: moved %.1f, held %d steps, speed %.1f\n", GetParam().c_str(),
                body->Position().x - startX, heldSteps, body->Velocity().x);
}

TEST_P(VehicleRunTest, APartBreaksOffAgainstAWallAndScores) {
    LoadEffects();
    Game* game = MakeGame();
    Vehicle* vehicle = MakeVehicle(GetParam());
    ASSERT_NE(vehicle, nullptr);
    Doll* doll = Ride(vehicle);
    ASSERT_NE(doll, nullptr);
    FlatGround();
    Wall(9);
    Steps(2);
    Push(doll, vehicle, 1, true);
    vehicle->SetDismountPower(1);  // full throttle all the way
    int broken = 0;
    for (int i = 0; i < 400 && broken == 0; ++i) {
        Steps(1);
        broken = vehicle->GetBrokenPartsCount();
    }
    EXPECT_GT(broken, 0) << "nothing broke against the wall";
    ASSERT_NE(game->ScorePanel(), nullptr);
    const auto& scores = game->ScorePanel()->Scores();
    const auto it = scores.find(ScoreType::VehicleBreak);
    ASSERT_NE(it, scores.end());
    EXPECT_GT(it->second, 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, VehicleRunTest, ::testing::ValuesIn(VehicleTemplateNames()),
                         VehicleTestName);

}  // namespace
}  // namespace zorvane::test
