// Thunder turrets and their lightning, the thunder bolt and the black hole with their sounds,
// the slow-motion zone's timeline, the spawner's timing and the prop's colour and claim sound.
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameData.h"
#include "game/physics/BlackHole.h"
#include "game/physics/Prop.h"
#include "game/physics/ScoreType.h"
#include "game/physics/Slow.h"
#include "game/physics/Spawner.h"
#include "game/physics/Thunder.h"
#include "game/physics/ThunderBow.h"
#include "game/physics/ThunderTurret.h"
#include "tests/game/physics/TrapScene.h"

namespace zorvane::test {
namespace {

using zv::Json;
using zv::Vector3;

// Checks effects whose timing matters: lightning bursts, delayed thunder, the pull of the black
// hole, slow motion and spawning, together with a prop's colour and sound. Each test builds or
// loads its object, runs a counted number of steps of 0.02 s and looks just before and just after
// the moment something is due. Lightning strikes are handed directly to the bow, so they do not
// depend on where particles fly. The crazy-trap flag, the time scale and the user settings are
// shared by the whole program; the destructor puts back the first two, and tests that switch the
// sound off turn it on again themselves.
class ThunderZonesTest : public TrapScene {
  protected:
    ThunderZonesTest() { LoadEffects(); }
    ~ThunderZonesTest() override {
        GameData::isCrazyTrap = false;
        zv::Time::SetTimeScale(1);
    }
    // A turret with its bow (a particle system that plays while it bursts).
    ThunderTurret* MakeTurret(const Vector3& at) {
        return BuildWith<ThunderTurret>(
            {{"name", "turret"},
             {"position", {at.x, at.y, at.z}},
             {"components", {{{"type", "ThunderTurret"}, {"_thunderBow", "bow"}}}},
             {"children",
              {{{"name", "bow"},
                {"components",
                 {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"looping", true}}, {{"type", "ThunderBow"}}}}}}}});
    }
    static zv::ParticleSystem* Bolts(ThunderTurret* t) {
        return t->GetTransform()->Find("bow")->GetComponent<zv::ParticleSystem>();
    }
    // A kinematic part ignores forces, so a doll has to be freed before a throw can be read from
    // its speed.
    static void MakeDynamic(Doll* d) {
        for (const auto& [name, part] : d->Parts()) part->Rigidbody()->isKinematic = false;
    }
};

// The first turret is exactly 10 away in the plane, which is still in range, and its 25 along z
// must not matter. The second is about 10.008 away and is out.
TEST_F(ThunderZonesTest, TheTurretReachesExactlyItsRadiusInThePlaneAndDoublesItWhenCrazy) {
    Doll* doll = StillDoll();
    Steps(1);
    const Vector3 d = doll->TransformToFollow()->Position();
    ThunderTurret* atEdge = MakeTurret(d + Vector3{6, 8, 25});  // 10 away in x and y
    ThunderTurret* beyond = MakeTurret(d + Vector3{6, 8.01f, 0});
    Steps(1);
    EXPECT_TRUE(atEdge->InRadius());
    EXPECT_FALSE(beyond->InRadius());
    // Aiming does not depend on range: the turret that is too far still turns to the doll, here to
    // about 53.2 + 90 degrees.
    EXPECT_NEAR(beyond->GetTransform()->EulerAngles().z, std::atan2(8.01f, 6.0f) * zv::Mathf::Rad2Deg + 90.0f, 0.01f);
    EXPECT_TRUE(Bolts(atEdge)->IsPlaying()) << "in range: a burst";
    EXPECT_FALSE(Bolts(beyond)->IsPlaying());
    Steps(26);
    // 26 steps are 0.52 s, and the next burst may already have begun. So playing alone is no
    // failure; only a burst that plays on past its time is.
    EXPECT_FALSE(Bolts(atEdge)->IsPlaying() && Bolts(atEdge)->Time() > 0.45f) << "a burst lasts half a second";
    GameData::isCrazyTrap = true;
    Steps(1);
    EXPECT_EQ(beyond->Radius(), 20.0f);
    // The radius is checked after one step, and the range is given one more to be measured against
    // it.
    Steps(1);
    EXPECT_TRUE(beyond->InRadius());
    // Switching the flag off brings back the old radius, so the turret must read the flag as it
    // runs and must not double a value it has already doubled.
    GameData::isCrazyTrap = false;
    Steps(2);
    EXPECT_EQ(beyond->Radius(), 10.0f);
    EXPECT_FALSE(beyond->InRadius());
}

