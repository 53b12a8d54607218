// explore_dolls [character] [kick]: pushes a character (default "Simple") down the test level
// from every start pose without a vehicle at five push powers, and prints for each run where
// the doll came to rest, its score, the hardest hit, bones broken, limbs torn, air time and
// flips, and the peak force on the joints of each body area. The numbers the character's
// masses and break limits are tuned by. A kick 30 steps after the push adds an outside force:
// 1 the eject force, 2 the thunder hit, 3 the big random kick.
// The preference store stays in memory: nothing the player saved is touched.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/DollPose.h"
#include "game/physics/ParticlesManager.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Game.h"
#include "game/run/ScorePanel.h"

namespace {

using namespace zv;
using namespace zorvane;

constexpr float kStep = 0.02f;
constexpr int kMaxSteps = 3000;
constexpr int kKickStep = 30;

struct Peaks {
    float legs = 0, arms = 0, head = 0, spine = 0;
};

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// One run from the top of the test level; prints its line. False when the scene cannot be built.
bool Run(const std::string& character, const std::shared_ptr<const DollPose>& pose, int poseIndex,
         float power, int kick) {
    Engine engine;
    Log::SetMinLevel(LogLevel::Warning);  // the doll logs its behaviour every step
    Random::InitState(1);
    GameObject* go = GameObject::Create("Game");
    Game* game = go->AddComponent<Game>();
    ScorePanel* panel = go->AddComponent<ScorePanel>();
    game->SetScorePanel(panel);
    game->SetReplayManager(go->AddComponent<ReplayManager>());
    if (!Resources::Instantiate("TestLevels/Slope")) return false;
    Resources::Instantiate(ParticlesManager::kTemplate);
    GameObject* dollObject = Resources::Instantiate("DollsNew/" + character);
    Doll* doll = dollObject ? dollObject->GetComponent<Doll>() : nullptr;
    if (!doll) return false;
    doll->SetHead();
    doll->SetPose(*pose);
    game->SetDoll(doll);
    engine.Frame(kStep);
    engine.Frame(kStep);
    doll->StartSimulate(power);

    float maxDamage = 0;
    for (const auto& [name, part] : doll->Parts()) {
        part->Hit.Add([&maxDamage](DollPart* p, int score) {
            maxDamage = std::max(maxDamage, static_cast<float>(score) / p->DamageMultiplier());
        });
    }
    std::map<std::string, float> peak;
    int steps = 0;
    for (int moved = -1; steps < kMaxSteps; ++steps) {
        engine.Frame(kStep);
        if (steps == kKickStep) {
            if (kick == 1) doll->PartBody(Doll::Spine1)->AddForce({10000, 50000, 0});
            if (kick == 2) doll->AddForceToDoll();
            if (kick == 3) doll->AddRandomForce(100000, 120000);
        }
        for (const auto& [name, part] : doll->Parts()) {
            if (const HingeJoint* hinge = part ? part->Joint() : nullptr)
                peak[name] = std::max(peak[name], hinge->CurrentForce().Magnitude());
        }
        if (!doll->IsSleep()) moved = steps;
        if (moved >= 0 && doll->IsSleep() && steps - moved > 50) break;
    }
    Peaks p;
    for (const auto& [name, force] : peak) {
        if (StartsWith(name, "leg") || StartsWith(name, "foot")) p.legs = std::max(p.legs, force);
        if (StartsWith(name, "arm")) p.arms = std::max(p.arms, force);
        if (StartsWith(name, "spine")) p.spine = std::max(p.spine, force);
        if (name == Doll::Head) p.head = force;
    }
    std::printf(
        "pose %d power %.2f: rest at %4d x %6.1f score %6d maxdmg %5.0f bones %2d torn %zu air %.2f flips %d"
        " | peak legs %6.0f arms %6.0f head %6.0f spine %6.0f\n",
        poseIndex, static_cast<double>(power), steps,
        static_cast<double>(doll->PartBody(Doll::Spine1)->Position().x), panel->Score(),
        static_cast<double>(maxDamage), doll->TotalBoneBreaksCount(), doll->TearedParts().size(),
        static_cast<double>(doll->TotalAirTime()), doll->TotalFlipCount(), static_cast<double>(p.legs),
        static_cast<double>(p.arms), static_cast<double>(p.head), static_cast<double>(p.spine));
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string character = argc > 1 ? argv[1] : "Simple";
    const int kick = argc > 2 ? std::atoi(argv[2]) : 0;
    const auto poses = DollPose::LoadAll("Poses/NoVehicle/");
    if (poses.empty()) {
        std::fprintf(stderr, "explore_dolls: no poses under Poses/NoVehicle/ in %s\n",
                     Resources::Root().c_str());
        return 1;
    }
    for (size_t pose = 0; pose < poses.size(); ++pose) {
        for (const float power : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            if (!Run(character, poses[pose], static_cast<int>(pose), power, kick)) {
                std::fprintf(stderr, "explore_dolls: the test level or the character %s cannot be built\n",
                             character.c_str());
                return 1;
            }
        }
    }
    return 0;
}
