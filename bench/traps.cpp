// One physics step of the most trap-heavy built-in level (the one with the most traps) with
// the doll on the heaviest vehicle, as a run plays it: traps swinging, sliding, spinning,
// aiming and waiting, the doll and the vehicle under way. Three scenes, side by side in one
// program: the level as it is after the push ("traps"), the same before anything could set a
// trap off, that is without the push's message to the traps ("idle"), and the same level
// with its traps taken out ("bare"). A run is started again every few seconds.
// Reported: the time of one frame of one physics step, and its median ("median_ms").
#include <benchmark/benchmark.h>

#include <string>

#include "bench/RunScene.h"
#include "bench/StepTiming.h"
#include "engine/core/Transform.h"
#include "game/physics/Level.h"

namespace {

using namespace zv;
using namespace zorvane;

enum class Traps { Working, Idle, Removed };

int TrapCount(const GameObject& level) {
    Transform* traps = level.GetTransform()->Find("Traps");
    return traps ? traps->ChildCount() : 0;
}

// The game scene of a run on the level with the most traps.
struct Scene : zv_bench::RunScene {
    std::string levelName;
    Level* level = nullptr;

    explicit Scene(Traps traps) {
        tellTraps = traps == Traps::Working;
        levelName = zv_bench::Pick("LevelsNew/", [](const GameObject& go) { return static_cast<float>(TrapCount(go)); });
        GameObject* go = Resources::Instantiate("LevelsNew/" + levelName);
        if (traps == Traps::Removed) {
            if (Transform* group = go->GetTransform()->Find("Traps")) Object::DestroyImmediate(group->GetGameObject());
        }
        level = go->GetComponent<Level>();
        engine.Frame(zv_bench::kRunStep);
    }
};

void Run(benchmark::State& state, Traps traps) {
    Scene scene(traps);
    state.SetLabel(scene.vehicleName + " on " + scene.levelName + " (" + std::to_string(TrapCount(*scene.level->GetGameObject())) +
                   " traps)");
    zv_bench::TimeSteps(state, scene, zv_bench::kStepsPerRun, zv_bench::kRunStep);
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
