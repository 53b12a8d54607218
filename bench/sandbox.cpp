// The sandbox in the game scene, with things dropped into it by the tap-to-spawn:
//   BM_SandboxFrame      one frame of 1/60 s at 1280 x 720 on the software renderer, drawn,
//                        with 10 dropped characters, 5 vehicles and 20 props falling and
//                        tumbling (the run is set up and dropped into afresh every 2 s, outside
//                        the timing, so the frames measured are busy ones);
//   BM_SandboxStep/N     one physics step (a frame of 0.02 s, not drawn) with N dropped
//                        characters tumbling, for N = 1, 2, 4, 8, 16.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/GameSession.h"
#include "bench/StepTiming.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Toggle.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/run/CheatModeController.h"
#include "game/run/Game.h"
#include "game/run/PowerBar.h"

namespace {

using namespace zv;
using namespace zorvane;
using zv_bench::kFrame;

struct SandboxRun {
    SandboxRun(bool draw, int dolls, int vehicles, int props)
        : session(draw), engine(session.engine()), dolls(dolls), vehicles(vehicles), props(props) {
        App::Init();
    }

    // Drops `count` of a kind at clear points of the upper screen, a few frames apart.
    void Drop(CheatModeController& sandbox, Toggle* kind, int count) {
        kind->SetIsOn(true);
        int made = 0;
        for (int round = 0; round < 20 && made < count; ++round) {
            for (float y : {0.92f, 0.80f}) {
                for (float x = 0.05f; x < 0.96f && made < count; x += 0.09f) {
                    const float sx = x * static_cast<float>(Screen::Width());
                    const float sy = y * static_cast<float>(Screen::Height());
                    if (sandbox.SpawnAt({sx + 13.0f * static_cast<float>(round), sy, 0})) ++made;
                }
            }
            for (int i = 0; i < 6; ++i) engine.Frame(kFrame);  // out of the way of the next
        }
        kind->SetIsOn(false);
    }

    void StartRun() {
        Game::ResetForTests();
        Game::randomSeed = 1;
        GameData::mode = GameMode::CheatMode;
        engine.LoadSceneNow("Game");
        for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
        Game* game = Game::Instanse();
        CheatModeController* sandbox = CheatModeController::Instance();
        if (!game || !sandbox) return;
        if (GameObject* panel = sandbox->CheatModePanel.Get()) panel->SetActive(false);
        if (PowerBar* bar = game->_powerBar.Get()) bar->SetValue(1.0f);
        game->PlayButtonClick();
        for (int i = 0; i < 20; ++i) engine.Frame(kFrame);
        sandbox->maxDollSpawn = dolls;
        sandbox->maxVehicleSpawn = vehicles;
        sandbox->maxTrapSpawn = props;
        Drop(*sandbox, sandbox->SpawnDollToggle.Get(), dolls);
        Drop(*sandbox, sandbox->SpawnVehicleToggle.Get(), vehicles);
        Drop(*sandbox, sandbox->SpawnTrapToggle.Get(), props);
        spawned = sandbox->dollSpawned + sandbox->vehicleSpawned + sandbox->trapSpawned;
    }

    zv_bench::GameSession session;
    Engine& engine;
    int dolls, vehicles, props;
    int spawned = 0;
};

void BM_SandboxFrame(benchmark::State& state) {
    SandboxRun run(true, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    zv_bench::TimeSteps(state, run, 120, kFrame);
    state.counters["spawned"] = run.spawned;
}
BENCHMARK(BM_SandboxFrame)->Args({10, 5, 20})->Args({0, 0, 0})->Args({10, 0, 0})->Args({0, 5, 0})->Args({0, 0, 20})->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_SandboxStep(benchmark::State& state) {
    SandboxRun run(false, static_cast<int>(state.range(0)), 0, 0);
    zv_bench::TimeSteps(state, run, 100, 0.02f);
    state.counters["spawned"] = run.spawned;
}
BENCHMARK(BM_SandboxStep)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
