#pragma once
// Timing of physics-step frames for the run benchmarks: each frame is timed on its own and
// the median goes into the report, with the run started afresh every `stepsPerRun` frames
// (outside the timing) so the measured steps are the busy ones after a push.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace zv_bench {

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// `scene` offers `engine` and `StartRun()`.
template <class Scene>
void TimeSteps(benchmark::State& state, Scene& scene, int stepsPerRun, float step) {
    std::vector<double> seconds;
    int n = 0;
    for (auto _ : state) {
        if (n++ % stepsPerRun == 0) {
            state.PauseTiming();
            scene.StartRun();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        scene.engine.Frame(step);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["median_ms"] = Median(seconds) * 1000.0;
}

}  // namespace zv_bench
