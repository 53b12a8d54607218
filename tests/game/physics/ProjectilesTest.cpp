// Arrows, rockets and homing missiles: what a hit does (damage, push, goal), what they fly
// through, sticking into the world, aiming, and the launcher and the bow turret that shoot
// them.
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/GameData.h"
#include "game/physics/Arrow.h"
#include "game/physics/ArrowsLauncher.h"
#include "game/physics/Bomb.h"
#include "game/physics/BowTurrel.h"
#include "game/physics/FollowPlayer.h"
#include "game/physics/RocketArrow.h"
#include "game/physics/Saw.h"
#include "game/physics/VehicleWheel.h"
#include "tests/game/physics/TrapScene.h"
#include "tests/support/TestEngine.h"

namespace zorvane::test {
namespace {

using zv::Json;
using zv::Vector3;

// Checks what a shot projectile does on contact and when launchers and turrets let their shots go.
// Scenes are built from small JSON trees or loaded prefabs. A contact is then either handed
// straight to OnTriggerEnter through HitWith, which leaves no doubt about what was struck, or left
// to the physics steps when the flight itself matters. Results are read from the damage list the
// doll's parts report into, the goal value, the joint on the arrow and the captured log. The
// crazy-trap flag is global, so it has to be set before the objects that read it at their start.
constexpr int kProjectileLayer = 12;

// The box runs from 1.2 to the left of the object's origin up to the origin itself, so the
// position given is the tail and the tip lies at x - 1.2 when the angle is 0.
Json ProjectileNode(const char* type, const char* name, const Vector3& at, float angle,
                    const Json& settings = Json::object()) {
    Json projectile = {{"type", type}};
    // The settings are merged over the type, so they can set a field of the projectile but must
    // not carry a "type" key of their own.
    projectile.update(settings);
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"rotation", {0, 0, angle}},
            {"layer", kProjectileLayer},
            {"components",
             {{{"type", "BoxCollider"}, {"size", {1.2, 0.14, 1}}, {"center", {-0.6, 0, 0}}}, projectile}}};
}

class ProjectilesTest : public TrapScene {
  protected:
    ProjectilesTest() {
        LoadEffects();
        zv::Log::SetMinLevel(zv::LogLevel::Message);  // the log lines of a hit are looked at
    }
    // The flag is static and would otherwise leak into the next test, also when an assertion ends
    // this one early.
    ~ProjectilesTest() override { GameData::isCrazyTrap = false; }

    // T and the type string must name the same component: the node is built from the string, while
    // T only picks what is looked up afterwards, and a mismatch gives null.
    template <class T = Arrow>
    T* Make(const char* name, const Vector3& at, float angle = 0, const Json& settings = Json::object(),
            const char* type = "Arrow") {
        return BuildWith<T>(ProjectileNode(type, name, at, angle, settings));
    }
    // Shoots and, a unit further along its way, lets it touch `other`.
    static void HitWith(Projectile* p, zv::GameObject* other) {
        // Shooting comes first, so the contact meets a projectile in flight. It flies along its
        // negative right axis: at angle 0 one made at x = 5 is at x = 4 when it touches.
        p->Shoot();
        zv::Transform* t = p->GetTransform();
        t->SetPosition(t->Position() - t->Right());
        p->OnTriggerEnter(other->GetComponent<zv::Collider>());
    }
    // Sticking is read from the joint a hit adds to the projectile's own object; without a hit
    // there is none.
    static bool Stuck(const Projectile* p) { return p->GetGameObject()->GetComponent<zv::FixedJoint>() != nullptr; }
};

