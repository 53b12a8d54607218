// The impacts of the game-scene controller on the resting doll: when each strike, bolt,
// bomb and rocket comes, where, and what it does; the coin prize; the time scale given back.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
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
#include "tests/game/physics/TrapScene.h"

namespace zorvane::test {
namespace {

using zv::GameObject;
using zv::Vector3;

// Every object of the given names the scene made, with the time and place it first showed.
struct Seen {
    float time;
    Vector3 position;
    zv::Ref<GameObject> object;
};

class ImpactsTest : public TrapScene {
  protected:
    ImpactsTest() {
        // A doll at rest after its run, floating where its pose put it.
        zv::Physics::SetGravity({0, 0, 0});
        doll = StillDoll();
        doll->StartSimulate(0);
        // Held still, so the strikes can be measured against where it rests.
        for (const auto& [name, part] : doll->Parts())
            part->GetComponent<zv::Rigidbody>()->isKinematic = true;
        doll->PartHit.Add([this](DollPart* part, int score) {
            thunderHits.push_back({clock, part->GetGameObject()->Name(), score});
        });
        Steps(1);
        spine = doll->GetPart(Doll::Spine2)->GetTransform()->Position();
    }

    // Steps for `seconds` of game time, noting every new object named in `names`.
    void Watch(float seconds, const std::set<std::string>& names) {
        const int steps = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            clock += kStep;
            for (const auto& object : engine->Objects()) {
                if (!object || object->IsDestroying() || !names.contains(object->Name())) continue;
                const int id = object->GetInstanceID();
                if (known.insert(id).second)
                    seen[object->Name()].push_back({clock, object->GetTransform()->Position(), object.get()});
            }
        }
    }
    static std::vector<float> Times(const std::vector<Seen>& list) {
        std::vector<float> out;
        for (const Seen& s : list) out.push_back(s.time);
        return out;
    }

