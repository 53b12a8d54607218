// Start-up of the game's process-wide state, and a flush of the preference store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/storage/PrefStore.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/Goal.h"
#include "game/data/Sl.h"
#include "game/data/StoredEntry.h"

namespace {

struct TempStore {
    TempStore() {
        char tmpl[] = "/tmp/zv-bench-data-XXXXXX";
        folder = mkdtemp(tmpl);
        zv::PrefStore::Shared().Close();
        zv::PrefStore::Shared().Open(folder + "/prefs.db");
    }
    ~TempStore() {
        zv::PrefStore::Shared().Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
};

// App::Init as at a start of the game after the first: the store holds the ownership
// flags already; the catalogue templates are read from the resources (cached after the
// first iteration unless `cold`) and the 330 goals are made.
void Startup(benchmark::State& state, bool cold) {
    TempStore store;
    zorvane::App::ResetForTests();
    zorvane::App::Init();
    for (auto _ : state) {
        if (cold) zv::Resources::Refresh();
        zorvane::App::ResetForTests();
        zorvane::App::Init();
        benchmark::DoNotOptimize(zorvane::App::Goals().data());
    }
    state.counters["goals"] = static_cast<double>(zorvane::App::Goals().size());
    state.counters["catalogue"] =
        static_cast<double>(zorvane::App::LevelNames().size() + zorvane::App::DollNames().size() +
                            zorvane::App::VehicleNames().size() + zorvane::App::PropNames().size());
    zorvane::App::ResetForTests();
}

void BM_AppStartup(benchmark::State& state) {
    Startup(state, false);
}
void BM_AppStartupColdResources(benchmark::State& state) {
    Startup(state, true);
}

// One flush of 100 changed entries (a mix of the store's three kinds), to a file on disk.
void BM_SaveHundredChangedEntries(benchmark::State& state) {
    TempStore store;
    zv::PrefStore& prefs = zv::PrefStore::Shared();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < 100; ++i) {
            const std::string key = "Bench " + std::to_string(i);
            if (i % 3 == 0)
                prefs.SetInt(key, round + i);
            else if (i % 3 == 1)
                prefs.SetFloat(key, static_cast<float>(round) * 0.5f + static_cast<float>(i));
            else
                prefs.SetString(key, "value " + std::to_string(round));
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(prefs.Save());
    }
}

}  // namespace

BENCHMARK(BM_AppStartup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppStartupColdResources)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveHundredChangedEntries)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