// Runs the same two hits, one on a doll part and one on a loose crate, with the flag off and on.
// The crazy case must give five times the speed, the damage and the push.
TEST_F(ProjectilesTest, AnArrowHitHurtsPushesAndCountsFiveTimesHarderWhenCrazy) {
    struct Case {
        bool crazy;
        int damage;     // the speed x the damage factor
        // Plain: 10 x 1 x 200 = 2000 over 0.02 s is 40, which is 4 units a second on a mass of 10.
        // Crazy: 1000 in place of 200 gives 20.
        float speedUp;  // 10 x the force factor x the speed, over one step, on the crate's mass of 10
                        // and the arrow's of 1 that sticks in it
    };
    for (const Case c : {Case{false, 200, 4}, Case{true, 1000, 20}}) {
        SCOPED_TRACE(c.crazy ? "crazy" : "plain");
        GameData::isCrazyTrap = c.crazy;
        // A new goal also puts the goal value back to 0, so the count of 1 below holds in both
        // rounds.
        UseGoal(GoalType::Arrows);
        hits.clear();
        Doll* doll = StillDoll();
        // The crate floats far from the doll and has no gravity, so its speed after the hit comes
        // from the arrow alone.
        zv::GameObject* crate = FreeBody("crate", {-40, 30, 0}, 10);
        Arrow* atPart = Make("a", {5, 5, 0});
        Arrow* atCrate = Make("b", {-38, 30, 0});
        Steps(2);
        EXPECT_EQ(atPart->Speed(), c.crazy ? 1000.0f : 200.0f);
        zv::test::LogCapture log;
        HitWith(atPart, doll->GetPart("spine2")->GetGameObject());
        HitWith(atCrate, crate);
        EXPECT_EQ(HitsOn("spine2"), std::vector<int>{c.damage});
        EXPECT_EQ(GoalValue(), 1.0f) << "the crate counts nothing";
        EXPECT_TRUE(log.Contains("Arrow force grand"));
        Steps(1);
        // The arrow flies left, hence the minus. Its mass of 1 joins the crate's 10, so the 40 is
        // shared by 11: 4 x 10 / 11 is about 3.64, and 20 x 10 / 11 about 18.18.
        EXPECT_NEAR(crate->GetComponent<zv::Rigidbody>()->Velocity().x, -c.speedUp * 10.0f / 11.0f, 0.05f);
        for (Arrow* a : {atPart, atCrate}) {
            EXPECT_FALSE(a->IsFlying());
            EXPECT_TRUE(Stuck(a));
            // In flight the collider is a trigger; once stuck, the arrow is a solid part of what
            // it hit.
            EXPECT_FALSE(a->GetGameObject()->GetComponent<zv::Collider>()->IsTrigger());
        }
        // The arrow was built on its own layer 12 and must have taken over the layer of the part
        // it sticks in.
        EXPECT_EQ(atPart->GetGameObject()->Layer(), doll->GetPart("spine2")->GetGameObject()->Layer());
        EXPECT_EQ(atPart->GetGameObject()->GetComponent<zv::FixedJoint>()->connectedBody.Get(),
                  doll->PartBody("spine2"));
        zv::Object::Destroy(doll->GetGameObject());
        zv::Object::Destroy(crate);
        // The game still points at the destroyed doll; it is cleared before the next round makes a
        // new one.
        game->SetDoll(nullptr);
        Steps(1);
    }
}

// Each object is a box that would stop an arrow but for one trait: being a trigger, a name that
// begins like an arrow's, the projectile's own layer, or a wheel or saw component.
TEST_F(ProjectilesTest, WhatAnArrowFliesThrough) {
    auto object = [](const char* name, int layer = 0) {
        zv::GameObject* go = zv::GameObject::Create(name);
        go->SetLayer(layer);
        go->AddComponent<zv::BoxCollider>();
        return go;
    };
    zv::GameObject* trigger = object("zone");
    trigger->GetComponent<zv::Collider>()->SetIsTrigger(true);
    zv::GameObject* wheel = object("wheel");
    wheel->AddComponent<VehicleWheel>();
    zv::GameObject* saw = object("blade");
    saw->AddComponent<Saw>();
    // A fresh arrow is made for each object, so an earlier contact cannot colour the next result.
    for (zv::GameObject* other :
         {trigger, object("arrow7"), object("kin", kProjectileLayer), wheel, saw}) {
        SCOPED_TRACE(other->Name());
        Arrow* a = Make("a", {0, 30, 0});
        Steps(1);
        HitWith(a, other);
        EXPECT_TRUE(a->IsFlying());
        EXPECT_FALSE(Stuck(a));
        zv::Object::Destroy(a->GetGameObject());
    }
}

