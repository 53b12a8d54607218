// The run in the real game scene, on the largest built-in level (the most solid colliders,
// "10. Slide Hill") with the heaviest vehicle ("Truck"):
//   BM_HeadlessRun  the single run of `zorvane --run` in one process: a fresh data folder and
//                   state, the scene built, the push, frames as long as the physics allows
//                   until the end screen. Reported: game seconds (push to end screen) per wall
//                   second of all of it ("game_s_per_wall_s"; the program's own start left out).
//   BM_HeadlessRunAfterPush  the same from the push to the completion only.
//   BM_RunFrame     one frame of 1/60 s in the window's way mid-run at 1280 x 720 on the
//                   software renderer (drawing included); a run is started again every four
//                   seconds of it, so the frames measured are those of a doll under way.
//                   Reported: the median ("median_ms").
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/GameSession.h"
#include "bench/StepTiming.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/run/Game.h"
#include "game/run/PowerBar.h"
#include "game/scenes/HeadlessRun.h"

namespace {

using namespace zv;
using namespace zorvane;
using zv_bench::kFrame;

RunOptions LargestRun() {
    RunOptions options;
    options.level = "10. Slide Hill";
    options.vehicle = "Truck";
    options.power = 1.0f;
    options.seed = 1;
    return options;
}

void BM_HeadlessRun(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        zv_bench::GameSession session(false);
        App::Init();
        const RunResult result = HeadlessRun::Play(session.engine(), LargestRun());
        const auto t1 = std::chrono::steady_clock::now();
        if (!result.ended) state.SkipWithError("the run did not end");
        gameSeconds += result.gameSeconds;
        wallSeconds += std::chrono::duration<double>(t1 - t0).count();
        benchmark::DoNotOptimize(result.total);
    }
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMillisecond)->Iterations(5);

// The push-to-end share alone: the scene is built outside the timing.
void BM_HeadlessRunAfterPush(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zv_bench::GameSession session(false);
        App::Init();
        RunOptions options = LargestRun();
        Game::randomSeed = options.seed;
        Game::SetVehicleName(options.vehicle);
        App::SetCurrentLevelName(options.level);
        GameData::mode = GameMode::Normal;
        Engine& engine = session.engine();
        engine.LoadSceneNow("Game");
        Game* game = Game::Instanse();
        for (int i = 0; game && !game->IsSetUp() && i < 10; ++i) engine.Frame(HeadlessRun::FrameSeconds());
        state.ResumeTiming();
        const double start = Time::NowPrecise();
        const auto t0 = std::chrono::steady_clock::now();
        game->PlayButtonClick();
        while (!game->IsCompleted() && Time::NowPrecise() - start < 300)
            engine.Frame(HeadlessRun::FrameSeconds());
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        gameSeconds += Time::NowPrecise() - start;
    }
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_HeadlessRunAfterPush)->Unit(benchmark::kMillisecond)->Iterations(5);

// The game scene in the window's way: frames of 1/60 s, drawn.
struct WindowRun {
    zv_bench::GameSession session;
    Engine& engine = session.engine();

    WindowRun() { App::Init(); }
    void StartRun() {
        Game::ResetForTests();
        Game::randomSeed = 1;
        Game::SetVehicleName("Truck");
        App::SetCurrentLevelName("10. Slide Hill");
        GameData::mode = GameMode::Normal;
        engine.LoadSceneNow("Game");
        for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
        if (Game* game = Game::Instanse()) {
            if (PowerBar* bar = game->_powerBar.Get()) bar->SetValue(1.0f);
            game->PlayButtonClick();
        }
        // A second under way.
        for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    }
};

void BM_RunFrame(benchmark::State& state) {
    WindowRun run;
    zv_bench::TimeSteps(state, run, 240, kFrame);
}
BENCHMARK(BM_RunFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
