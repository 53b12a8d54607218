// The impacts of the game-scene controller: the slot machine opened over a frozen world, and
// what strikes the resting doll (thunder, a black hole, a rain of rockets or of bombs) or pays
// the coin prize. The slot machine calls addImpact with its outcome when its spin has ended;
// the sandbox's impact buttons call it with their own numbers.
//
// Every delay here is a delayed call by name on scaled time, so the doll's start notification
// (which stops the controller's sequences) does not cancel a running impact. Positions are
// taken from the doll's position when each call runs.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Resources.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/physics/Bomb.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/RainBomb.h"
#include "game/physics/RocketArrow.h"
#include "game/run/Game.h"
#include "game/ui/GuiShop.h"

namespace zorvane {

using namespace zv;

namespace {

constexpr int kJackpotCoins = 30000;
constexpr float kBlackHoleHeight = 20;
constexpr float kBombHeight = 20;
constexpr float kRocketHeight = 10;
constexpr float kBombPush = -20000;
// A thunder bolt shows its flash and rolls its thunder half a second after it strikes (on a
// holder of its own); then nothing of it is left to see, and it goes.
constexpr float kStrikeLifetime = 1.0f;

}  // namespace

void Game::DescribeImpacts(TypeBuilder<Game>& t) {
    t.Method("addImpact", &Game::addImpact)
        .Method("StartJumpSequence", &Game::StartJumpSequence)
        .Method("BlackHole", &Game::BlackHole)
        .Method("BombRain", &Game::BombRain)
        .Method("RocketRain", &Game::RocketRain)
        .Method("AddForceDoll", &Game::AddForceDoll)
        .Method("SpawnSubThunder1", &Game::SpawnSubThunder1)
        .Method("SpawnSubThunder2", &Game::SpawnSubThunder2)
        .Method("SpawnSubThunder3", &Game::SpawnSubThunder3)
        .Method("SpawnSubThunder4", &Game::SpawnSubThunder4)
        .Method("SpawnSubThunder5", &Game::SpawnSubThunder5)
        .Method("SpawnSubThunder6", &Game::SpawnSubThunder6)
        .Method("SpawnSubThunder7", &Game::SpawnSubThunder7)
        .Method("SpawnSideThunder", &Game::SpawnSideThunder)
        .Method("SpawnSideThunder2", &Game::SpawnSideThunder2)
        .Method("DollOnThunder", &Game::DollOnThunder)
        .Method("DollOnSecondThunder", &Game::DollOnSecondThunder)
        .Method("SpawnBombRain", &Game::SpawnBombRain)
        .Method("SpawnRocketRain", &Game::SpawnRocketRain)
        .Method("AfterImpact", &Game::AfterImpact);
}

// ------------------------------------------------------------------ every frame

Transform* Game::DollPartNamed(const char* name) const {
    // The run's doll first: dolls spawned in the sandbox carry parts of the same names.
    if (zorvane::Doll* doll = _doll.Get()) {
        if (DollPart* own = doll->GetPart(name)) return own->GetTransform();
    }
    GameObject* found = GameObject::Find(name);
    return found ? found->GetTransform() : nullptr;
}

void Game::UpdateImpacts() {
    for (const Ref<GameObject>& strike : {thunderImpact1, thunderImpact2}) {
        if (GameObject* s = strike.Get()) s->GetTransform()->SetRotation(Quaternion::Identity());
    }
    // Searched for again only when lost.
    GameObject* spine = DollSpine2.Get();
    if (!spine || spine->IsDestroying() || !spine->ActiveInHierarchy() || spine->Name() != Doll::Spine2) {
        Transform* found = DollPartNamed(Doll::Spine2);
        spine = found ? found->GetGameObject() : nullptr;
        DollSpine2 = spine;
    }
    if (spine) DollPosition = spine->GetTransform()->Position();
}

// ------------------------------------------------------------------ the impacts

void Game::addImpact(int randomImpact) {
    static const char* const kNames[] = {"thunder", "coin prize", "black hole", "missile rain", "bomb rain"};
    Log::Message(std::string("Impact: ") + kNames[randomImpact >= 0 && randomImpact < 4 ? randomImpact : 4]);
    if (DollTimeScale != 0.0f) Time::SetTimeScale(DollTimeScale);
    switch (randomImpact) {
        case 0:
            StartJumpSequence();
            break;
        case 1: {
            const int balance = App::UserData().Coins().Value() + kJackpotCoins;
            if (GuiShop* wallet = GuiShop::instance())
                wallet->SetCoins(balance);
            else
                App::UserData().Coins().SetAndSave(balance);
            break;
        }
        case 2:
            Invoke("BlackHole", 0.5f);
            break;
        case 3:
            RocketRain(20);
            break;
        default:
            BombRain(20);
            break;
    }
    CanShowThunderPopUp = false;
    // The run goes on to its end: an impact that throws the doll brings a new rest and its
    // countdown; one that leaves it lying (the prize, a rain that misses) counts down once it
    // is over, as the rest before the slot machine would have.
    static const float kImpactSeconds[] = {4.0f, 0.0f, 6.0f, 4.0f, 7.0f};
    Invoke("AfterImpact", kImpactSeconds[randomImpact >= 0 && randomImpact < 4 ? randomImpact : 4]);
}

void Game::AfterImpact() {
    const zorvane::Doll* doll = _doll.Get();
    if (!sceneController || _completed || !doll || !doll->IsSleep()) return;
    // A countdown of a rest after the impact runs already.
    if (RunningSequenceCount() > 0) return;
    StartSequence(EndCountDown(3));
}

GameObject* Game::Strike(const std::string& prefab, const Vector3& at, float angleZ) {
    GameObject* strike = Resources::Instantiate(prefab);
    if (!strike) return nullptr;
    strike->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, 0, angleZ));
    Object::Destroy(strike, kStrikeLifetime);
    return strike;
}