// The bomb sits exactly on the doll's spine, so the doll is well inside the blast, and any damage
// the arrow dealt itself would show up in the same list.
TEST_F(ProjectilesTest, AnArrowIntoABombBlowsItAndVanishes) {
    Doll* doll = StillDoll();
    const Vector3 at = doll->GetPart("spine2")->GetTransform()->Position();
    Bomb* bomb = BuildWith<Bomb>({{"name", "bomb"},
                                  {"position", {at.x, at.y, at.z}},
                                  {"components", {{{"type", "SphereCollider"}, {"radius", 0.3}}, {{"type", "Bomb"}}}}});
    Arrow* a = Make("a", at + Vector3{3, 0, 0});
    Steps(1);
    HitWith(a, bomb->GetGameObject());
    // No step runs between the contact and this check, so the blast has to happen inside the
    // arrow's own trigger call.
    EXPECT_TRUE(bomb->HasBlown()) << "at once";
    EXPECT_FALSE(a->IsFlying());
    EXPECT_FALSE(Stuck(a));
    // The arrow is moved far below the scene and not destroyed within the call, which is why its
    // transform can still be read here.
    EXPECT_LT(a->GetTransform()->Position().y, at.y - 900) << "out of sight";
    // The bomb's blast, not the arrow, hurts the doll: its first pass is half its strength.
    ASSERT_FALSE(HitsOn("spine2").empty());
    EXPECT_EQ(HitsOn("spine2").front(), 50);
}

// The three targets stand 20 units apart, each with its own rocket. They cover a plain body, a
// body named after the doll, and a bomb, which an arrow would have blown at once.
TEST_F(ProjectilesTest, ARocketSticksAsATriggerAndSetsItsWarheadOff) {
    auto rocketNode = [](const char* name, const Vector3& at) {
        Json node = ProjectileNode("RocketArrow", name, at, 0);
        // The rocket's body starts kinematic, and the hit must free it, as the loop below checks,
        // so that it can hang on its joint.
        node["components"].push_back({{"type", "Rigidbody"}, {"isKinematic", true}});
        node["components"].push_back({{"type", "Bomb"}, {"_triggerForce", 1000}});
        return node;
    };
    zv::GameObject* crate = FreeBody("crate", {0, 30, 0}, 10);
    zv::GameObject* root = FreeBody("Doll", {20, 30, 0}, 10);
    Bomb* target = BuildWith<Bomb>(
        {{"name", "target"},
         {"position", {40, 30, 0}},
         {"components",
          {{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "SphereCollider"}, {"radius", 0.3}}, {{"type", "Bomb"}}}}});
    RocketArrow* atCrate = BuildWith<RocketArrow>(rocketNode("r1", {2, 30, 0}));
    RocketArrow* atRoot = BuildWith<RocketArrow>(rocketNode("r2", {22, 30, 0}));
    RocketArrow* atBomb = BuildWith<RocketArrow>(rocketNode("r3", {42, 30, 0}));
    Steps(1);
    HitWith(atCrate, crate);
    HitWith(atRoot, root);
    HitWith(atBomb, target->GetGameObject());
    EXPECT_TRUE(atCrate->GetGameObject()->GetComponent<zv::Collider>()->IsTrigger());
    EXPECT_FALSE(atRoot->GetGameObject()->GetComponent<zv::Collider>()->IsTrigger())
        << "solid only in what is named after the doll";
    EXPECT_TRUE(Stuck(atBomb)) << "a rocket sticks to a bomb instead of blowing it";
    // Read before any step: the contact alone leaves the bomb untouched, and only the warhead's
    // later blast may set it off.
    EXPECT_FALSE(target->IsBlowed());
    for (RocketArrow* r : {atCrate, atRoot, atBomb}) {
        // The warhead is triggered by the contact itself; that it has really blown is asked only
        // after three more steps.
        EXPECT_TRUE(r->Warhead()->IsBlowed());
        EXPECT_FALSE(r->GetGameObject()->GetComponent<zv::Rigidbody>()->isKinematic);
    }
    Steps(3);
    EXPECT_TRUE(atCrate->Warhead()->HasBlown());
    EXPECT_TRUE(target->IsBlowed()) << "its warhead's blast sets the bomb off";
}

