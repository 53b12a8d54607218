#pragma once
// The game scene of a run without its interface, for the run benchmarks: the controller with
// its score panel and recorder, the particle effects, and the doll on a vehicle started afresh
// at the push. The heaviest vehicle and the level a benchmark wants are picked by a score.
#include <string>

#include "bench/TemplatePicks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPose.h"
#include "game/physics/ParticlesManager.h"
#include "game/physics/Vehicle.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Game.h"
#include "game/run/ScorePanel.h"

namespace zv_bench {

inline constexpr float kRunStep = 0.02f;
// Five seconds of a run; then it starts again.
inline constexpr int kStepsPerRun = 250;

struct RunScene {
    zv::Engine engine;
    std::string vehicleName;
    zorvane::Doll* doll = nullptr;
    zorvane::Vehicle* vehicle = nullptr;
    // Whether the push also tells the traps (the controller's StartDismount).
    bool tellTraps = false;

    RunScene() {
        zv::Log::SetMinLevel(zv::LogLevel::Warning);  // doll and vehicle log every step
        zorvane::App::UserData().SlowMo().Set(false);  // a frame is then always one physics step
        zv::GameObject* game = zv::GameObject::Create("Game");
        game->AddComponent<zorvane::Game>()->SetScorePanel(game->AddComponent<zorvane::ScorePanel>());
        game->GetComponent<zorvane::Game>()->SetReplayManager(game->AddComponent<zorvane::ReplayManager>());
        zv::Resources::Instantiate(zorvane::ParticlesManager::kTemplate);
        vehicleName = Pick("VehiclesNew/", [](const zv::GameObject& go) { return TotalMass(go); });
    }

    // A new doll on a new vehicle at the start, pushed at full power, one step under way.
    void StartRun() {
        using zorvane::Game;
        if (doll) zv::Object::Destroy(doll->GetGameObject());
        if (vehicle) zv::Object::Destroy(vehicle->GetGameObject());
        engine.Frame(kRunStep);
        doll = zv::Resources::Instantiate("DollsNew/Simple")->GetComponent<zorvane::Doll>();
        doll->SetHead();
        vehicle = zv::Resources::Instantiate("VehiclesNew/" + vehicleName)->GetComponent<zorvane::Vehicle>();
        doll->SetPose(*vehicle->Poses().front());
        vehicle->SetDoll(doll);
        Game::Instanse()->SetDoll(doll);
        Game::Instanse()->SetVehicle(vehicle);
        engine.Frame(kRunStep);
        zv::Random::InitState(1);
        doll->HoldersBreakForce += vehicle->AddDollHoldersBreakForce();
        doll->StartSimulate(1);
        vehicle->StartSimulate(1, false);
        if (tellTraps) Game::Instanse()->StartDismount();
        engine.Frame(kRunStep);
    }
};

}  // namespace zv_bench