void Game::StartJumpSequence() {
    Invoke("SpawnSubThunder1", 0.5f);
    Invoke("SpawnSubThunder2", 1.0f);
    Invoke("SpawnSideThunder", 1.0f);
    Invoke("SpawnSubThunder3", 1.5f);
    Invoke("SpawnSideThunder2", 1.5f);
    Invoke("SpawnSubThunder4", 2.0f);
    Invoke("SpawnSubThunder5", 3.0f);
    Invoke("SpawnSubThunder6", 3.0f);
    Invoke("SpawnSubThunder7", 3.0f);
}

void Game::SpawnSubThunder1() {
    const Vector3& p = DollPosition;
    Strike(_subThunderPrefab, {p.x + 10, p.y + 3, p.z});
    Strike(_subThunderPrefab, {p.x - 10, p.y + 3, p.z});
}

void Game::SpawnSubThunder2() {
    const Vector3& p = DollPosition;
    Strike(_subThunderPrefab, {p.x + 8, p.y + 3, p.z});
    Strike(_subThunderPrefab, {p.x - 8, p.y + 3, p.z});
}

void Game::SpawnSideThunder() {
    const Vector3& p = DollPosition;
    Strike(_thunderPrefab, {p.x + 8, p.y + 3, p.z});
}

void Game::SpawnSubThunder3() {
    const Vector3& p = DollPosition;
    Strike(_subThunderPrefab, {p.x + 6, p.y + 3, p.z});
    Strike(_subThunderPrefab, {p.x - 6, p.y + 3, p.z});
}

void Game::SpawnSideThunder2() {
    const Vector3& p = DollPosition;
    Strike(_thunderPrefab, {p.x - 8, p.y + 3, p.z});
}

void Game::SpawnSubThunder4() {
    const Vector3& p = DollPosition;
    thunderImpact1 = Strike(_thunderPrefab, {p.x, p.y + 3, p.z});
    if (GameObject* strike = thunderImpact1.Get()) {
        if (Transform* spine = DollPartNamed(Doll::Spine1)) strike->GetTransform()->SetParent(spine);
    }
    Invoke("DollOnThunder", 0.5f);
}

void Game::SpawnSubThunder5() {
    const Vector3& p = DollPosition;
    thunderImpact2 = Strike(_thunderPrefab, p, 45.0f);
    if (GameObject* strike = thunderImpact2.Get()) {
        if (Transform* spine = DollPartNamed(Doll::Spine1)) strike->GetTransform()->SetParent(spine);
    }
    Invoke("DollOnSecondThunder", 0.5f);
}

