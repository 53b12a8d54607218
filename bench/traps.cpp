// One physics step of the most trap-heavy built-in level (the one with the most traps) with
// the doll on the heaviest vehicle, as a run plays it: traps swinging, sliding, spinning,
// aiming and waiting, the doll and the vehicle under way. Three scenes, side by side in one
// program: the level as it is after the push ("traps"), the same before anything could set a
// trap off, that is without the push's message to the traps ("idle"), and the same level
// with its traps taken out ("bare"). A run is started again every few seconds.
// Reported: the time of one frame of one physics step, and its median ("median_ms").
#include <benchmark/benchmark.h>

#include <string>

#include "bench/StepTiming.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPose.h"
#include "game/physics/Vehicle.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Game.h"
#include "game/run/Level.h"
#include "game/run/ScorePanel.h"
#include "game/ui/ParticlesManager.h"

namespace {

using namespace zv;
using namespace zorvane;

constexpr float kStep = 0.02f;
// Five seconds of a run; then it starts again.
constexpr int kStepsPerRun = 250;

enum class Traps { Working, Idle, Removed };

int TrapCount(const GameObject& level) {
    Transform* traps = level.GetTransform()->Find("Traps");
    return traps ? traps->ChildCount() : 0;
}

float TotalMass(const GameObject& go) {
    float mass = 0;
    for (const Rigidbody* body : go.GetComponentsInChildren<Rigidbody>(true)) mass += body->mass;
    return mass;
}

struct Scene {
    Engine engine;
    Traps traps;
    std::string levelName, vehicleName;
    Level* level = nullptr;
    Doll* doll = nullptr;
    Vehicle* vehicle = nullptr;

    explicit Scene(Traps t) : traps(t) {
        Log::SetMinLevel(LogLevel::Warning);
        App::UserData().SlowMo().Set(false);  // a frame is then always one physics step
        GameObject* game = GameObject::Create("Game");
        game->AddComponent<Game>()->SetScorePanel(game->AddComponent<ScorePanel>());
        game->GetComponent<Game>()->SetReplayManager(game->AddComponent<ReplayManager>());
        Resources::Instantiate(ParticlesManager::kTemplate);
        levelName = Pick("LevelsNew/", [](const GameObject& go) { return static_cast<float>(TrapCount(go)); });
        vehicleName = Pick("VehiclesNew/", [](const GameObject& go) { return TotalMass(go); });
        GameObject* go = Resources::Instantiate("LevelsNew/" + levelName);
        if (traps == Traps::Removed) {
            if (Transform* group = go->GetTransform()->Find("Traps")) Object::DestroyImmediate(group->GetGameObject());
        }
        level = go->GetComponent<Level>();
        engine.Frame(kStep);
    }

    template <class Score>
    std::string Pick(const std::string& folder, Score score) {
        std::string best;
        float bestScore = -1;
        for (const std::string& path : Resources::List(folder, {".json"})) {
            GameObject* go = Resources::Instantiate(path);
            if (!go) continue;
            const float s = score(*go);
            if (s > bestScore) {
                bestScore = s;
                best = path.substr(path.find('/') + 1);
            }
            Object::DestroyImmediate(go);
        }
        return best;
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
        if (traps == Traps::Working) Game::Instanse()->StartDismount();
        engine.Frame(kStep);
    }
};

void Run(benchmark::State& state, Traps traps) {
    Scene scene(traps);
    state.SetLabel(scene.vehicleName + " on " + scene.levelName + " (" + std::to_string(TrapCount(*scene.level->GetGameObject())) +
                   " traps)");
    zv_bench::TimeSteps(state, scene, kStepsPerRun, kStep);
    state.counters["objects"] = static_cast<double>(scene.engine.Objects().size());  // in the scene
}

void BM_TrapLevelStep(benchmark::State& state) { Run(state, Traps::Working); }
void BM_TrapLevelIdleStep(benchmark::State& state) { Run(state, Traps::Idle); }
void BM_TrapLevelBareStep(benchmark::State& state) { Run(state, Traps::Removed); }
BENCHMARK(BM_TrapLevelStep)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrapLevelIdleStep)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrapLevelBareStep)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
