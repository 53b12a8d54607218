#pragma once
// A game scene for the doll's tests: a fresh store, the test level, the particle effects,
// the game-scene controller with its score panel and recorder, and dolls from the shipped
// templates, stepped one physics step per frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/DollPose.h"
#include "game/physics/ParticlesManager.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Game.h"
#include "game/run/ScorePanel.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/TestEngine.h"

namespace zorvane::test {

class DollScene : public zv::test::EngineTest {
  protected:
    static constexpr float kStep = 0.02f;

    DollScene() {
        // The doll logs its behaviour every step; keep the test output to what matters.
        zv::Log::SetMinLevel(zv::LogLevel::Warning);
        zv::Random::InitState(1);
    }
    ~DollScene() override { zv::Log::SetMinLevel(zv::LogLevel::Message); }

    // Frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kStep);
    }

    zv::GameObject* LoadLevel(const std::string& path = "TestLevels/Slope") {
        zv::GameObject* level = zv::Resources::Instantiate(path);
        EXPECT_NE(level, nullptr) << path;
        return level;
    }
    void LoadEffects() { EXPECT_NE(zv::Resources::Instantiate(ParticlesManager::kTemplate), nullptr); }

    // The game-scene controller with its score panel and recorder.
    Game* MakeGame() {
        zv::GameObject* go = zv::GameObject::Create("Game");
        Game* g = go->AddComponent<Game>();
        panel = go->AddComponent<ScorePanel>();
        recorder = go->AddComponent<ReplayManager>();
        g->SetScorePanel(panel);
        g->SetReplayManager(recorder);
        return g;
    }

    // A character from its template, placed by the first pose of the no-vehicle set.
    Doll* MakeDoll(const std::string& name = "Simple", int pose = 0) {
        zv::GameObject* go = zv::Resources::Instantiate("DollsNew/" + name);
        EXPECT_NE(go, nullptr) << name;
        if (!go) return nullptr;
        Doll* doll = go->GetComponent<Doll>();
        EXPECT_NE(doll, nullptr) << name;
        if (!doll) return nullptr;
        doll->SetHead();
        if (pose >= 0) {
            if (poses.empty()) poses = DollPose::LoadAll("Poses/NoVehicle/");
            EXPECT_LT(static_cast<size_t>(pose), poses.size());
            if (static_cast<size_t>(pose) < poses.size()) doll->SetPose(*poses[static_cast<size_t>(pose)]);
        }
        if (Game* g = Game::Instanse(); g && !g->Doll()) g->SetDoll(doll);
        return doll;
    }

    // Steps until the doll has come to rest after moving, at most `maxSteps`; the steps run.
    int RunToRest(Doll* doll, int maxSteps) {
        int moved = -1;
        for (int i = 0; i < maxSteps; ++i) {
            Steps(1);
            if (!doll->IsSleep()) moved = i;
            if (moved >= 0 && doll->IsSleep() && i - moved > 50) return i + 1;
        }
        return maxSteps;
    }

    FreshGame store;
    ScorePanel* panel = nullptr;
    ReplayManager* recorder = nullptr;
    std::vector<std::shared_ptr<const DollPose>> poses;
};

}  // namespace zorvane::test
