// Bombs, blasting parts, rain bombs and bumpers: the blast's passes on the physics step with a
// single-precision clock, its strength and damage per pass, chains and their thresholds, the
// triggers, one blow per bomb, a bomb without its effect, and the bumper's fading pushes.
#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/physics/Bomb.h"
#include "game/physics/Bouncy.h"
#include "game/physics/PlanePart.h"
#include "game/physics/RainBomb.h"
#include "tests/game/physics/TrapScene.h"
#include "tests/support/TestEngine.h"

namespace zorvane::test {
namespace {

using zv::Json;
using zv::Vector3;

// A bomb of a level: a body, a collider, its picture, its blast effect and its settings.
Json BombNode(const char* name, const Vector3& at, const Json& settings = Json::object(), bool effect = true) {
    Json bomb = {{"type", "Bomb"}, {"bombSprite", "picture"}};
    if (effect) bomb["_blowParticles"] = "fx";
    // Merged last, so a test's settings replace the defaults above key by key.
    bomb.update(settings);
    Json children = Json::array({{{"name", "picture"},
                                  {"components", {{{"type", "SpriteRenderer"}, {"sprite", "Sprites/Level/PropSlot"}}}}}});
    // The child's name has to match the "_blowParticles" value, and tests look the effect up by
    // the same name.
    if (effect) children.push_back({{"name", "fx"}, {"template", "Effects/Explosion"}});
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "SphereCollider"}, {"radius", 0.3}}, bomb}},
            {"children", children}};
}

class ExplosivesTest : public TrapScene {
  protected:
    // The pointer does not keep the bomb alive: a blown bomb destroys its own object, at once if
    // it has no effect. Tests that step beyond that point hold a Ref and ask it instead.
    Bomb* MakeBomb(const char* name, const Vector3& at, const Json& settings = Json::object(), bool effect = true) {
        return BuildWith<Bomb>(BombNode(name, at, settings, effect));
    }
    // A bare object with no body or collider is enough here, because the tests build the contact
    // themselves and hand it straight to OnCollisionEnter.
    zv::GameObject* Tagged(const char* name, const char* tag) {
        zv::GameObject* go = zv::GameObject::Create(name);
        go->SetTag(tag);
        return go;
    }
};

TEST_F(ExplosivesTest, TheBlastGrowsOverSixPassesOfTheFloatClock) {
    // Five single-precision steps of 0.02 s stay below 0.1 s: a sixth pass follows.
    float sum = 0;
    // Added up one step at a time, as a running clock would do it, because the rounding of each
    // addition is what leaves the sum short; 5 * 0.02f worked out in one go need not give the same
    // value.
    for (int i = 0; i < 5; ++i) sum += 0.02f;
    ASSERT_LT(sum, 0.1f);

    Doll* doll = StillDoll();
    ASSERT_NE(doll, nullptr);
    Steps(1);
    const Vector3 centre = doll->GetPart("spine1")->GetTransform()->Position();
    // Placed exactly on the part, so that even the first pass, with its radius of 0, finds the
    // part's collider around the centre.
    Bomb* bomb = MakeBomb("bomb", centre);
    Steps(1);
    bomb->Blow(0);
    // Two steps more than the passes need, so that a seventh pass would show in the hits and in
    // the count.
    Steps(8);
    // A doll part that holds the centre: strengths 100, 80, 60, 40, 20 and nearly 0, half of
    // each as damage, the first at radius 0.
    EXPECT_EQ(HitsOn("spine1"), (std::vector<int>{50, 40, 30, 20, 10, 0}));
    EXPECT_EQ(bomb->BlastPasses(), 6);
    // The last pass runs with the clock a hair under 0.1 s, so the radius ends just short of its
    // full 15 and the force ends near zero. The bounds are therefore a narrow range, not an exact
    // value.
    EXPECT_LT(bomb->Radius(), 15.0f);
    EXPECT_GT(bomb->Radius(), 14.999f);
    EXPECT_LT(bomb->Force(), 0.001f);
    EXPECT_EQ(bomb->BlastCentre(), centre);
}

