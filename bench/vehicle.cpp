// One physics step of the doll on the heaviest vehicle of the catalogue on the largest built-in
// level (the one with the most colliders), as a run plays it: the level made first, the rider
// in the vehicle's first pose, holders glued at the push, wheel motors, contacts with the
// course, joint feedback and break checks, the grounded search, behaviours and scoring. A run
// is started again every few seconds, so the steps measured are those of a vehicle under way.
// Reported: the time of one frame of one physics step, and its median ("median_ms").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/StepTiming.h"
#include "bench/TemplatePicks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPose.h"
#include "game/physics/Vehicle.h"
#include "game/physics/VehiclePart.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Game.h"
#include "game/run/ScorePanel.h"
#include "game/ui/ParticlesManager.h"

namespace {

using namespace zv;
using namespace zorvane;

constexpr float kStep = 0.02f;
// Five seconds of a run; then it starts again.
constexpr int kStepsPerRun = 250;

// The game scene of a run, without its interface.
struct Scene {
    Engine engine;
    std::string levelName, vehicleName;
    Doll* doll = nullptr;
    Vehicle* vehicle = nullptr;

    Scene() {
        Log::SetMinLevel(LogLevel::Warning);  // doll and vehicle log every step
        App::UserData().SlowMo().Set(false);  // a frame is then always one physics step
        GameObject* game = GameObject::Create("Game");
        game->AddComponent<Game>()->SetScorePanel(game->AddComponent<ScorePanel>());
        game->GetComponent<Game>()->SetReplayManager(game->AddComponent<ReplayManager>());
        Resources::Instantiate(ParticlesManager::kTemplate);
        levelName = zv_bench::Pick("LevelsNew/", zv_bench::SolidColliders);
        vehicleName = zv_bench::Pick("VehiclesNew/", zv_bench::TotalMass);
        Resources::Instantiate("LevelsNew/" + levelName);
        engine.Frame(kStep);
    }

    // A new doll on a new vehicle at the start, pushed at full power, one step under way.
    void StartRun() {
        if (doll) Object::Destroy(doll->GetGameObject());
        if (vehicle) Object::Destroy(vehicle->GetGameObject());
        engine.Frame(kStep);
        doll = Resources::Instantiate("DollsNew/Simple")->GetComponent<Doll>();
        doll->SetHead();
        vehicle = Resources::Instantiate("VehiclesNew/" + vehicleName)->GetComponent<Vehicle>();
        doll->SetPose(*vehicle->Poses().front());
        vehicle->SetDoll(doll);
        Game::Instanse()->SetDoll(doll);
        Game::Instanse()->SetVehicle(vehicle);
        engine.Frame(kStep);
        Random::InitState(1);
        doll->HoldersBreakForce += vehicle->AddDollHoldersBreakForce();
        doll->StartSimulate(1);
        vehicle->StartSimulate(1, false);
        engine.Frame(kStep);
    }
};

void BM_DollOnVehicleStep(benchmark::State& state) {
    Scene scene;
    state.SetLabel(scene.vehicleName + " on " + scene.levelName);
    zv_bench::TimeSteps(state, scene, kStepsPerRun, kStep);
}
BENCHMARK(BM_DollOnVehicleStep)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
