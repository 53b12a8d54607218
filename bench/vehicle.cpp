// One physics step of the doll on the heaviest vehicle of the catalogue on the largest built-in
// level (the one with the most colliders), as a run plays it: the level made first, the rider
// in the vehicle's first pose, holders glued at the push, wheel motors, contacts with the
// course, joint feedback and break checks, the grounded search, behaviours and scoring. A run
// is started again every few seconds, so the steps measured are those of a vehicle under way.
// Reported: the time of one frame of one physics step, and its median ("median_ms").
#include <benchmark/benchmark.h>

#include <string>

#include "bench/RunScene.h"
#include "bench/StepTiming.h"
#include "engine/physics/Collider.h"

namespace {

using namespace zv;
using namespace zorvane;

// The game scene of a run on the largest level.
struct Scene : zv_bench::RunScene {
    std::string levelName;

    Scene() {
        levelName = zv_bench::Pick("LevelsNew/",
                                   zv_bench::SolidColliders);
        Resources::Instantiate("LevelsNew/" + levelName);
        engine.Frame(zv_bench::kRunStep);
    }
};

void BM_DollOnVehicleStep(benchmark::State& state) {
    Scene scene;
    state.SetLabel(scene.vehicleName + " on " + scene.levelName);
    zv_bench::TimeSteps(state, scene, zv_bench::kStepsPerRun, zv_bench::kRunStep);
}
BENCHMARK(BM_DollOnVehicleStep)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