TEST_F(ExplosivesTest, ANeighbourGoesOffWhenThePassIsStrongEnough) {
    struct Case {
        float blowForce;
        bool chained;
    };
    // The first pass (full strength) sets off a neighbour whose trigger force is at most 0.4 of it.
    for (const Case c : {Case{25, true}, Case{24, false}}) {
        SCOPED_TRACE(c.blowForce);
        Bomb* bomb = MakeBomb("bomb", {0, 20, 0}, {{"_blowForce", c.blowForce}});
        Bomb* neighbour = MakeBomb("neighbour", {0, 20, 0}, {{"_triggerForce", 10}});
        // Refs turn null when their object is destroyed, which lets the test ask about bombs that
        // remove themselves.
        const zv::Ref<zv::GameObject> bombObject(bomb->GetGameObject());
        const zv::Ref<zv::GameObject> neighbourObject(neighbour->GetGameObject());
        Steps(1);
        bomb->Blow(0);
        // Asked before any step: the first pass runs inside Blow itself, so the neighbour is
        // already marked although it has not blown yet.
        EXPECT_EQ(neighbour->IsBlowed(), c.chained);
        EXPECT_FALSE(neighbour->HasBlown()) << "a chained bomb waits 0.08 to 0.12 s";
        // Three steps are 0.06 s, below the shortest wait; the four further down bring it to 0.14
        // s, past the longest.
        Steps(3);
        EXPECT_FALSE(neighbour->HasBlown());
        Steps(4);
        EXPECT_EQ(neighbour->HasBlown(), c.chained);
        // Two seconds, time enough for the effect to end and the object to go.
        Steps(100);
        EXPECT_EQ(neighbourObject.Get() == nullptr, c.chained) << "a blown bomb is gone after its effect";
        // The blown bomb is gone too: only what is left is destroyed.
        if (bombObject) zv::Object::Destroy(bombObject.Get());
        // In the second case the neighbour is still whole and has to be removed by hand.
        if (neighbourObject) zv::Object::Destroy(neighbourObject.Get());
        Steps(1);
    }
}

TEST_F(ExplosivesTest, ABombBlowsOnceWhateverSetsItOffAgain) {
    // The goal counts TNT that has blown, so a repeated blow would show up as a value above 1.
    UseGoal(GoalType::TNT);
    Doll* doll = StillDoll();
    Steps(1);
    const Vector3 centre = doll->GetPart("spine1")->GetTransform()->Position();
    Bomb* tnt = MakeBomb("tnt", centre, {{"_isTNT", true}});
    // A second bomb whose blast reaches the first while it blows.
    Bomb* neighbour = MakeBomb("neighbour", centre + Vector3{1, 0, 0});
    Steps(1);
    tnt->Blow(0);
    tnt->Blow(0);  // an arrow flying into it
    Steps(2);
    // This call comes while the passes are running, unlike the two above, which come before any
    // further step.
    tnt->Blow(0);
    neighbour->Blow(0);
    Steps(10);
    EXPECT_EQ(tnt->BlastPasses(), 6);
    EXPECT_EQ(GoalValue(), 1.0f) << "one TNT, one step of the goal";
    // The doll part at the centre is hurt by two blasts: six passes of the first, five of the
    // neighbour's (its first pass, of radius 0, reaches only what holds its own centre).
    EXPECT_EQ(HitsOn("spine1").size(), 11u);
}