// Here the contact comes from the physics steps. The tip starts at 4 - 1.2 = 2.8 and the wall's
// face is at 0.5, so the arrow has 2.3 units to cover.
TEST_F(ProjectilesTest, AnArrowSticksIntoTheWorldAndPushesNothing) {
    zv::GameObject* wall = Build({{"name", "wall"},
                                  {"position", {0, 30, 0}},
                                  {"components", {{{"type", "BoxCollider"}, {"size", {1, 4, 4}}}}}});
    Arrow* a = Make("a", {4, 30, 0}, 0, {{"_speed", 10}});
    Steps(1);
    zv::test::LogCapture log;
    a->Shoot();
    Steps(30);
    EXPECT_FALSE(a->IsFlying());
    ASSERT_TRUE(Stuck(a));
    // The wall has no Rigidbody, so the joint has no body to connect to and holds the arrow to a
    // fixed place.
    EXPECT_EQ(a->GetGameObject()->GetComponent<zv::FixedJoint>()->connectedBody.Get(), nullptr) << "the world";
    EXPECT_TRUE(log.Contains("Attach While Hit Collider"));
    EXPECT_FALSE(log.Contains("Arrow force grand"));
    // The arrow's origin is its tail, which must still be on the side it came from: it stopped in
    // the wall and did not pass through.
    EXPECT_GT(a->GetTransform()->Position().x, wall->GetTransform()->Position().x);
}

// The arrow starts level with the spine, 3 units to the right. Which part it meets first depends
// on the pose, so the test asks only for a body that belongs to some doll part.
TEST_F(ProjectilesTest, AFlyingArrowSticksInTheDollPartItReaches) {
    Doll* doll = StillDoll();
    Steps(1);
    const Vector3 at = doll->GetPart("spine3")->GetTransform()->Position();
    Arrow* a = Make("a", at + Vector3{3, 0.1f, 0}, 0, {{"_speed", 20}});
    Steps(1);
    a->Shoot();
    Steps(20);
    ASSERT_TRUE(Stuck(a));
    zv::Rigidbody* into = a->GetGameObject()->GetComponent<zv::FixedJoint>()->connectedBody.Get();
    ASSERT_NE(into, nullptr);
    EXPECT_NE(into->GetGameObject()->GetComponent<DollPart>(), nullptr);
    EXPECT_FALSE(hits.empty());
}

