// Replays, in Release:
//   BM_RunStep           one physics-step frame of the doll on the heaviest vehicle on the
//                        largest level, the runs recorded and not recorded in turn (a fresh run
//                        every five seconds): the mean frame of each ("plain_ms",
//                        "recorded_ms"; the samples fall on one frame in four, so the mean is
//                        what recording costs) and their ratio ("recorded_ratio"), and the
//                        median frame of each;
//   BM_OpenReplay        a stored 60-second replay of that run opened as the replay list does:
//                        read from its file, the replay scene built, the run rebuilt from its
//                        record and the clip made, up to the scene's first frame;
//   BM_SeekReplay        one write of ReplayTime in that scene, to times spread over the whole
//                        replay in a shuffled order (each a jump back or forth over its events);
//                        "max_ms" is the slowest.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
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
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "game/data/App.h"
#include "game/data/DismountData.h"
#include "game/data/UserData.h"
#include "game/physics/Doll.h"
#include "game/physics/Level.h"
#include "game/physics/ParticlesManager.h"
#include "game/physics/Vehicle.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Game.h"
#include "game/run/ScorePanel.h"
#include "game/run/ScoreReplayElement.h"
#include "game/scenes/Scenes.h"
#include "game/ui/ReplayScene.h"
#include "tests/game/scenes/GameStatics.h"

namespace {

using namespace zv;
using namespace zorvane;

constexpr float kStep = 0.02f;
constexpr int kStepsPerRun = 250;
constexpr int kReplaySteps = 3000;  // 60 s of game time

// The game scene's run below its root, as the run controller builds it.
struct RunScene {
    Engine& engine;
    bool recording;
    std::string levelName, vehicleName;
    GameObject* root = nullptr;
    Level* level = nullptr;
    Doll* doll = nullptr;
    Vehicle* vehicle = nullptr;
    ReplayManager* recorder = nullptr;
    ScorePanel* panel = nullptr;

    RunScene(Engine& e, bool record = false) : engine(e), recording(record) {
        App::UserData().SlowMo().Set(false);
        root = GameObject::Create("Game");
        auto* game = root->AddComponent<Game>();
        panel = root->AddComponent<ScorePanel>();
        recorder = root->AddComponent<ReplayManager>();
        game->SetScorePanel(panel);
        game->SetReplayManager(recorder);
        GameObject::Create(ScoreReplayElement::kObjectName, root->GetTransform())->AddComponent<ScoreReplayElement>();
        Resources::Instantiate(ParticlesManager::kTemplate);
        levelName = zv_bench::Pick("LevelsNew/", zv_bench::SolidColliders);
        vehicleName = zv_bench::Pick("VehiclesNew/", zv_bench::TotalMass);
        level = Resources::Instantiate("LevelsNew/" + levelName, root->GetTransform())->GetComponent<Level>();
        engine.Frame(kStep);
    }