// Counts the steps at which the bow goes from silent to playing. A new burst is seen only if the
// bow reads as stopped for at least one step after the old one.
TEST_F(ThunderZonesTest, BurstsFollowOneAnotherWhileTheDollStaysInRange) {
    Doll* doll = StillDoll();
    ThunderTurret* turret = MakeTurret(doll->TransformToFollow()->Position() + Vector3{3, 3, 0});
    int started = 0;
    bool was = false;
    for (int i = 0; i < 80; ++i) {
        Steps(1);
        const bool now = Bolts(turret)->IsPlaying();
        if (now && !was) ++started;
        was = now;
    }
    EXPECT_EQ(started, 3) << "a new half-second burst as soon as one ends, in 1.6 s";
}

TEST_F(ThunderZonesTest, LightningThrowsTheDollItStrikesOnceForEveryPartStruck) {
    Doll* player = StillDoll();
    // The run is started by hand without a push, so the player's doll is live and a strike on it
    // can score.
    player->ArrowEnd->GetGameObject()->SetActive(false);
    player->StartSimulate(0);
    Doll* other = MakeDoll();
    other->GetTransform()->SetPosition({40, 0, 0});
    // The second doll is not part of the run, so nothing else frees its parts.
    MakeDynamic(other);
    ThunderTurret* turret = MakeTurret({0, 20, 0});
    ThunderBow* bow = turret->GetTransform()->Find("bow")->GetComponent<ThunderBow>();
    Steps(1);
    // A bolt that strikes the other doll throws that one, not the run's.
    const float before = player->PartBody("spine1")->Velocity().y;
    bow->OnParticleCollision(other->GetPart("spine1")->GetGameObject());
    Steps(1);
    EXPECT_GT(other->PartBody("spine1")->Velocity().y, 20.0f);
    // The two dolls are compared over the same step; the margin of 1 leaves room for what that
    // step does to a live doll by itself.
    EXPECT_LT(std::fabs(player->PartBody("spine1")->Velocity().y - before), 1.0f);
    // The score table may have no entry yet for this type, and at() throws on a missing key, so
    // the count is asked first.
    EXPECT_EQ(panel->Scores().count(ScoreType::Regular) ? panel->Scores().at(ScoreType::Regular) : 0, 0);
    for (const char* part : {"head", "spine2", "armLU"}) bow->OnParticleCollision(player->GetPart(part)->GetGameObject());
    EXPECT_EQ(panel->Scores().at(ScoreType::Regular), 3 * 4000) << "three parts, three hits of 4000";
    // Another body is thrown up with 120000: 24 units a second for a mass of 100.
    zv::GameObject* crate = FreeBody("crate", {-30, 20, 0}, 100);
    Steps(1);
    bow->OnParticleCollision(crate);
    Steps(1);
    // 120000 x 0.02 s / 100 = 24. The crate has no gravity, so its whole speed comes from the
    // strike.
    EXPECT_NEAR(crate->GetComponent<zv::Rigidbody>()->Velocity().y, 24.0f, 0.01f);
}

// The turret is about 1.4 units from the doll, far inside its radius, so only the missing game can
// keep it still. Had it aimed, its angle would be 45 + 90 = 135 degrees.
TEST_F(ThunderZonesTest, OutsideARunATurretNeitherAimsNorFires) {
    Doll* doll = StillDoll();
    // The fixture's game pointer must not be used after this.
    zv::Object::Destroy(game->GetGameObject());
    Steps(1);
    ThunderTurret* turret = MakeTurret(doll->TransformToFollow()->Position() + Vector3{1, 1, 0});
    Steps(5);
    EXPECT_FALSE(turret->InRadius());
    EXPECT_FALSE(Bolts(turret)->IsPlaying());
    EXPECT_EQ(turret->GetTransform()->EulerAngles().z, 0.0f);
}

