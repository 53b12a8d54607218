// A run on every built-in level, with its traps: the doll on the default vehicle (the
// catalogue's first) and on foot, pushed at full power, comes to rest within a minute of game
// time and never leaves the level; and a picture of the start with the doll on the vehicle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/data/App.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/Vehicle.h"
#include "game/physics/VehiclePart.h"
#include "game/ui/LevelColors.h"
#include "tests/game/physics/DollScene.h"
#include "tests/game/run/LevelFixture.h"

namespace zorvane {
namespace {

class LevelRunTest : public test::DollScene, public ::testing::WithParamInterface<std::string> {
  protected:
    static constexpr int kMinute = 3000;  // physics steps in 60 s
    // The game's end countdown: three steps of 0.75 s that a new movement cancels.
    static constexpr int kCountdownSteps = 113;

    Level* Load() {
        zv::GameObject* go = zv::Resources::Instantiate("LevelsNew/" + GetParam());
        return go ? go->GetComponent<Level>() : nullptr;
    }

    // The vehicles of the catalogue without the empty choice, cheapest first; the first is the
    // default one.
    static std::vector<std::string> VehicleNames() {
        std::vector<std::string> names;
        for (const std::string& name : App::VehicleNames()) {
            if (name.find("None") == std::string::npos) names.push_back(name);
        }
        return names;
    }
    static std::string DefaultVehicle() { return VehicleNames().empty() ? "" : VehicleNames().front(); }
    // A vehicle as the run sets it up after the level: the rider in the vehicle's first pose,
    // told it rides it.
    Vehicle* Ride(Doll* doll, const std::string& name = DefaultVehicle()) {
        zv::GameObject* go = zv::Resources::Instantiate("VehiclesNew/" + name);
        Vehicle* vehicle = go ? go->GetComponent<Vehicle>() : nullptr;
        if (!vehicle) return nullptr;
        EXPECT_FALSE(vehicle->Poses().empty());
        if (!vehicle->Poses().empty()) doll->SetPose(*vehicle->Poses().front());
        vehicle->SetDoll(doll);
        if (Game* g = Game::Instanse()) g->SetVehicle(vehicle);
        return vehicle;
    }
    // A run as the game plays it, on the vehicle named or on foot (""): the push starts the
    // doll, the level's spawners and the vehicle and tells the traps; then the doll must come
    // to rest for the length of the end countdown within a minute, every part inside the level.
    void RunToRest(const std::string& vehicleName) {
        LoadEffects();
        MakeGame();
        Level* level = Load();
        ASSERT_NE(level, nullptr);
        const zv::Bounds bounds = test::LevelBounds(*level);
        Doll* doll = MakeDoll("Simple", vehicleName.empty() ? 0 : -1);
        ASSERT_NE(doll, nullptr);
        Vehicle* vehicle = nullptr;
        if (!vehicleName.empty()) {
            vehicle = Ride(doll, vehicleName);
            ASSERT_NE(vehicle, nullptr) << vehicleName;
        }
        Steps(1);
        int restSince = -1;
        doll->MoveStart += [&] { restSince = -1; };
        if (vehicle) doll->HoldersBreakForce += vehicle->AddDollHoldersBreakForce();
        doll->StartSimulate(1);
        level->Spawn();
        if (vehicle) {
            vehicle->StartSimulate(1, false);
            EXPECT_TRUE(doll->IsHoldVehicle()) << "the rider holds the vehicle, not the start under it";
        }
        Game::Instanse()->StartDismount();
        int restedAt = -1;
        float maxX = 0;
        for (int i = 0; i < kMinute && restedAt < 0; ++i) {
            Steps(1);
            for (const auto& [name, part] : doll->Parts()) {
                zv::Rigidbody* body = part ? part->Rigidbody() : nullptr;
                if (!body) continue;
                const zv::Vector3 p = body->Position();
                maxX = std::max(maxX, p.x);
                ASSERT_TRUE(p.x > bounds.Min().x && p.x < bounds.Max().x && p.y > bounds.Min().y)
                    << name << " left the level at step " << i << ": " << p.x << ", " << p.y;
            }
            const bool resting = doll->IsSleep();
            if (resting && restSince < 0) restSince = i;
            if (!resting) restSince = -1;
            if (restSince >= 0 && i - restSince >= kCountdownSteps && i > 50) restedAt = i;
        }
        EXPECT_GE(restedAt, 0) << "still moving after a minute";
        EXPECT_GT(maxX, 6.0f) << "the push should carry the doll off the start";
        std::printf("%s (%s): rest at step %d, farthest x %.1f\n", GetParam().c_str(),
                    vehicleName.empty() ? "on foot" : vehicleName.c_str(), restedAt, maxX);
        RecordProperty("restStep", restedAt);
        RecordProperty("farthest", std::to_string(maxX));
    }
};

TEST_P(LevelRunTest, TheDollComesToRestInsideTheLevel) {
    RunToRest(DefaultVehicle());
}

TEST_P(LevelRunTest, OnFootTheDollComesToRestInsideTheLevel) {
    RunToRest("");
}

TEST_P(LevelRunTest, PictureOfTheStart) {
    LoadEffects();
    MakeGame();
    Level* level = Load();
    ASSERT_NE(level, nullptr);
    Doll* doll = MakeDoll("Simple", -1);
    ASSERT_NE(doll, nullptr);
    // Each level's picture shows the next vehicle of the catalogue, so the pictures show them all.
    const std::vector<std::string> levels = test::LevelTemplateNames();
    const std::vector<std::string> vehicles = VehicleNames();
    ASSERT_FALSE(vehicles.empty());
    const size_t index =
        static_cast<size_t>(std::find(levels.begin(), levels.end(), GetParam()) - levels.begin());
    const std::string& vehicle = vehicles[index % vehicles.size()];
    ASSERT_NE(Ride(doll, vehicle), nullptr) << vehicle;
    zv::Camera* cam = test::MakeCamera({4, 2.5f, 0}, 7);
    LevelColors::Apply(cam, level->GetTransform());
    Steps(2);
    const std::string file = test::ShotFolder() + "/start-" + test::LevelTestName(GetParam()) + ".png";
    EXPECT_TRUE(zv::Screenshot::Save(file, 1280, 720));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelRunTest, ::testing::ValuesIn(test::LevelTemplateNames()),
                         test::LevelParamName);

}  // namespace
}  // namespace zorvane