// Aiming needs both the switch and a turning speed. The second arrow has the switch alone and must
// keep its heading.
TEST_F(ProjectilesTest, AnAimingArrowTurnsTowardTheDoll) {
    EXPECT_EQ(Projectile::AimShare(0.02f, 0), 0.0f);
    EXPECT_GT(Projectile::AimShare(0.02f, 5), 0.0f);
    Doll* doll = StillDoll();
    const Vector3 target = doll->TransformToFollow()->Position();
    // Both start level, flying left, 10 units above the doll.
    Arrow* aiming = Make("aiming", target + Vector3{0, 10, 0}, 0, {{"_speed", 0.5}, {"_autoAim", true}, {"_autoAimSpeed", 20}});
    Arrow* still = Make("still", target + Vector3{0, 10, 40}, 0, {{"_speed", 0.5}, {"_autoAim", true}});
    Steps(1);
    aiming->Shoot();
    still->Shoot();
    Steps(100);
    const Vector3 p = aiming->GetTransform()->Position();
    // The arrow flies along its negative right axis, so its right axis has to point away from the
    // target. Straight above the doll the angle is atan2(10, 0) = 90 degrees, which sends it down.
    const float want = std::atan2(p.y - target.y, p.x - target.x) * zv::Mathf::Rad2Deg;
    // DeltaAngle compares around the circle, so 359 and 1 degree count as 2 apart.
    EXPECT_NEAR(zv::Mathf::DeltaAngle(aiming->GetTransform()->EulerAngles().z, want), 0.0f, 3.0f);
    EXPECT_NEAR(zv::Mathf::DeltaAngle(still->GetTransform()->EulerAngles().z, 0), 0.0f, 0.01f);
}

// An angle of 90 degrees turns the arrows' flight straight down. The delay of 0.2 s is ten steps,
// so the shots are due 0.2, 0.4 and 0.6 s after the doll enters.
TEST_F(ProjectilesTest, ALauncherShootsItsArrowsOnceADollPartEnters) {
    Doll* doll = StillDoll();
    ArrowsLauncher* launcher = BuildWith<ArrowsLauncher>(
        {{"name", "launcher"},
         {"position", {0, 40, 0}},
         {"components",
          {{{"type", "BoxCollider"}, {"size", {4, 2, 1}}},
           {{"type", "ArrowsLauncher"}, {"_arrowPrefab", "LevelItems/Traps/Arrow"}, {"_arrowsCount", 3},
            {"_arrowsAngle", 90}, {"_spawnZone", {4, 2}}, {"_heightSpawn", false}, {"_arrowsDelay", 0.2}}}}});
    Steps(1);
    ASSERT_EQ(launcher->Arrows().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        Arrow* a = launcher->Arrows()[i].Get();
        EXPECT_EQ(a->GetGameObject()->Name(), "arrow" + std::to_string(i + 1));
        // With the height spawn off, the zone's height of 2 is ignored and only its width of 4
        // counts: x lies within 2 on either side of the launcher.
        EXPECT_EQ(a->GetTransform()->LocalPosition().y, 0.0f);
        EXPECT_LE(std::fabs(a->GetTransform()->LocalPosition().x), 2.0f);
        EXPECT_NEAR(a->GetTransform()->LocalEulerAngles().z, 90.0f, 0.01f);
    }
    // The node does not ask for a trigger, so the launcher must have made its collider one.
    EXPECT_TRUE(launcher->GetGameObject()->GetComponent<zv::Collider>()->IsTrigger());
    zv::GameObject* crate = FreeBody("crate", {50, 50, 0});
    launcher->OnTriggerEnter(crate->GetComponent<zv::Collider>());
    // Twenty steps are two whole delays, enough for a wrongly started volley to show.
    Steps(20);
    EXPECT_FALSE(launcher->Arrows()[0]->IsFlying()) << "only a doll part sets it off";
    launcher->OnTriggerEnter(doll->GetPart("head")->GetGameObject()->GetComponent<zv::Collider>());
    // The collider is switched off in the same call, so a second part of the doll cannot start the
    // volley again.
    EXPECT_FALSE(launcher->GetGameObject()->GetComponent<zv::Collider>()->Enabled());
    // Nine steps are 0.18 s, just short of the delay; two more make 0.22 s, when the first arrow
    // is away and the second, due at 0.4 s, is not.
    Steps(9);
    EXPECT_FALSE(launcher->Arrows()[0]->IsFlying()) << "the first leaves one delay after";
    Steps(2);
    EXPECT_TRUE(launcher->Arrows()[0]->IsFlying());
    EXPECT_FALSE(launcher->Arrows()[1]->IsFlying());
    Steps(30);
    EXPECT_TRUE(launcher->Arrows()[2]->IsFlying());
}