// The delay is 0.5 s: 24 steps are 0.48 s, still silent, and 28 are 0.56 s. The source does not
// play on awake, so the bolt must have started it.
TEST_F(ThunderZonesTest, TheThunderRollsHalfASecondLaterOnAHolderThatOutlivesTheBolt) {
    Thunder* bolt = BuildWith<Thunder>({{"name", "bolt"},
                                        {"components", {{{"type", "Thunder"}, {"ThunderSFX", "SFX"}}}},
                                        {"children",
                                         {{{"name", "SFX"},
                                           {"components",
                                            {{{"type", "AudioSource"}, {"clip", "Sounds/Thunder"}, {"playOnAwake", false}}}}}}}});
    zv::AudioSource* sfx = bolt->ThunderSFX.Get();
    Steps(24);
    EXPECT_FALSE(sfx->IsPlaying());
    Steps(4);
    ASSERT_TRUE(sfx->IsPlaying());
    // The sound is moved from the bolt to a new parent, which is why the raw pointer to it stays
    // good after the bolt is destroyed.
    zv::Transform* holder = sfx->GetTransform()->Parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetGameObject()->Name(), "ThunderSFXHolder");
    // A Ref turns false once its object is destroyed, so it can be asked about the holder safely
    // where a plain pointer could not.
    const zv::Ref<zv::GameObject> holderRef(holder->GetGameObject());
    zv::Object::Destroy(bolt->GetGameObject());
    Steps(5);
    EXPECT_TRUE(holderRef) << "the sound goes on without the bolt";
    // The division drops a part of a step; the two extra steps make up for it and leave time for
    // the holder to go.
    Steps(static_cast<int>(sfx->Clip()->Length() / kStep) + 2);
    EXPECT_FALSE(holderRef) << "and its holder goes with the clip";

    App::UserData().Sound().Set(false);
    Thunder* quiet = BuildWith<Thunder>({{"name", "quiet"},
                                         {"components", {{{"type", "Thunder"}, {"ThunderSFX", "SFX"}}}},
                                         {"children", {{{"name", "SFX"}, {"components", {{{"type", "AudioSource"}}}}}}}});
    // 30 steps are 0.6 s, past the moment the sound would have been moved to a holder.
    Steps(30);
    EXPECT_EQ(quiet->ThunderSFX->GetTransform()->Parent(), quiet->GetTransform()) << "sound off: nothing moves";
    App::UserData().Sound().Set(true);
}

TEST_F(ThunderZonesTest, TheDollFliesIntoTheBlackHoleWhichBursts) {
    Doll* doll = StillDoll();
    // The parts are freed first, so finding them kinematic during the flight can only be the
    // flight's doing.
    MakeDynamic(doll);
    Steps(1);
    const Vector3 at = doll->TransformToFollow()->Position() + Vector3{0, 5, 0};
    zv::GameObject* hole = zv::Resources::Instantiate("Impacts/BlackHole");
    ASSERT_NE(hole, nullptr);
    hole->GetTransform()->SetPosition(at);
    const zv::Ref<zv::GameObject> holeRef(hole);
    doll->StartDollFlyToAPoint(at);
    Frames(60, kStep);  // there in a fraction of a second, then held for 2 s
    EXPECT_TRUE(holeRef);
    EXPECT_TRUE(doll->PartBody("spine1")->isKinematic);
    // Together with the first 60 frames this makes 3.4 s, enough for the short flight and the hold
    // of 2 s.
    Frames(110, kStep);
    EXPECT_FALSE(holeRef) << "the flight's end destroys the black hole";
    EXPECT_FALSE(doll->PartBody("spine1")->isKinematic);
    zv::GameObject* burst = zv::GameObject::Find("BlackHoleBurst(Clone)");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetTransform()->Position(), at);
    EXPECT_NE(zv::GameObject::Find("BlackHoleSFXHolder"), nullptr) << "its explosion outlives it";
}