TEST_F(ExplosivesTest, ContactsAtTheTriggerForceAndTheTouchOfTNT) {
    struct Case {
        const char* what;
        float speed;
        bool tnt;
        const char* tag;
        int blowsAfterSteps;  // -1: never
    };
    // A contact at speed 10 or more sets off either kind after the short wait. Below that, only
    // TNT reacts, and only to the "Player" tag, after 50 steps of 0.02 s, which is one second.
    const Case cases[] = {
        {"at the trigger force", 10, false, "Untagged", 1},
        {"just below it", 9.99f, false, "Untagged", -1},
        {"TNT touched by the doll", 9.99f, true, "Player", 50},
        {"TNT touched by a crate", 9.99f, true, "Untagged", -1},
        {"TNT hit hard", 12, true, "Player", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bomb* bomb = MakeBomb("bomb", {0, 30, 0}, {{"_isTNT", c.tnt}});
        zv::GameObject* other = Tagged("other", c.tag);
        Steps(1);
        bomb->OnCollisionEnter(Contact(other, {c.speed, 0, 0}));
        // A second trigger while the blow waits changes nothing.
        if (c.blowsAfterSteps >= 0) bomb->OnCollisionEnter(Contact(other, {50, 0, 0}));
        if (c.blowsAfterSteps < 0) {
            // Longer than the longest wait in the table, so a late blow would be caught too.
            Steps(60);
            EXPECT_FALSE(bomb->IsBlowed());
            EXPECT_FALSE(bomb->HasBlown());
        } else {
            EXPECT_TRUE(bomb->IsBlowed());
            // The blow is checked against a small window, not an exact step: for 50, the bomb must
            // be whole after 48 steps and blown after 51.
            Steps(c.blowsAfterSteps - 2);
            EXPECT_FALSE(bomb->HasBlown());
            Steps(3);
            EXPECT_TRUE(bomb->HasBlown());
        }
        // All cases use the same spot, so each one clears up before the next is built.
        zv::Object::Destroy(bomb->GetGameObject());
        zv::Object::Destroy(other);
        Steps(1);
    }
}

TEST_F(ExplosivesTest, TheTimerCountsFromThePush) {
    // The contact delay is ten times the timer, so a blow after half a second can only mean that
    // the delay was not added.
    Bomb* timed = MakeBomb("timed", {0, 30, 0}, {{"_blowTimer", 0.5}, {"_blowDelay", 5}});
    // 1.2 s, more than twice the timer: one that counted from the bomb's creation would have gone
    // off by now.
    Steps(60);
    EXPECT_FALSE(timed->IsBlowed()) << "no timer before the push";
    game->StartDismount();
    // 24 steps are 0.48 s and the next two make 0.52 s, one step either side of the 0.5 s timer.
    Steps(24);
    EXPECT_FALSE(timed->HasBlown());
    Steps(2);
    EXPECT_TRUE(timed->HasBlown()) << "the timer skips the contact delay";
}

TEST_F(ExplosivesTest, WithoutItsEffectABombSaysSoAndStillBlows) {
    Bomb* bomb = MakeBomb("bare", {0, 30, 0}, Json::object(), false);
    const zv::Ref<zv::GameObject> object(bomb->GetGameObject());
    Steps(1);
    // The capture must exist before Blow, since the message is written during that call.
    zv::test::LogCapture log;
    bomb->Blow(0);
    EXPECT_TRUE(log.Contains("has no blast effect"));
    Steps(8);
    EXPECT_FALSE(object) << "blown, and gone at once";
}

TEST_F(ExplosivesTest, TheBlowHidesTheBombAndStopsItsBody) {
    Bomb* bomb = MakeBomb("bomb", {0, 30, 0});
    zv::GameObject* go = bomb->GetGameObject();
    zv::Rigidbody* body = go->GetComponent<zv::Rigidbody>();
    // BombNode makes the body kinematic, so it is freed first; otherwise the check after the blow
    // would pass without Blow doing anything.
    body->isKinematic = false;
    Steps(1);
    bomb->Blow(0);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(go->GetComponent<zv::Collider>()->Enabled());
    EXPECT_FALSE(go->GetTransform()->Find("picture")->GetComponent<zv::SpriteRenderer>()->Enabled());
    zv::ParticleSystem* fx = go->GetTransform()->Find("fx")->GetComponent<zv::ParticleSystem>();
    EXPECT_TRUE(fx->Enabled()) << "the blast effect is a renderer too, and shows";
    EXPECT_TRUE(fx->IsPlaying());
}

TEST_F(ExplosivesTest, OutsideARunABombOnlyShowsItsBlow) {
    // Without the game object there is no run, which is the state this test needs before its bombs
    // are made.
    zv::Object::Destroy(game->GetGameObject());
    Steps(1);
    Bomb* bomb = MakeBomb("bomb", {0, 30, 0});
    // The same bomb with this flag set runs its six passes even outside a run, which shows that
    // the zero for the other one comes from the missing run.
    Bomb* forced = MakeBomb("forced", {10, 30, 0}, {{"_isBlowCouroutine", true}});
    EXPECT_TRUE(bomb->GetGameObject()->GetComponent<zv::Rigidbody>()->isKinematic);
    Steps(1);
    bomb->Blow(0);
    forced->Blow(0);
    Steps(8);
    EXPECT_TRUE(bomb->HasBlown());
    EXPECT_EQ(bomb->BlastPasses(), 0) << "no blast pushes anything in the replay";
    EXPECT_EQ(forced->BlastPasses(), 6);
}

TEST_F(ExplosivesTest, APlanePartBreaksLooseAndChainsOnlyToItsKind) {
    zv::GameObject* hull = FreeBody("hull", {0, 30, 0}, 5);
    auto node = [](const char* name, const Vector3& at) -> Json {
        return {{"name", name},
                {"position", {at.x, at.y, at.z}},
                {"components",
                 {{{"type", "Rigidbody"}, {"useGravity", false}},
                  {{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}},
                  {{"type", "PlanePart"}, {"_blowParticles", "fx"}, {"SurikenRed", "paint"}}}},
                {"children",
                 {{{"name", "paint"}, {"components", {{{"type", "SpriteRenderer"}}}}},
                  {{"name", "fx"}, {"template", "Effects/Explosion"}}}}};
    };
    // The two boxes are 0.5 wide and 0.5 apart, so their faces meet at x = 1.25. The bomb sits
    // just above the second one, so the blast has a neighbour of each kind close by.
    PlanePart* part = BuildWith<PlanePart>(node("part", {1, 30, 0}));
    PlanePart* other = BuildWith<PlanePart>(node("other", {1.5f, 30, 0}));
    Bomb* bomb = MakeBomb("bomb", {1.5f, 30.5f, 0});
    auto* joint = part->GetGameObject()->AddComponent<zv::FixedJoint>();
    joint->connectedBody = hull->GetComponent<zv::Rigidbody>();
    // Taken while the joint exists, because the blow destroys it and the raw pointer can't be
    // asked afterwards.
    const zv::Ref<zv::Joint> jointRef(joint);
    Steps(1);
    part->Blow(0);
    Steps(1);
    EXPECT_FALSE(jointRef) << "the part breaks loose";
    // Unlike a bomb, the part keeps its collider and goes on as a loose body; only its picture is
    // hidden.
    EXPECT_TRUE(part->GetGameObject()->GetComponent<zv::Collider>()->Enabled());
    EXPECT_FALSE(part->GetGameObject()->GetTransform()->Find("paint")->GetComponent<zv::SpriteRenderer>()->Enabled());
    EXPECT_TRUE(other->IsBlowed()) << "another blasting part goes off";
    EXPECT_FALSE(bomb->IsBlowed()) << "a bomb does not";
    // With the step above this makes 1.42 s, past the moment when the effect is switched off.
    Steps(70);
    EXPECT_TRUE(part->GetGameObject()->ActiveSelf()) << "the part stays";
    EXPECT_FALSE(part->GetGameObject()->GetTransform()->Find("fx")->GetGameObject()->ActiveSelf())
        << "its effect is switched off 1.2 s after the blow";
}

TEST_F(ExplosivesTest, TheBumperPushesFadeOverItsSteps) {
    Bouncy* bumper = BuildWith<Bouncy>({{"name", "bumper"},
                                        {"position", {0, 30, 0}},
                                        {"components", {{{"type", "SphereCollider"}, {"radius", 1}}, {{"type", "Bouncy"}}}}});
    struct Case {
        Vector3 touch;
        float first;  // the first step's change of speed (force 3000 x offset, over 0.02 s, mass 1)
    };
    for (const Case c : {Case{{1, 30, 0}, 60}, Case{{2, 30, 0}, 120}, Case{{0, 30, 0}, 0}}) {
        SCOPED_TRACE(c.touch.x);
        // Placed well away from the bumper's sphere, so that only the contact built below pushes
        // it.
        zv::GameObject* ball = FreeBody("ball", {5, 40, 0});
        zv::Rigidbody* body = ball->GetComponent<zv::Rigidbody>();
        Steps(1);
        // The touch point decides the push: its offset from the bumper's centre at x = 0 is
        // multiplied by 3000, so a touch at x = 2 gives 3000 * 2 * 0.02 = 120, and one at the
        // centre gives nothing.
        bumper->OnCollisionEnter(Contact(ball, {0, 0, 0}, {c.touch}));
        std::vector<float> gains;
        float before = body->Velocity().x;
        for (int i = 0; i < 6; ++i) {
            Steps(1);
            // Each entry is the change over one step, not the speed reached, so that every push
            // can be compared by itself.
            gains.push_back(body->Velocity().x - before);
            before = body->Velocity().x;
        }
        // Each push is a fifth of the first weaker than the one before: 60, 48, 36, 24, 12. The
        // sixth entry, 0, checks that the pushes have stopped.
        const std::vector<float> expected{c.first, c.first * 0.8f, c.first * 0.6f, c.first * 0.4f, c.first * 0.2f, 0};
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(gains[i], expected[i], 0.01f) << i;
        zv::Object::Destroy(ball);
        Steps(1);
    }
}

TEST_F(ExplosivesTest, ARainBombKicksTheDollItLandsOn) {
    Doll* player = MakeDoll();
    Doll* other = MakeDoll();
    other->GetTransform()->SetPosition({30, 0, 0});
    // The parts must not be kinematic here, since forces don't move a kinematic body and both
    // velocity checks would mean nothing.
    for (Doll* d : {player, other}) {
        for (const auto& [name, part] : d->Parts()) part->Rigidbody()->isKinematic = false;
    }
    RainBomb* rain = BuildWith<RainBomb>(
        {{"name", "rain"}, {"position", {30, 10, 0}}, {"components", {{{"type", "Rigidbody"}}, {{"type", "RainBomb"}}}}});
    rain->IsLastBomb = true;
    Steps(1);
    // The contact is with spine2 but the speed is read on spine1, so the throw has to act on the
    // doll as a whole and not just on the part that was touched.
    rain->OnCollisionEnter(Contact(other->GetPart("spine2")->GetGameObject(), {0, -20, 0}));
    Steps(1);
    EXPECT_GT(other->PartBody("spine1")->Velocity().y, 20.0f) << "the last bomb throws the doll it hit";
    EXPECT_LT(player->PartBody("spine1")->Velocity().y, 1.0f) << "and only that doll";

    // A body that is no doll part is thrown up with 5000 (mass 10: 10 units a second).
    zv::GameObject* crate = FreeBody("crate", {-20, 10, 0}, 10);
    Steps(1);
    // The same rain bomb is used again after throwing a doll. The expected speed is 5000 * 0.02 /
    // 10 = 10.
    rain->OnCollisionEnter(Contact(crate, {0, -20, 0}));
    Steps(1);
    EXPECT_NEAR(crate->GetComponent<zv::Rigidbody>()->Velocity().y, 10.0f, 0.01f);
}

}  // namespace
}  // namespace zorvane::test