TEST_F(ProjectilesTest, ABowTurretHoldsItsArrowUntilTheDollIsInRange) {
    Doll* doll = StillDoll();
    const Vector3 d = doll->TransformToFollow()->Position();
    auto turretNode = [](const Vector3& at) -> Json {
        return {{"name", "turret"},
                {"position", {at.x, at.y, at.z}},
                {"components",
                 {{{"type", "BowTurrel"}, {"_arrowPrefab", "LevelItems/Traps/Arrow"}, {"_arrowTransform", "load"},
                   {"_shoots", 2}, {"_shootFrequency", 0.5}, {"_radius", 10}}}},
                {"children", {{{"name", "load"}, {"position", {0, 0.5, 0}}, {"rotation", {0, 0, -90}}}}}};
    };
    // Far in x and y; the same distance along z does not count.
    BowTurrel* far = BuildWith<BowTurrel>(turretNode(d + Vector3{8, 6.1f, 0}));
    // At 8 and 6 units the distance in the plane is exactly 10, which still counts as in range;
    // 6.1 in place of 6 gives about 10.06 and falls outside.
    BowTurrel* near = BuildWith<BowTurrel>(turretNode(d + Vector3{8, 6, 30}));
    Steps(1);
    ASSERT_EQ(far->Arrows().size(), 2u);
    EXPECT_EQ(far->Arrows()[0]->GetGameObject()->Name(), "arrow1");
    EXPECT_FALSE(far->InRadius());
    EXPECT_TRUE(near->InRadius());
    const float b = std::atan2(6.0f, 8.0f) * zv::Mathf::Rad2Deg;
    EXPECT_NEAR(near->GetTransform()->EulerAngles().z, b + 90.0f, 0.01f);
    game->StartDismount();
    // 24 steps are 0.48 s, below the interval of 0.5 s; three more bring it to 0.54 s.
    Steps(24);
    EXPECT_FALSE(near->Arrows()[0]->IsFlying()) << "an interval first";
    Steps(3);
    EXPECT_TRUE(near->Arrows()[0]->IsFlying());
    EXPECT_EQ(near->Index(), 1);
    Steps(100);
    EXPECT_FALSE(far->Arrows()[0]->IsFlying()) << "held while the doll is out of reach";
    EXPECT_EQ(far->Arrows()[0]->GetTransform()->Position(), far->GetTransform()->Find("load")->Position())
        << "a loaded arrow rides on the bow";
    // The interval has long run out while the turret waited, so the arrow leaves as soon as the
    // doll is in reach, without a new wait.
    far->GetTransform()->SetPosition(d + Vector3{8, 6, 0});
    Steps(2);
    EXPECT_TRUE(far->Arrows()[0]->IsFlying());
    EXPECT_FALSE(near->HaveStartedDismount()) << "its volley is over";
}

