/*
 * Runs the doll through poses 0 to 4 at five push strengths and prints one line of results for
 * each run, to be read by a person: nothing is asserted. Each run gets a new engine and the same
 * random seed, so that runs don't affect one another. The doll is then stepped until it has slept
 * for a while or 3000 steps are used up, and peak joint forces and the largest hit are gathered on
 * the way. The table appears only when ZV_EXPLORE is set; ZV_DOLL picks the doll and ZV_KICK an
 * extra push.
 */
#include <cstdio>

#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "tests/game/physics/DollScene.h"

namespace zorvane::test {
namespace {

class Explore : public DollScene {};

TEST_F(Explore, Table) {
    if (!getenv("ZV_EXPLORE")) GTEST_SKIP();
    for (int pose = 0; pose < 5; ++pose) {
        for (float power : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            // Ends the old engine before the new one is built; the assignment alone would have
            // both alive for a moment.
            engine.reset();
            engine = std::make_unique<zv::Engine>();
            zv::Log::SetMinLevel(zv::LogLevel::Warning);
            zv::Random::InitState(1);
            MakeGame();
            LoadLevel();
            LoadEffects();
            Doll* doll = MakeDoll(getenv("ZV_DOLL") ? getenv("ZV_DOLL") : "Simple", pose);
            Steps(2);
            doll->StartSimulate(power);
            const int kick = getenv("ZV_KICK") ? atoi(getenv("ZV_KICK")) : 0;
            std::map<std::string, float> peak;
            float maxDamage = 0;
            for (auto& [name, part] : doll->Parts()) {
                part->Hit.Add([&maxDamage](DollPart* p, int s) {
                    // Dividing by the part's own multiplier puts hits on different parts on one
                    // scale.
                    maxDamage = std::max(maxDamage, s / p->DamageMultiplier());
                });
            }
            int steps = 0;
            int moved = -1;
            for (; steps < 3000; ++steps) {
                Steps(1);
                if (steps == 30 && kick == 1) doll->PartBody("spine1")->AddForce({10000, 50000, 0});
                if (steps == 30 && kick == 2) doll->AddForceToDoll();
                if (steps == 30 && kick == 3) doll->AddRandomForce(100000, 120000);
                for (auto& [name, part] : doll->Parts()) {
                    if (auto* h = part ? part->Joint() : nullptr)
                        peak[name] = std::max(peak[name], h->CurrentForce().Magnitude());
                }
                if (!doll->IsSleep()) moved = steps;
                // A doll that has not yet moved can't end the run. Last awake at step 200, it
                // stops the loop at 251, and the printed step count includes that wait.
                if (moved >= 0 && doll->IsSleep() && steps - moved > 50) break;
            }
            float legs = 0, arms = 0, spine = 0, head = peak["head"];
            for (auto& [n, f] : peak) {
                // rfind with position 0 tests only for a prefix.
                if (n.rfind("leg", 0) == 0 || n.rfind("foot", 0) == 0) legs = std::max(legs, f);
                if (n.rfind("arm", 0) == 0) arms = std::max(arms, f);
                if (n.rfind("spine", 0) == 0) spine = std::max(spine, f);
            }
            auto* root = doll->PartBody("spine1");
            printf(
                "pose %d power %.2f: rest at %4d x %6.1f score %6d maxdmg %5.0f bones %2d torn %zu air %.2f "
                "flips %d | peak legs %6.0f arms %6.0f head %6.0f spine %6.0f\n",
                pose, power, steps, root->Position().x, panel->Score(), maxDamage,
                doll->TotalBoneBreaksCount(), doll->TearedParts().size(), doll->TotalAirTime(),
                doll->TotalFlipCount(), legs, arms, head, spine);
            fflush(stdout);
        }
    }
}

}  // namespace
}  // namespace zorvane::test
