#include "game/run/Game.h"

#include "engine/core/ObjectTree.h"
#include "game/physics/Doll.h"
#include "game/physics/Vehicle.h"
#include "game/replay/ReplayManager.h"
#include "game/run/ScorePanel.h"
#include "game/ui/ReplayEventLink.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Game) {
    t.Field("_doll", &Game::_doll)
        .Field("_vehicle", &Game::_vehicle)
        .Field("_scorePanel", &Game::_scorePanel)
        .Field("_replayManager", &Game::_replayManager);
    DescribeImpacts(t);
}

void Game::SetDoll(zorvane::Doll* doll) {
    _doll = doll;
}
void Game::SetDollFake(zorvane::Doll* doll) {
    _dollFake = doll;
}
void Game::SetVehicle(zorvane::Vehicle* vehicle) {
    _vehicle = vehicle;
}
void Game::SetVehicleFake(zorvane::Vehicle* vehicle) {
    _vehicleFake = vehicle;
}
void Game::SetScorePanel(zorvane::ScorePanel* panel) {
    _scorePanel = panel;
}
void Game::SetReplayManager(zorvane::ReplayManager* recorder) {
    _replayManager = recorder;
}

Game* Game::Instanse() {
    Game* game = s_instance.Get();
    return game && !game->IsDestroying() ? game : nullptr;
}

ReplayManager* Game::Recorder() {
    Game* game = Instanse();
    zorvane::ReplayManager* recorder = game ? game->ReplayManager() : nullptr;
    return recorder && recorder->IsRecording() ? recorder : nullptr;
}

void Game::Awake() {
    s_instance = this;
    // The sounds and effects of the scene record through the same recorder.
    ReplayEventLink::Connect(
        this, {[] { return Recorder() != nullptr; },
               [](const std::string& path, const std::string& method, const MethodArg& parameter) {
                   if (zorvane::ReplayManager* recorder = Recorder()) {
                       recorder->AddEvent(path, method, parameter);
                   }
               }});
}

void Game::Update() {
    UpdateImpacts();
}

void Game::OnDestroy() {
    ReplayEventLink::Disconnect(this);
    if (s_instance.Get() == this) s_instance = nullptr;
}

Sequence Game::EndFakeMode() {
    if (_isEndFakeMode) co_return;
    const Ref<Game> self(this);  // the sequence runs on a doll, which may outlive the controller
    co_await WaitSeconds(5.0);
    if (!self) co_return;
    const zorvane::Doll* player = _doll.Get();
    const zorvane::Doll* opponent = _dollFake.Get();
    if (player && opponent && player->IsEndSimulation() && opponent->IsEndSimulation()) {
        // The match's end screen is shown by the run's end; here the match is marked over.
        _isEndFakeMode = true;
    }
}

}  // namespace zorvane