    struct ThunderHit {
        float time;
        std::string part;
        int score;
    };
    Doll* doll = nullptr;
    Vector3 spine;
    float clock = 0;
    std::set<int> known;
    std::map<std::string, std::vector<Seen>> seen;
    std::vector<ThunderHit> thunderHits;
};

TEST_F(ImpactsTest, TheControllerAimsAtItsOwnDollWhenOthersCarryTheSameParts) {
    Doll* spawned = MakeDoll("Simple");
    spawned->GetGameObject()->SetName("SpawnDoll");
    spawned->GetTransform()->SetPosition(spawned->GetTransform()->Position() + Vector3{40, 0, 0});
    Steps(1);
    EXPECT_EQ(game->AimObject(), doll->GetPart(Doll::Spine2)->GetGameObject());
    EXPECT_EQ(game->AimPosition(), doll->GetPart(Doll::Spine2)->GetTransform()->Position());
}

TEST_F(ImpactsTest, ThunderStrikesAroundTheDollThenOnItAndThrowsIt) {
    game->addImpact(0);
    Watch(4.2f, {"Thunder(Clone)", "SubThunder(Clone)"});
    const std::vector<Seen>& subs = seen["SubThunder(Clone)"];
    const std::vector<Seen>& bolts = seen["Thunder(Clone)"];
    ASSERT_EQ(subs.size(), 8u);
    ASSERT_EQ(bolts.size(), 4u);
    // Small strikes closing in: +-10, +-8, +-6 at 3 above, then two 15 above.
    const std::vector<float> subX = {10, -10, 8, -8, 6, -6, 0, 0};
    const std::vector<float> subT = {0.5f, 0.5f, 1, 1, 1.5f, 1.5f, 3, 3};
    for (size_t i = 0; i < subs.size(); ++i) {
        EXPECT_NEAR(subs[i].time, subT[i], 0.03f) << i;
        EXPECT_NEAR(subs[i].position.x - spine.x, subX[i], 0.01f) << i;
        EXPECT_NEAR(subs[i].position.y - spine.y, i < 6 ? 3.0f : 15.0f, 0.01f) << i;
    }
    // Bolts: +8 and -8 at the side, one 3 above the doll, one on it turned 45 degrees.
    const std::vector<float> boltX = {8, -8, 0, 0};
    const std::vector<float> boltY = {3, 3, 3, 0};
    const std::vector<float> boltT = {1, 1.5f, 2, 3};
    for (size_t i = 0; i < bolts.size(); ++i) {
        EXPECT_NEAR(bolts[i].time, boltT[i], 0.03f) << i;
        EXPECT_NEAR(bolts[i].position.x - spine.x, boltX[i], 0.01f) << i;
        EXPECT_NEAR(bolts[i].position.y - spine.y, boltY[i], 0.01f) << i;
    }
    // The doll is hit at 2.5 s and twice at 3.5 s, 4000 each.
    ASSERT_EQ(thunderHits.size(), 3u);
    EXPECT_NEAR(thunderHits[0].time, 2.5f, 0.03f);
    EXPECT_NEAR(thunderHits[1].time, 3.5f, 0.03f);
    EXPECT_NEAR(thunderHits[2].time, 3.5f, 0.03f);
    for (const ThunderHit& hit : thunderHits) EXPECT_EQ(hit.score, 4000);
    // The bolts are gone a second after they struck.
    Watch(1.0f, {});
    for (const Seen& s : bolts) EXPECT_FALSE(s.object) << "a bolt outlived its strike";
}

TEST_F(ImpactsTest, TheBoltsOnTheDollRideItUpright) {
    game->addImpact(0);
    zv::Transform* spine1 = doll->GetPart(Doll::Spine1)->GetTransform();
    for (const auto& [at, strike] :
         {std::pair{2.05f, &game->thunderImpact1}, std::pair{1.0f, &game->thunderImpact2}}) {
        Watch(at, {});
        GameObject* onDoll = strike->Get();
        ASSERT_NE(onDoll, nullptr);
        EXPECT_EQ(onDoll->GetTransform()->Parent(), spine1);
        spine1->SetRotation(zv::Quaternion::Euler(0, 0, 70));
        Steps(1);
        EXPECT_LT(zv::Quaternion::Angle(onDoll->GetTransform()->Rotation(), zv::Quaternion::Identity()),
                  0.01f);
    }
}

TEST_F(ImpactsTest, TheBlackHoleOpensTwentyAboveTheDollHalfASecondLater) {
    game->addImpact(2);
    Watch(0.48f, {"BlackHole(Clone)"});
    EXPECT_TRUE(seen["BlackHole(Clone)"].empty());
    Watch(0.04f, {"BlackHole(Clone)"});
    ASSERT_EQ(seen["BlackHole(Clone)"].size(), 1u);
    const Seen& hole = seen["BlackHole(Clone)"][0];
    EXPECT_NEAR(hole.position.x, spine.x, 0.01f);
    EXPECT_NEAR(hole.position.y, spine.y + 20, 0.01f);
    EXPECT_GT(doll->RunningSequenceCount(), 0u) << "the doll flies to it";
}

TEST_F(ImpactsTest, TwentyBombsFallOneEveryThreeTenthsTheLastOneBig) {
    const zv::Template* bombTemplate = zv::Resources::Load("Impacts/RainBomb");
    ASSERT_NE(bombTemplate, nullptr);
    const zv::Json* bombFields = bombTemplate->RootComponent(Bomb::StaticType());
    ASSERT_NE(bombFields, nullptr);
    const float force = bombFields->value("_blowForce", 100.0f);
    const float radius = bombFields->value("_blowRadius", 15.0f);

    game->addImpact(4);
    EXPECT_FALSE(game->CanShowThunderPopUp);
    Watch(6.2f, {"RainBomb(Clone)"});
    const std::vector<Seen>& bombs = seen["RainBomb(Clone)"];
    ASSERT_EQ(bombs.size(), 20u);
    for (size_t i = 0; i < bombs.size(); ++i) {
        EXPECT_NEAR(bombs[i].time, 0.1f + 0.3f * static_cast<float>(i), 0.03f) << i;
        EXPECT_NEAR(bombs[i].position.y, spine.y + 20, 0.01f) << i;
        const float dx = bombs[i].position.x - spine.x;
        EXPECT_EQ(dx, std::round(dx)) << "moved by whole units";
        EXPECT_GE(dx, -3.0f);
        EXPECT_LE(dx, 2.0f);
    }
    EXPECT_FALSE(game->IsInvoking("SpawnBombRain")) << "the rain stops itself after the last bomb";
    // The last one: right above the doll, six times the size, ten times the blast, twice the reach.
    const Seen& last = bombs.back();
    EXPECT_EQ(last.position.x, spine.x);
    if (GameObject* big = last.object.Get()) {
        EXPECT_EQ(big->GetTransform()->LocalScale(), (Vector3{6, 6, 6}));
        EXPECT_TRUE(big->GetComponent<RainBomb>()->IsLastBomb);
        EXPECT_FLOAT_EQ(big->GetComponent<Bomb>()->OldBlowForce(), force * 10);
        EXPECT_FLOAT_EQ(big->GetComponent<Bomb>()->OldBlowRadius(), radius * 2);
    }
    for (size_t i = 0; i + 1 < bombs.size(); ++i) {
        if (GameObject* small = bombs[i].object.Get()) {
            EXPECT_FALSE(small->GetComponent<RainBomb>()->IsLastBomb);
        }
    }
}

TEST_F(ImpactsTest, TwentyRocketsComeInTwoSecondsAlreadyFlying) {
    game->addImpact(3);
    std::vector<Seen> rockets;
    for (int i = 0; i < 110; ++i) {
        Watch(kStep, {"Rocket(Clone)"});
        // Checked as soon as each one shows, before it can stick into anything.
        for (const Seen& s : seen["Rocket(Clone)"]) {
            if (s.time != clock) continue;
            GameObject* r = s.object.Get();
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(r->GetComponent<RocketArrow>()->IsFlying());
            EXPECT_TRUE(r->GetComponent<zv::SphereCollider>()->IsTrigger());
            EXPECT_TRUE(r->GetComponent<zv::SphereCollider>()->Enabled());
            EXPECT_FALSE(r->GetComponent<zv::Rigidbody>()->isKinematic);
            EXPECT_TRUE(r->GetComponent<zv::Rigidbody>()->useGravity);
        }
    }
    rockets = seen["Rocket(Clone)"];
    ASSERT_EQ(rockets.size(), 20u);
    EXPECT_NEAR(rockets.front().time, 0.1f, 0.03f);
    EXPECT_NEAR(rockets.back().time, 2.0f, 0.03f);
    for (const Seen& s : rockets) {
        const float dx = s.position.x - spine.x;
        EXPECT_EQ(dx, std::round(dx));
        EXPECT_LE(std::abs(dx), 7.0f);
        EXPECT_NEAR(s.position.y, spine.y + 10, 0.01f);
    }
}

TEST_F(ImpactsTest, TheCoinPrizeAddsThirtyThousandToTheStoredBalance) {
    App::UserData().Coins().SetAndSave(250);
    game->addImpact(1);
    EXPECT_EQ(App::UserData().Coins().Value(), 30250);
    Watch(3, {"Thunder(Clone)", "SubThunder(Clone)", "BlackHole(Clone)", "RainBomb(Clone)", "Rocket(Clone)"});
    EXPECT_TRUE(seen.empty()) << "the prize strikes nothing";
}

TEST_F(ImpactsTest, TheScaleComesBackOnlyWhenOneWasKept) {
    zv::Time::SetTimeScale(0.5f);
    game->DollTimeScale = 0;  // the sandbox's buttons before the push
    game->addImpact(3);
    EXPECT_EQ(zv::Time::TimeScale(), 0.5f);
    game->DollTimeScale = 0.75f;
    game->addImpact(3);
    EXPECT_EQ(zv::Time::TimeScale(), 0.75f);
}

// The rains on a doll lying on the ground, as after a run: they reach it.
class RainTest : public TrapScene {
  protected:
    RainTest() {
        LoadLevel();
        doll = StillDoll();
        doll->StartSimulate(0);
        RunToRest(doll, 600);
        hits.clear();
    }
    Doll* doll = nullptr;
};

TEST_F(RainTest, TheMissileRainHomesInOnTheDoll) {
    game->addImpact(3);
    Steps(250);  // 5 s
    // A blast of one that missed may reach the doll too; most must strike it.
    EXPECT_GE(hits.size(), 20u) << "the rockets missed the doll";
}

TEST_F(RainTest, TheBombRainFallsOnTheDoll) {
    game->addImpact(4);
    Steps(350);  // 7 s
    EXPECT_GE(hits.size(), 20u) << "the bombs missed the doll";
}

}  // namespace
}  // namespace zorvane::test