// Each zone slows the game for 0.5 s of game time. At a scale of 0.2 a step of 0.02 s gives only
// 0.004 s of it, so the step counts below change with the scale.
TEST_F(ThunderZonesTest, TwoSlowZonesOverlapInTime) {
    App::UserData().SlowMo().Set(false);  // the zone does not ask
    auto zone = [](const char* name, float x) {
        return BuildWith<Slow>({{"name", name}, {"position", {x, 30, 0}}, {"components", {{{"type", "Slow"}}}}});
    };
    Slow* first = zone("first", 0);
    Slow* second = zone("second", 10);
    Steps(5);
    EXPECT_FALSE(first->isSlow) << "nothing touches it";
    FreeBody("a", {0, 30, 0});
    Steps(1);
    EXPECT_TRUE(first->isSlow);
    EXPECT_EQ(zv::Time::TimeScale(), 0.2f);
    // 0.2 s of game time later (50 frames of 0.004 s) the second zone is touched.
    Steps(50);
    FreeBody("b", {10, 30, 0});
    Steps(1);
    EXPECT_TRUE(second->isSlow);
    // The first ends at 0.5 s and sets 1 while the second still waits ...
    int frames = 0;
    // The first zone has about 0.3 s left: 0.3 / 0.004 = 75 steps. The limit of 200 keeps the loop
    // from running forever if the scale never returns.
    while (zv::Time::TimeScale() != 1.0f && frames < 200) {
        Steps(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 75, 3);
    Steps(5);
    EXPECT_EQ(zv::Time::TimeScale(), 1.0f);
    // ... and the second's end, 0.2 s of game time after, sets 1 again.
    zv::Time::SetTimeScale(0.5f);
    Steps(25);
    EXPECT_EQ(zv::Time::TimeScale(), 1.0f);
    // Each fires once in its life.
    Steps(50);
    EXPECT_EQ(zv::Time::TimeScale(), 1.0f);
}

TEST_F(ThunderZonesTest, ASpawnerReleasesItsLastBodyWithinItsDelays) {
    Spawner* spawner = BuildWith<Spawner>({{"name", "spawner"},
                                           {"position", {0, 40, 0}},
                                           {"components",
                                            {{{"type", "Spawner"}, {"_prefabs", {"LevelItems/Crate", "LevelItems/Brick"}},
                                              {"_amount", 10}, {"_minDelay", 0}, {"_maxDelay", 1}}}}});
    Steps(1);
    const std::vector<int> ids = spawner->Spawn();
    ASSERT_EQ(ids.size(), 10u);
    // Each id is an index into the list of two prefabs.
    for (int id : ids) EXPECT_TRUE(id == 0 || id == 1);
    int steps = 0;
    // The bodies become children of the spawner one by one; the limit of 1000 steps, 20 s, ends
    // the loop if one never comes.
    while (spawner->GetTransform()->ChildCount() < 10 && steps < 1000) {
        Steps(1);
        ++steps;
    }
    // Ten bodies have nine waits between them, so the first comes without one; the extra step
    // allows for the loop noticing the last body only after a step.
    EXPECT_LE(steps * kStep, 9.0f + kStep) << "nine waits of at most a second";
    EXPECT_EQ(spawner->GetTransform()->GetChild(9)->GetGameObject()->Name(), "spawned9");
}

TEST_F(ThunderZonesTest, APropOnAGroundTakesTheGroundsColourAndPlaysItsClaimSound) {
    // The colour must be chosen before the ramp is made: it is checked right after Instantiate,
    // with no step in between.
    App::UserData().GroundColor().Set(5);  // 100, 75, 75
    const zv::Color row = App::GroundColors()[5];
    zv::GameObject* ramp = zv::Resources::Instantiate("PropsNew1/Small Ramp");
    ASSERT_NE(ramp, nullptr);
    for (zv::SpriteRenderer* s : ramp->GetComponentsInChildren<zv::SpriteRenderer>(true)) {
        EXPECT_NEAR(s->color.r, row.r * 1.25f, 1e-6f);
        EXPECT_NEAR(s->color.g, row.g * 1.25f, 1e-6f);
        // The factor of 1.25 is applied to alpha as well and the result is not cut off at 1.
        EXPECT_NEAR(s->color.a, 1.25f, 1e-6f);
    }
    Prop* prop = ramp->GetComponent<Prop>();
    ASSERT_NE(prop->audioSource.Get(), nullptr);
    EXPECT_TRUE(prop->audioSource->IsPlaying()) << "its claim sound";
    EXPECT_EQ(prop->audioSource->Clip(), prop->selectPropClip);
    zv::GameObject* tnt = zv::Resources::Instantiate("PropsNew1/TNT");
    for (zv::SpriteRenderer* s : tnt->GetComponentsInChildren<zv::SpriteRenderer>(true)) {
        EXPECT_EQ(s->color, zv::Color::White()) << "no ground, its own colours";
    }
    App::UserData().Sound().Set(false);
    // The source is there with the sound off; it just must not have been started.
    zv::GameObject* quiet = zv::Resources::Instantiate("PropsNew1/Saw");
    EXPECT_FALSE(quiet->GetComponent<Prop>()->audioSource->IsPlaying());
    App::UserData().Sound().Set(true);
}

}  // namespace
}  // namespace zorvane::test
