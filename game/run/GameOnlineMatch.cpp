// The game-scene controller's part of the simulated online match: the opponent on its own
// vehicle 20 units to the left of the player's (made with the random level), its pose and
// delayed start, the running totals of both sides, the scores the match's result screen
// reads, and the end of the match once both dolls have stopped.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPose.h"
#include "game/physics/Vehicle.h"
#include "game/run/Game.h"
#include "game/run/RandomPick.h"
#include "game/ui/DynamicText.h"

namespace zorvane {

using namespace zv;

namespace {

// Builds a second doll and vehicle beside the player's and runs them through one match.
// MakeOpponent creates both, hooks the doll's events and poses it; SetPoseDollFake applies a pose
// again half a second later. DollMoveStartFake leads through StartOpponent to
// StartSimulateFakeDoll, which waits a random time before it lets the opponent go. Score events
// feed the two running totals, while the score getters read separate fields kept on the dolls and
// vehicles. EndFakeMode swaps the HUD for the end screen once, guarded by _isEndFakeMode, and
// RemoveFakeMode takes the hooks off again.
constexpr float kOpponentShift = 20.0f;

// A reference whose object is gone is skipped, so EndFakeMode can pass its widgets unchecked.
void SetActive(const Ref<GameObject>& go, bool active) {
    if (GameObject* g = go.Get()) g->SetActive(active);
}
void SetActive(const Ref<Button>& b, bool active) {
    if (Button* button = b.Get()) button->GetGameObject()->SetActive(active);
}

// False for null as well, so a caller may use the vehicle freely once this has returned true.
bool PresentAndActive(const zorvane::Vehicle* vehicle) {
    return vehicle && vehicle->GetGameObject()->ActiveInHierarchy();
}

// A copy of a template that wakes where it is put, 20 units to the left of the template's own
// place (the guard against going through thin things measures a body's first move from there).
GameObject* MakeLeftOfTemplate(const std::string& path, Transform* parent) {
    const Template* t = Resources::Load(path);
    if (!t) return nullptr;
    Engine& engine = Engine::Current();
    // Instantiating, moving and parenting happen between BeginBuild and EndBuild, so the copy is
    // already in its place when it wakes. EndBuild stands outside the null check to keep the pair
    // balanced when Instantiate gives nothing.
    engine.BeginBuild();
    GameObject* go = t->Instantiate();
    if (go) {
        Transform* tr = go->GetTransform();
        // A template at x = 3 gives a copy at x = -17; y and z are kept.
        tr->SetPosition(tr->Position() - Vector3{kOpponentShift, 0, 0});
        tr->SetRotation(Quaternion::Identity());
        if (parent) tr->SetParent(parent, true);
    }
    engine.EndBuild();
    return go;
}

// The names the opponent is drawn from: the templates found at boot, else the catalogue.
const std::vector<std::string>& Names(const std::vector<std::string>& found,
                                      const std::vector<std::string>& catalogue) {
    // Hands back a reference to one of the arguments, so both lists must outlive the result.
    return found.empty() ? catalogue : found;
}

}  // namespace

void Game::MakeOpponent() {
    Transform* parent = GetTransform();
    // Every character and vehicle but the last of its list (a list of one gives its one).
    const std::vector<std::string>& dolls = Names(GameData::listNameDoll, App::DollNames());
    const std::optional<size_t> dollPick = PickButLast(dolls.size());
    // An empty pick, an unloadable template and a copy without a doll component all end as a null
    // opponent, and the method leaves before any hook is added.
    GameObject* dollObject = dollPick ? MakeLeftOfTemplate("DollsNew/" + dolls[*dollPick], parent) : nullptr;
    zorvane::Doll* opponent = dollObject ? dollObject->GetComponent<zorvane::Doll>() : nullptr;
    if (!opponent) {
        Log::Error("The match has no character for the opponent; the player rides alone");
        return;
    }
    opponent->SetHead();
    dollObject->SetName("DollFake");
    SetDollFake(opponent);
    // The hooks hold a Ref instead of a bare this and test it at each call, so an event that
    // arrives after the controller is gone does nothing.
    Ref<Game> self(this);
    _fakeMoveStartHook = opponent->MoveStart.Add([self] {
        if (Game* g = self.Get()) g->DollOnMoveStartFake();
    });
    // The player's rest reaction does nothing in the match; the opponent's rest is its own.
    _fakeMoveEndHook = opponent->MoveEnd.Add([] {});
    _fakeScoreHook = opponent->OnActionTotalScore.Add([self](float score) {
        if (Game* g = self.Get()) g->OnChangeScoreGameDollFake(score);
    });

    const std::vector<std::string>& vehicles = Names(GameData::listNameVehicle, App::VehicleNames());
    // A failure here is not fatal: without a vehicle the opponent stays in the match and takes its
    // pose from _poseFake.
    if (const std::optional<size_t> vehiclePick = PickButLast(vehicles.size())) {
        if (GameObject* v = MakeLeftOfTemplate("VehiclesNew/" + vehicles[*vehiclePick], parent)) {
            if (auto* vehicle = v->GetComponent<zorvane::Vehicle>()) {
                SetVehicleFake(vehicle);
                vehicle->SetDoll(opponent);
            }
        }
    }

    zorvane::Vehicle* vehicle = VehicleFake();
    // A vehicle that is there but inactive counts as absent. The first pose of the chosen list is
    // applied at once; the sequence started below chooses again after its wait.
    const auto& poses = PresentAndActive(vehicle) ? vehicle->Poses() : _poseFake;
    if (!poses.empty()) opponent->SetPose(*poses.front());
    StartSequence(SetPoseDollFake());
}

Sequence Game::SetPoseDollFake() {
    co_await WaitSeconds(0.5);
    // Doll and vehicle are looked up after the wait, not before it, since either may have changed
    // or gone in the meantime.
    zorvane::Doll* opponent = DollFake();
    if (!opponent) co_return;
    const zorvane::Vehicle* vehicle = VehicleFake();
    std::vector<std::shared_ptr<const DollPose>> poses;
    if (PresentAndActive(vehicle)) {
        std::string name = vehicle->GetGameObject()->Name();
        // Instances carry "(Clone)" in their names but the pose folders are looked up without it.
        // The loop cuts out each occurrence, 7 characters long: "Bike(Clone)" becomes "Bike" and
        // the path "Poses/Bike/".
        for (size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
        poses = DollPose::LoadAll("Poses/" + name + "/");
    } else {
        poses = _poseFake;
    }
    if (!poses.empty()) opponent->SetPose(*poses.front());
    Transform* t = opponent->GetTransform();
    // Subtracted from wherever the doll stands now, after SetPose: x = 5 becomes x = -15.
    t->SetPosition(t->Position() - Vector3{kOpponentShift, 0, 0});
}

// Lets the opponent go after a random delay, so a draw of 1.8 starts it 1.8 seconds after the
// call. StopAllSequences during the wait cancels the start, and the flag is then still false, so
// StartOpponent can begin a new one.
Sequence Game::StartSimulateFakeDoll() {
    timeDelta = Random::Range(1.0f, 2.5f);
    co_await WaitSeconds(timeDelta);
    isStartSimulateFakeDoll = true;
    zorvane::Doll* opponent = DollFake();
    if (!opponent) co_return;
    // The opponent gets a fixed 1.0 here, where StartSimulation passes on the player's powerRange.
    opponent->StartSimulate(1.0f);
    if (zorvane::Vehicle* vehicle = VehicleFake(); PresentAndActive(vehicle)) {
        opponent->HoldersBreakForce += vehicle->AddDollHoldersBreakForce();
        vehicle->StartSimulate(1.0f, _isManualMode);
    }
}

// The flag rises only when the delay is over. It keeps a started opponent from being started
// again, but does not show that a start is still waiting.
void Game::StartOpponent() {
    if (!isStartSimulateFakeDoll) StartSequence(StartSimulateFakeDoll());
}

void Game::DollMoveStartFake() {
    if (_completed) return;
    // This has to come before StartOpponent: the delayed start is itself a sequence and would be
    // cancelled if the order were turned round. A start that was still waiting is dropped and
    // drawn anew.
    StopAllSequences();
    if (Text* count = _endCountText.Get()) count->GetGameObject()->SetActive(false);
    StartOpponent();
}

// Ends the match if both dolls have stopped five seconds after the call. If either is still
// moving, this run gives up without trying again, so a later call must finish the match.
Sequence Game::EndFakeMode() {
    if (_isEndFakeMode) co_return;
    const Ref<Game> self(this);  // the sequence runs on a doll, which may outlive the controller
    co_await WaitSeconds(5.0);
    // The controller is tested before any member is read, because it may have been destroyed
    // during the wait. The flag is tested again because another run of this sequence may have
    // ended the match meanwhile.
    if (!self || _isEndFakeMode) co_return;
    const zorvane::Doll* player = Doll();
    const zorvane::Doll* opponent = DollFake();
    // A match whose opponent could not be made ends with the player alone.
    const bool opponentStopped = !opponent || opponent->IsEndSimulation();
    if (!player || !player->IsEndSimulation() || !opponentStopped) co_return;
    if (DynamicText* coins = _coinsText.Get()) coins->GetGameObject()->SetActive(true);
    SetActive(_changeCharacterButton, false);
    SetActive(_changeCharacterFakeButton, false);
    SetActive(_pauseButton, false);
    SetActive(_iconPlayer, false);
    SetActive(_scoreMainCharacter, false);
    SetActive(_scoreNPCCharacter, false);
    SetActive(_endScreenFake, true);
    ReleaseTriedHero();
    // No wait lies between the test of this flag and this line, so a second run that resumes later
    // finds it set and leaves the screens alone.
    _isEndFakeMode = true;
}

void Game::WireMatchHud() {
    Ref<Game> self(this);
    if (Button* b = _changeCharacterButton.Get()) {
        // The doll and the camera are looked up at each click, so the button follows the doll that
        // is current then, and does nothing if there is none.
        _cameraHook = b->onClick.Add([self] {
            Game* g = self.Get();
            if (g && g->_cameraFollow && g->Doll())
                g->_cameraFollow->SetTarget(g->Doll()->TransformToFollow());
        });
    }
    if (Button* b = _changeCharacterFakeButton.Get()) {
        _cameraFakeHook = b->onClick.Add([self] {
            Game* g = self.Get();
            if (g && g->_cameraFollow && g->DollFake())
                g->_cameraFollow->SetTarget(g->DollFake()->TransformToFollow());
        });
    }
}

// Removes by the handles stored when the hooks were added. A doll or button that no longer exists
// is passed over.
void Game::RemoveFakeMode() {
    if (zorvane::Doll* opponent = DollFake()) {
        opponent->MoveStart.Remove(_fakeMoveStartHook);
        opponent->MoveEnd.Remove(_fakeMoveEndHook);
        opponent->OnActionTotalScore.Remove(_fakeScoreHook);
    }
    if (Button* b = _changeCharacterButton.Get()) b->onClick.Remove(_cameraHook);
    if (Button* b = _changeCharacterFakeButton.Get()) b->onClick.Remove(_cameraFakeHook);
}

void Game::OnChangeScoreGameDoll(float score) {
    // The argument must be the gain, not a total, since it is added up here: 100 and then 50 shows
    // 150.
    totalScoreDoll += score;
    if (Text* t = _scoreP1.Get()) t->SetText(FormatFloatG7(totalScoreDoll));
}

void Game::OnChangeScoreGameDollFake(float score) {
    totalScoreDollFake += score;
    if (Text* t = _scoreP2.Get()) t->SetText(FormatFloatG7(totalScoreDollFake));
}

namespace {
// These helpers serve both sides. A missing doll or vehicle reads as 0, so the score getters work
// even when no opponent was made.
float Damage(const Doll* d) {
    return d ? d->damageScoreFake : 0.0f;
}
float Air(const Doll* d) {
    return d ? d->airScoreFake : 0.0f;
}
float Flips(const Doll* d) {
    return d ? d->flipScoreFake : 0.0f;
}
float Bones(const Doll* d) {
    return d ? d->bonebreakScoreFake : 0.0f;
}
float VehicleParts(const Vehicle* v) {
    return v ? static_cast<float>(v->scoreVehiclePartBreak) : 0.0f;
}
// In this order, in single precision.
float Total(const Doll* d) {
    if (!d) return 0.0f;
    // Float sums depend on their order, so moving a term can change the last digits. The vehicle
    // term is the doll's own field, while VehicleParts reads the vehicle's counter; the two are
    // separate values.
    return d->damageScoreFake + d->airScoreFake + d->flipScoreFake + d->bonebreakScoreFake +
           d->vehiclebreakScoreFake;
}
}  // namespace

float Game::GetDamageScoreDoll() const {
    return Damage(Doll());
}
float Game::GetAirTimeScoreDoll() const {
    return Air(Doll());
}
float Game::GetFlipScoreDoll() const {
    return Flips(Doll());
}
float Game::GetBoneBreakingDoll() const {
    return Bones(Doll());
}
float Game::GetVehicleBreakingDoll() const {
    return VehicleParts(Vehicle());
}
float Game::GetTotalScoreDoll() const {
    return Total(Doll());
}
float Game::GetDamageScoreDollFake() const {
    return Damage(DollFake());
}
float Game::GetAirTimeScoreDollFake() const {
    return Air(DollFake());
}
float Game::GetFlipScoreDollFake() const {
    return Flips(DollFake());
}
float Game::GetBoneBreakingDollFake() const {
    return Bones(DollFake());
}
float Game::GetVehicleBreakingDollFake() const {
    return VehicleParts(VehicleFake());
}
float Game::GetTotalScoreDollFake() const {
    return Total(DollFake());
}

}  // namespace zorvane
