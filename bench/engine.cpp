// One engine frame with a thousand updating objects and two hundred running sequences.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

// Turns its object a degree further in Update; a running Pulse adds to the same angle, so that
// object turns faster.
class Spinner : public zv::Component {
    ZV_COMPONENT(Spinner, zv::Component)
public:
    float angle = 0;
    void Update() override {
        angle += 1.0f;
        GetTransform()->SetLocalEulerAngles({0, 0, angle});
    }
    // Never finishes by itself: each round waits for the next frame, adds half a degree, then
    // waits at least 0.01 s.
    zv::Sequence Pulse() {
        for (;;) {
            co_await zv::NextFrame();
            angle += 0.5f;
            co_await zv::WaitSeconds(0.01);
        }
    }
};

}  // namespace

ZV_REGISTER(Spinner) {}

static void BM_EngineFrame(benchmark::State& state) {
    zv::Log::SetEchoToStderr(false);
    zv::Engine engine;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 1000; ++i) {
        zv::GameObject* go = zv::GameObject::Create("Spinner " + std::to_string(i));
        spinners.push_back(go->AddComponent<Spinner>());
    }
    // One sequence each on the first 200 objects; the other 800 have only Update.
    for (int i = 0; i < 200; ++i) spinners[static_cast<size_t>(i)]->StartSequence(spinners[static_cast<size_t>(i)]->Pulse());
    engine.RunFrames(5);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    // Scaled up from the first object, not summed: one running sequence there gives 1 * 200 = 200.
    state.counters["sequences"] = static_cast<double>(spinners[0]->RunningSequenceCount() * 200);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