    void StartRun() {
        if (recorder->IsRecording()) recorder->StopRecord();
        if (doll) Object::Destroy(doll->GetGameObject());
        if (vehicle) Object::Destroy(vehicle->GetGameObject());
        engine.Frame(kStep);
        doll = Resources::Instantiate("DollsNew/Simple", root->GetTransform())->GetComponent<Doll>();
        doll->SetHead();
        vehicle = Resources::Instantiate("VehiclesNew/" + vehicleName, root->GetTransform())->GetComponent<Vehicle>();
        doll->SetPose(*vehicle->Poses().front());
        vehicle->SetDoll(doll);
        Game::Instanse()->SetDoll(doll);
        Game::Instanse()->SetVehicle(vehicle);
        engine.Frame(kStep);
        Random::InitState(1);
        doll->HoldersBreakForce += vehicle->AddDollHoldersBreakForce();
        if (recording) recorder->StartRecord(nullptr);
        doll->StartSimulate(1);
        vehicle->StartSimulate(1, false);
        engine.Frame(kStep);
    }
};

// A temporary data folder and the game's statics, fresh.
struct Session {
    std::string folder;
    std::unique_ptr<Engine> engine;
    Session() {
        char tmpl[] = "/tmp/zv-bench-replay-XXXXXX";
        folder = mkdtemp(tmpl);
        Log::SetMinLevel(LogLevel::Warning);
        Log::SetStderrMinLevel(LogLevel::Error);
        DataFolder::Set(folder);
        zorvane::test::ResetGameStatics();
        engine = std::make_unique<Engine>();
        Screen::SetSize(1280, 720);
        RegisterScenes();
        App::Init();
    }
    ~Session() {
        engine.reset();
        zorvane::test::ResetGameStatics();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

double Mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

void BM_RunStep(benchmark::State& state) {
    Session session;
    RunScene scene(*session.engine);
    state.SetLabel(scene.vehicleName + " on " + scene.levelName);
    std::vector<double> plain, recorded;
    int n = 0;
    for (auto _ : state) {
        if (n++ % kStepsPerRun == 0) {
            state.PauseTiming();
            scene.recording = (n / kStepsPerRun) % 2 == 1;
            scene.StartRun();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        scene.engine.Frame(kStep);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        (scene.recording ? recorded : plain).push_back(s);
    }
    state.counters["plain_ms"] = Mean(plain) * 1000.0;
    state.counters["recorded_ms"] = Mean(recorded) * 1000.0;
    state.counters["recorded_ratio"] = Mean(plain) > 0 ? Mean(recorded) / Mean(plain) : 0.0;
    state.counters["plain_median_ms"] = zv_bench::Median(plain) * 1000.0;
    state.counters["recorded_median_ms"] = zv_bench::Median(recorded) * 1000.0;
}
BENCHMARK(BM_RunStep)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// Records 60 s of the run and stores it as "Bench".
void StoreLongReplay(Session& session) {
    RunScene scene(*session.engine, true);
    scene.StartRun();
    for (int i = 0; i < kReplaySteps; ++i) scene.engine.Frame(kStep);
    const std::shared_ptr<Replay> replay = scene.recorder->StopRecord();
    const DismountData data("Simple", scene.level->Name(), 0, scene.vehicleName, std::vector<std::string>{},
                            scene.panel->Score());
    ReplayManager::SaveReplay("Bench", replay.get(), &data);
}

// As the replay list opens one: read, then the scene built around it.
void Open(Engine& engine) {
    std::optional<Replay> replay = ReplayManager::LoadReplay("Bench");
    App::SetReplayData(std::make_shared<DismountData>(*ReplayManager::LoadReplayAdditionalData("Bench")));
    App::SetReplay(std::make_shared<Replay>(std::move(*replay)));
    App::SetReplayFromMenu(true);
    engine.LoadSceneNow("Replay");
    engine.Frame(1.0f / 60.0f);
}

void BM_OpenReplay(benchmark::State& state) {
    Session session;
    StoreLongReplay(session);
    session.engine->LoadSceneNow("Game");
    std::vector<double> seconds;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Open(*session.engine);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        state.PauseTiming();
        session.engine->LoadSceneNow("Game");
        state.ResumeTiming();
    }
    state.counters["median_ms"] = zv_bench::Median(seconds) * 1000.0;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(DataFolder::File("Bench.rpl")));
}
BENCHMARK(BM_OpenReplay)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_SeekReplay(benchmark::State& state) {
    Session session;
    StoreLongReplay(session);
    Open(*session.engine);
    ReplayScene* scene = ReplayScene::Instanse();
    ReplayManager* player = scene->_replayManager.Get();
    const float length = player->ReplayLength();
    std::vector<float> times;
    for (int i = 0; i <= 100; ++i) times.push_back(length * static_cast<float>(i) / 100.0f);
    Random::InitState(7);
    for (size_t i = times.size() - 1; i > 0; --i) std::swap(times[i], times[static_cast<size_t>(Random::Range(0, static_cast<int>(i) + 1))]);
    std::vector<double> seconds;
    size_t n = 0;
    for (auto _ : state) {
        const float t = times[n++ % times.size()];
        const auto t0 = std::chrono::steady_clock::now();
        player->SetReplayTime(t);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["median_ms"] = zv_bench::Median(seconds) * 1000.0;
    state.counters["max_ms"] = *std::max_element(seconds.begin(), seconds.end()) * 1000.0;
    state.counters["events"] = static_cast<double>(player->Replay()->Events().size());
    state.counters["curves"] = static_cast<double>(player->Replay()->Curves().size());
}
BENCHMARK(BM_SeekReplay)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
