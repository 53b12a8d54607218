#pragma once
// A recorded run for the replay tests: the doll on the catalogue's default vehicle, pushed at
// full power down a built-in level below the game scene's root (the controller, its score
// panel and recorder, the score element), recorded from the push until the doll has come to
// rest; with where each body part stood (world place and turn) at every frame of the run.
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/data/App.h"
#include "game/data/DismountData.h"
#include "game/data/Replay.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/Level.h"
#include "game/physics/ParticlesManager.h"
#include "game/physics/Vehicle.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Game.h"
#include "game/run/ScorePanel.h"
#include "game/run/ScoreReplayElement.h"

namespace zorvane::test {

struct PartPlace {
    zv::Vector3 position;
    zv::Quaternion rotation;
};

struct RecordedRun {
    std::shared_ptr<Replay> replay;
    std::shared_ptr<DismountData> data;
    // Game seconds since the push -> part name -> where it stood.
    std::vector<std::pair<float, std::map<std::string, PartPlace>>> frames;
    int score = 0;
};

// A level's name as a file or test name: its letters and digits.
inline std::string LevelName(const std::string& level) {
    std::string s;
    for (char c : level) {
        if (std::isalnum(static_cast<unsigned char>(c))) s += c;
    }
    return s;
}

inline std::string DefaultVehicle() {
    for (const std::string& name : App::VehicleNames()) {
        if (name.find("None") == std::string::npos) return name;
    }
    return "";
}

// Runs with `step` seconds a frame (one physics step) for at most `maxSteps` frames.
template <class Stepper>
RecordedRun RecordRun(const std::string& level, Stepper&& step, int maxSteps = 3000) {
    zv::Random::InitState(1);
    RecordedRun run;
    zv::GameObject* root = zv::GameObject::Create("Game");
    Game* game = root->AddComponent<Game>();
    auto* panel = root->AddComponent<ScorePanel>();
    auto* recorder = root->AddComponent<ReplayManager>();
    game->SetScorePanel(panel);
    game->SetReplayManager(recorder);
    zv::GameObject::Create(ScoreReplayElement::kObjectName, root->GetTransform())->AddComponent<ScoreReplayElement>();
    zv::Resources::Instantiate(ParticlesManager::kTemplate);
    zv::GameObject* levelObject = zv::Resources::Instantiate("LevelsNew/" + level, root->GetTransform());
    Level* levelRoot = levelObject ? levelObject->GetComponent<Level>() : nullptr;
    zv::GameObject* dollObject = zv::Resources::Instantiate("DollsNew/Simple", root->GetTransform());
    Doll* doll = dollObject ? dollObject->GetComponent<Doll>() : nullptr;
    const std::string vehicleName = DefaultVehicle();
    zv::GameObject* vehicleObject = zv::Resources::Instantiate("VehiclesNew/" + vehicleName, root->GetTransform());
    Vehicle* vehicle = vehicleObject ? vehicleObject->GetComponent<Vehicle>() : nullptr;
    if (!levelRoot || !doll || !vehicle || vehicle->Poses().empty()) return run;
    doll->SetHead();
    doll->SetPose(*vehicle->Poses().front());
    vehicle->SetDoll(doll);
    game->SetDoll(doll);
    game->SetVehicle(vehicle);
    step();

    doll->HoldersBreakForce += vehicle->AddDollHoldersBreakForce();
    recorder->StartRecord(nullptr);
    doll->StartSimulate(1);
    levelRoot->Spawn();
    vehicle->StartSimulate(1, false);
    game->StartDismount();
    const auto note = [&] {
        std::map<std::string, PartPlace> places;
        for (const auto& [name, part] : doll->Parts()) {
            if (!part) continue;
            places[name] = {part->GetTransform()->Position(), part->GetTransform()->Rotation()};
        }
        run.frames.emplace_back(recorder->RecordTime(), std::move(places));
    };
    note();  // the push
    int moved = -1;
    for (int i = 0; i < maxSteps; ++i) {
        step();
        note();
        if (!doll->IsSleep()) moved = i;
        if (moved >= 0 && doll->IsSleep() && i - moved > 120) break;
    }
    run.replay = recorder->StopRecord();
    std::vector<std::string> props(levelRoot->PropPlaceholders.size());
    run.score = panel->Score();
    run.data = std::make_shared<DismountData>(doll->Name(), levelRoot->Name(), 0, vehicleName, props, run.score);
    if (!Level::SpawnIds().empty()) {
        std::vector<std::vector<int32_t>> ids;
        for (const auto& s : Level::SpawnIds()) ids.emplace_back(s.begin(), s.end());
        run.data->SpawnedIds = ids;
    }
    return run;
}

}  // namespace zorvane::test