void Game::SpawnSubThunder6() {
    const Vector3& p = DollPosition;
    Strike(_subThunderPrefab, {p.x, p.y + 15, p.z});
    Invoke("DollOnThunder", 0.5f);
}

void Game::SpawnSubThunder7() {
    SpawnSubThunder6();
}

void Game::DollOnThunder() {
    AddForceDoll();
}

void Game::DollOnSecondThunder() {
    AddRandomForce(5000, 10000);
}

void Game::AddForceDoll() {
    if (zorvane::Doll* doll = _doll.Get()) doll->AddForceToDoll();
}

void Game::AddRandomForce(int forceMin, int forceMax) {
    if (zorvane::Doll* doll = _doll.Get()) doll->AddRandomForce(forceMin, forceMax);
}

void Game::BlackHole() {
    const Vector3 at{DollPosition.x, DollPosition.y + kBlackHoleHeight, DollPosition.z};
    GameObject* hole = Resources::Instantiate(_blackHolePrefab);
    if (!hole) return;
    hole->GetTransform()->SetPositionAndRotation(at, Quaternion::Identity());
    if (zorvane::Doll* doll = _doll.Get()) doll->StartDollFlyToAPoint(hole->GetTransform()->Position());
}

void Game::BombRain(int bombAmount) {
    bombsSpawned = 0;
    totalBombs = bombAmount;
    InvokeRepeating("SpawnBombRain", 0.1f, 0.3f);
}

void Game::SpawnBombRain() {
    if (bombsSpawned >= totalBombs) {
        CancelInvoke("SpawnBombRain");
        return;
    }
    const bool last = totalBombs == bombsSpawned + 1;
    float x = DollPosition.x;
    if (!last && Random::Range(0, 2) != 1) x += static_cast<float>(Random::Range(-3, 3));
    GameObject* bomb = Resources::Instantiate(_bombPrefab);
    if (bomb) {
        bomb->GetTransform()->SetPositionAndRotation({x, DollPosition.y + kBombHeight, DollPosition.z},
                                                     Quaternion::Identity());
        if (Rigidbody* body = bomb->GetComponent<Rigidbody>()) body->AddForce({0, kBombPush, 0});
        RainBomb* rain = bomb->GetComponent<RainBomb>();
        if (last) {
            bomb->GetTransform()->SetLocalScale({6, 6, 6});
            if (Bomb* blast = bomb->GetComponent<Bomb>()) {
                blast->SetBlowForce(blast->BlowForce() * 10);
                blast->SetBlowRadius(blast->BlowRadius() * 2);
            }
        }
        if (rain) rain->IsLastBomb = last;
    }
    ++bombsSpawned;
}

void Game::RocketRain(int rocketAmount) {
    rocketSpawned = 0;
    totalRockets = rocketAmount;
    InvokeRepeating("SpawnRocketRain", 0.1f, 0.1f);
}

void Game::SpawnRocketRain() {
    if (rocketSpawned >= totalRockets) {
        CancelInvoke("SpawnRocketRain");
        return;
    }
    const int side = Random::Range(0, 2);
    const int offset = Random::Range(-7, 7);
    const float x = DollPosition.x + static_cast<float>(side == 1 ? offset : -offset);
    GameObject* rocket = Resources::Instantiate(_rocketPrefab);
    if (rocket) {
        rocket->GetTransform()->SetPositionAndRotation({x, DollPosition.y + kRocketHeight, DollPosition.z},
                                                       Quaternion::Identity());
        if (RocketArrow* arrow = rocket->GetComponent<RocketArrow>()) arrow->Shoot();
        if (SphereCollider* sphere = rocket->GetComponent<SphereCollider>()) {
            sphere->SetEnabled(true);
            sphere->SetIsTrigger(true);
        }
        if (Rigidbody* body = rocket->GetComponent<Rigidbody>()) {
            body->isKinematic = false;
            body->useGravity = true;
        }
    }
    ++rocketSpawned;
}

}  // namespace zorvane