// The node sets neither count, interval nor radius, so the numbers below come from the turret's
// defaults as changed by the flag.
TEST_F(ProjectilesTest, ATurretStartedWithCrazyTrapsHoldsThreeTimesTheArrows) {
    GameData::isCrazyTrap = true;
    BowTurrel* turret = BuildWith<BowTurrel>(
        {{"name", "turret"},
         {"components", {{{"type", "BowTurrel"}, {"_arrowPrefab", "LevelItems/Traps/Arrow"}}}}});
    Steps(1);
    EXPECT_EQ(turret->Shoots(), 15);
    EXPECT_EQ(turret->Arrows().size(), 15u);
    EXPECT_NEAR(turret->ShootFrequency(), 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(turret->Radius(), 12.0f, 1e-5f);
    // The arrows are already made at the start, so the turret keeps its values when the flag goes
    // off, unlike the thunder turret, whose radius follows the flag.
    GameData::isCrazyTrap = false;
    Steps(1);
    EXPECT_EQ(turret->Shoots(), 15) << "for its whole life";
}

TEST_F(ProjectilesTest, AHomingMissileFliesSlowlyButHitsHard) {
    Doll* doll = StillDoll();
    const Vector3 d = doll->TransformToFollow()->Position();
    FollowPlayer* missile = BuildWith<FollowPlayer>(
        {{"name", "missile"},
         {"position", {d.x + 20, d.y + 5, 0}},
         // Its forward (z) axis turned into the picture's plane, pointing left.
         {"rotation", {0, -90, 0}},
         {"components", {{{"type", "SphereCollider"}, {"radius", 0.3}}, {{"type", "FollowPlayer"}}}}});
    Steps(1);
    missile->Shoot();
    const Vector3 before = missile->GetTransform()->Position();
    Steps(50);
    EXPECT_NEAR((missile->GetTransform()->Position() - before).Magnitude(), 5.0f, 0.05f) << "5 units a second";
    // This has to be read before HitWith, which moves along the negative right axis: for a missile
    // turned by -90 about y that axis leaves the plane.
    EXPECT_NEAR(missile->GetTransform()->Position().z, 0.0f, 1e-3f) << "it stays in the plane";
    HitWith(missile, doll->GetPart("spine1")->GetGameObject());
    // An arrow's damage of 200 equals its speed; the missile deals the same 200 at only 5 units a
    // second, forty times its speed.
    EXPECT_EQ(HitsOn("spine1"), std::vector<int>{200});

    // The turn brings the forward axis toward the target, about the world's z.
    const zv::Quaternion level = zv::Quaternion::Euler(0, 90, 0);  // forward: +x
    // The target at (10, 10) lies 45 degrees above the starting heading, and the turn covers a
    // share of that gap, not a fixed number of degrees.
    const zv::Quaternion turned = FollowPlayer::Steer(level, {0, 0, 0}, {10, 10, 0}, 1, 0.5f);
    const Vector3 f = turned * Vector3::Forward();
    EXPECT_NEAR(std::atan2(f.y, f.x) * zv::Mathf::Rad2Deg, 22.5f, 0.01f) << "45 degrees x 1 x 0.5 s";
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);
}

TEST_F(ProjectilesTest, TheMissileTurretLaunchesItsMissilesAfterThePush) {
    StillDoll();
    zv::GameObject* turret = zv::Resources::Instantiate("PropsNew1/Missle Turret");
    ASSERT_NE(turret, nullptr);
    turret->GetTransform()->SetPosition({-12, 0, 0});
    const std::vector<FollowPlayer*> missiles = turret->GetComponentsInChildren<FollowPlayer>();
    ASSERT_EQ(missiles.size(), 3u);
    // Sixty steps are 1.2 s, longer than the first missile's delay, so a turret that did not wait
    // for the push would be caught.
    Steps(60);
    for (FollowPlayer* m : missiles) EXPECT_FALSE(m->IsFlying()) << "nothing before the push";
    game->StartDismount();
    Steps(45);  // 0.9 s: the first is away after 0.8 s
    // A missile may already have struck something and no longer be flying; a triggered warhead
    // also proves that it left.
    EXPECT_TRUE(missiles[0]->IsFlying() || missiles[0]->Warhead()->IsBlowed());
    EXPECT_FALSE(missiles[1]->IsFlying());
    // The shots are due at 0.8, 2.0 and 3.2 s; 45 + 120 steps make 3.3 s, just past the last one.
    Steps(120);  // 1.2 s apart
    for (FollowPlayer* m : missiles) EXPECT_TRUE(m->IsFlying() || m->Warhead()->IsBlowed());
}

}  // namespace
}  // namespace zorvane::test
