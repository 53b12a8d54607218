// The achievement counters are raised only by their writers, and only in a run of the normal
// mode: the same events (seconds in the air, flips, a bone break, a torn-off part, a broken
// vehicle part, points on the score panel) in the other modes, or with no run at all (the
// menu's demo rider), leave every counter where it was.
#include "game/data/GameData.h"
#include "game/physics/ScoreType.h"
#include "game/physics/Vehicle.h"
#include "game/physics/VehiclePart.h"
#include "tests/game/physics/DollScene.h"

namespace zorvane::test {
namespace {

struct Counters {
    float air, flips, bones, parts, vehicleParts, points;
};

Counters Read() {
    return {GameData::onAirTime(),     GameData::doFlip(),           GameData::breakBoneTime(),
            GameData::dismemberPart(), GameData::breakPartVehicle(), GameData::scorePoint()};
}

struct Case {
    const char* what;
    GameMode mode;
    bool withRun;
    bool counts;
};

class ArchivementWritersTest : public DollScene, public ::testing::WithParamInterface<Case> {};

TEST_P(ArchivementWritersTest, OnlyARunOfTheNormalModeCounts) {
    const Case& c = GetParam();
    GameData::mode = c.mode;
    const Counters before = Read();
    // The events of a run, one of each kind, fed straight to their writers.
    Game* game = c.withRun ? MakeGame() : nullptr;
    LoadLevel();
    Doll* doll = MakeDoll("Simple");
    ASSERT_NE(doll, nullptr);
    zv::GameObject* cart = zv::Resources::Instantiate("VehiclesNew/Shop Cart");
    ASSERT_NE(cart, nullptr);
    auto* vehicle = cart->GetComponent<Vehicle>();
    vehicle->SetDoll(doll);
    if (game) game->SetVehicle(vehicle);
    Steps(1);
    doll->ArrowEnd->GetGameObject()->SetActive(false);
    doll->StartSimulate(0);
    // Half a second off the ground, then two turns over.
    for (int i = 0; i < 4; ++i) doll->SimulateStep({1 + 0.125f * static_cast<float>(i), 0.125f, 5, 0, false});
    for (int i = 0; i < 30; ++i)
        doll->SimulateStep({2 + 0.125f * static_cast<float>(i), 0.125f, 5, 30, true});
    DollPart* leg = doll->GetPart(Doll::LegLU);
    leg->Damage(doll->DamageToBrake + 50, {leg->GetTransform()->Position()}, 1);
    doll->PartOnTear(doll->GetPart(Doll::ArmLL));
    auto parts = cart->GetComponentsInChildren<VehiclePart>();
    ASSERT_FALSE(parts.empty());
    parts.front()->OnJointBreak(100000);
    if (game) panel->AddScore(500, ScoreType::Regular, "", false);

    const Counters after = Read();
    if (c.counts) {
        EXPECT_FLOAT_EQ(after.air - before.air, 0.5f);
        EXPECT_FLOAT_EQ(after.flips, 2) << "the flips of the latest run, set not added";
        EXPECT_FLOAT_EQ(after.bones - before.bones, 1);
        EXPECT_FLOAT_EQ(after.parts - before.parts, 1);
        EXPECT_FLOAT_EQ(after.vehicleParts - before.vehicleParts, 1);
        EXPECT_GE(after.points - before.points, 500);
    } else {
        EXPECT_FLOAT_EQ(after.air, before.air);
        EXPECT_FLOAT_EQ(after.flips, before.flips);
        EXPECT_FLOAT_EQ(after.bones, before.bones);
        EXPECT_FLOAT_EQ(after.parts, before.parts);
        EXPECT_FLOAT_EQ(after.vehicleParts, before.vehicleParts);
        EXPECT_FLOAT_EQ(after.points, before.points);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ArchivementWritersTest,
                         ::testing::Values(Case{"NormalRun", GameMode::Normal, true, true},
                                           Case{"OnlineMatch", GameMode::OnlineFake, true, false},
                                           Case{"Sandbox", GameMode::CheatMode, true, false},
                                           Case{"CustomLevel", GameMode::Editor, true, false},
                                           Case{"MenuDemoWithoutARun", GameMode::Normal, false, false}),
                         [](const auto& p) { return std::string(p.param.what); });

}  // namespace
}  // namespace zorvane::test
