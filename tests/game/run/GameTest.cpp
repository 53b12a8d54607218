// The game-scene controller as the run's objects see it, and the recorder it holds.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/physics/ReplayEventLink.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Game.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

// There is no game scene here: each test puts the components it needs on objects of its own.
class GameTest : public zv::test::EngineTest {};

TEST_F(GameTest, TheInstanceExistsWhileTheControllerDoes) {
    EXPECT_EQ(Game::Instanse(), nullptr);
    zv::GameObject* go = zv::GameObject::Create("Game");
    Game* game = go->AddComponent<Game>();
    EXPECT_EQ(Game::Instanse(), game);
    int raised = 0;
    // StartDismount is an event held by the controller: handlers are added to it, and calling it
    // runs them.
    game->StartDismount.Add([&] { ++raised; });
    game->StartDismount();
    EXPECT_EQ(raised, 1);
    // Destruction is completed by a later frame, but the instance has to read null from this call
    // on, so that nobody picks up a controller on its way out.
    zv::Object::Destroy(go);
    EXPECT_EQ(Game::Instanse(), nullptr) << "a controller being destroyed is gone already";
    Frames(1);
    EXPECT_EQ(Game::Instanse(), nullptr);
}

TEST_F(GameTest, ARecorderThatDoesNotRecordSaysSoWhenAskedToAdd) {
    zv::GameObject* go = zv::GameObject::Create("Game");
    Game* game = go->AddComponent<Game>();
    auto* recorder = go->AddComponent<ReplayManager>();
    game->SetReplayManager(recorder);
    EXPECT_FALSE(recorder->IsRecording());
    // A recorder is set, yet null is returned because it is not recording. Callers can thus take
    // null as the sign to record nothing.
    EXPECT_EQ(Game::Recorder(), nullptr);
    EXPECT_FALSE(ReplayEventLink::IsRecording()) << "the sounds and effects ask the same recorder";
    zv::test::LogCapture log;
    recorder->AddEvent("Doll/head", "ShowDamage", std::string("1_2;3;4"));
    EXPECT_TRUE(log.Contains("Cant add Doll/head method ShowDamage. Record is not started"));
    EXPECT_EQ(log.Count(zv::LogLevel::Warning), 1u);
}

TEST_F(GameTest, ObjectsAreNamedByTheirPathBelowTheTopmostAncestor) {
    zv::GameObject* root = zv::GameObject::Create("Game");
    zv::GameObject* doll = zv::GameObject::Create("Doll", root->GetTransform());
    zv::GameObject* head = zv::GameObject::Create("head", doll->GetTransform());
    // The topmost name is left out: Game, Doll, head gives "Doll/head". An object without a parent
    // has nothing to leave out and keeps its own name.
    EXPECT_EQ(ReplayManager::GetGameObjectPath(head->GetTransform()), "Doll/head");
    EXPECT_EQ(ReplayManager::GetGameObjectPath(doll->GetTransform()), "Doll");
    EXPECT_EQ(ReplayManager::GetGameObjectPath(root->GetTransform()), "Game") << "no parent: its own name";
    EXPECT_EQ(ReplayManager::GetGameObjectPath(nullptr), "");
    // Both classes offer this function, and they must agree or one object would be known under two
    // paths.
    EXPECT_EQ(ReplayManager::GetGameObjectPath(head->GetTransform()),
              ReplayEventLink::GetGameObjectPath(head->GetTransform()));
}

}  // namespace
}  // namespace zorvane
