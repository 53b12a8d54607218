// Particle effects by name: the registry of the newest manager, and one effect's burst scaled
// by strength.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/physics/ParticleElement.h"
#include "game/physics/ParticlesManager.h"
#include "tests/game/ui/UiFixture.h"

namespace zorvane::test {
namespace {

using namespace zv;

// A manager with effects of the given names, each a system of start lifetime 2, speed 3 and
// size 0.5 (the element's settings from `element`).
GameObject* Manager(const std::vector<std::string>& names, const Json& element = Json::object()) {
    Json children = Json::array();
    for (const std::string& n : names) {
        // Each effect works on its own copy of the settings, and the type is written afterwards,
        // so the caller can pass switches alone.
        Json e = element;
        e["type"] = "ParticleElement";
        // An emission rate of 0 leaves bursts as the source of particles, and the limit of 1000 is
        // far above the largest burst tested here, 50, so no count is cut short.
        children.push_back({{"name", n},
                            {"components", Json::array({Json{{"type", "ParticleSystem"},
                                                             {"startLifetime", 2},
                                                             {"startSpeed", 3},
                                                             {"startSize", 0.5},
                                                             {"maxParticles", 1000},
                                                             {"emission", {{"rateOverTime", 0}}}},
                                                        e})}});
    }
    return ObjectTree::Build({{"name", "Effects"},
                              {"components", Json::array({Json{{"type", "ParticlesManager"}}})},
                              {"children", children}},
                             nullptr, "test");
}

using ParticlesTest = UiTest;

TEST_F(ParticlesTest, EffectsAreFoundByNameInAnyLetterCase) {
    GameObject* m = Manager({"Dust", "WheelDust", "FireWorks"});
    // The element is fetched through the object tree, so the registry's answer is compared with a
    // pointer that did not come from the registry.
    ParticleElement* dust = m->GetTransform()->Find("Dust")->GetGameObject()->GetComponent<ParticleElement>();
    for (const char* name : {"Dust", "dust", "DUST", "dUsT"})
        EXPECT_EQ(ParticlesManager::Get(name), dust) << name;
    EXPECT_NE(ParticlesManager::Get("wheeldust"), nullptr);
    EXPECT_NE(ParticlesManager::Get("Fireworks"), nullptr);
    // Letter case is ignored but nothing else is: a trailing space or a missing letter finds
    // nothing.
    for (const char* name : {"Blood", "", "Dust ", "dus"})
        EXPECT_EQ(ParticlesManager::Get(name), nullptr) << name;
    // The failed lookups above must not have added entries.
    EXPECT_EQ(ParticlesManager::Count(), 3u);
}

TEST_F(ParticlesTest, NothingIsFoundBeforeAnyManagerOfThisRun) {
    // The registry is reached through static calls, so this also fails if something stays behind
    // from a test that ran earlier in the same process.
    EXPECT_EQ(ParticlesManager::Get("Dust"), nullptr);
    EXPECT_EQ(ParticlesManager::Instance(), nullptr);
}

TEST_F(ParticlesTest, TheNewestManagerFillsTheRegistryAndTheFirstStaysTheInstance) {
    GameObject* first = Manager({"Dust", "Blood"});
    GameObject* second = Manager({"Sparks"});
    // Instance and registry part ways here: the first manager remains the instance, while the
    // names are those of the second. Dust is gone and the count is 1, so the registry was replaced
    // and not merged.
    EXPECT_EQ(ParticlesManager::Instance(), first->GetComponent<ParticlesManager>());
    EXPECT_EQ(ParticlesManager::Get("Dust"), nullptr);
    EXPECT_NE(ParticlesManager::Get("Sparks"), nullptr);
    EXPECT_EQ(ParticlesManager::Count(), 1u);
    (void)second;
}

TEST_F(ParticlesTest, InactiveEffectsAreNotRegistered) {
    // The two effects have the same components and differ in the active flag, so that flag alone
    // decides.
    const Json tree =
        Json::parse(R"({"name": "Effects", "components": [{"type": "ParticlesManager"}], "children": [
        {"name": "Off", "active": false, "components": [{"type": "ParticleSystem"}, {"type": "ParticleElement"}]},
        {"name": "On", "components": [{"type": "ParticleSystem"}, {"type": "ParticleElement"}]}]})");
    ObjectTree::Build(tree, nullptr, "test");
    EXPECT_EQ(ParticlesManager::Get("Off"), nullptr);
    EXPECT_NE(ParticlesManager::Get("On"), nullptr);
}

TEST_F(ParticlesTest, AnEffectWhoseSceneEndedCountsAsAbsent) {
    Engine::RegisterScene("ParticlesTestEmpty", [] {});
    Manager({"Dust"});
    // The effect must be found before the load, or the null after it would prove nothing.
    ASSERT_NE(ParticlesManager::Get("Dust"), nullptr);
    engine->LoadScene("ParticlesTestEmpty");
    Frames(2);
    EXPECT_EQ(ParticlesManager::Get("Dust"), nullptr);
}

struct StrengthCase {
    float strength;
    int count;
    float factor;  // of lifetime, speed and size
};

TEST_F(ParticlesTest, StrengthScalesTheBurstWithinItsClamp) {
    Manager({"Blood"});
    ParticleElement* blood = ParticlesManager::Get("Blood");
    ASSERT_NE(blood, nullptr);
    // The default of 10 is the base for the counts in the table below.
    EXPECT_EQ(blood->EmissionCount(), 10);
    // Strength is held within 0 to 5 and multiplies all four quantities, so 7 acts as 5 and gives
    // 50 particles, and -1 gives none. The count is rounded with halves going to the even
    // neighbour: 0.25 makes 2.5 and gives 2, 0.35 makes 3.5 and gives 4, 0.45 makes 4.5 and gives
    // 4, 2.75 makes 27.5 and gives 28.
    const StrengthCase cases[] = {
        {0, 0, 0},          {0.25f, 2, 0.25f}, {0.35f, 4, 0.35f}, {0.45f, 4, 0.45f}, {1, 10, 1},
        {2.75f, 28, 2.75f}, {7, 50, 5},        {5, 50, 5},        {-1, 0, 0},
    };
    for (const StrengthCase& c : cases) {
        // Particles of the row before would still be alive and add to the count.
        blood->Particle()->Clear();
        blood->Emit({1, 2, 0}, 0, c.strength);
        EXPECT_EQ(blood->Count(), c.count) << c.strength;
        EXPECT_EQ(blood->Particle()->ParticleCount(), c.count) << c.strength;
        // The factor applies to the start value of 2 that the effect was built with, so 2.75 gives
        // 5.5 whatever the row before wrote.
        EXPECT_FLOAT_EQ(blood->Particle()->startLifetime.Value(), 2 * c.factor) << c.strength;
        EXPECT_FLOAT_EQ(blood->Particle()->startSpeed.Value(), 3 * c.factor) << c.strength;
        EXPECT_FLOAT_EQ(blood->Particle()->startSize.Value(), 0.5f * c.factor) << c.strength;
    }
}

TEST_F(ParticlesTest, EachSwitchLeavesItsQuantityUnscaled) {
    struct SwitchCase {
        const char* field;
        int count;
        float lifetime, speed, size;
    };
    // Strength 3 on 10 particles, lifetime 2, speed 3, size 0.5.
    const SwitchCase cases[] = {{"_affectCount", 10, 6, 9, 1.5f},
                                {"_affectLifeTime", 30, 2, 9, 1.5f},
                                {"_affectSpeed", 30, 6, 3, 1.5f},
                                {"_affectSize", 30, 6, 9, 0.5f}};
    // A switch turned off keeps its own quantity at the base while the other three are tripled:
    // without _affectCount the burst stays at 10, but lifetime is 6, speed 9 and size 1.5.
    for (const SwitchCase& c : cases) {
        GameObject* m = Manager({"Fx"}, Json{{c.field, false}});
        ParticleElement* fx = ParticlesManager::Get("fx");
        ASSERT_NE(fx, nullptr);
        fx->Emit({0, 0, 0}, 0, 3);
        EXPECT_EQ(fx->Count(), c.count) << c.field;
        EXPECT_FLOAT_EQ(fx->Particle()->startLifetime.Value(), c.lifetime) << c.field;
        EXPECT_FLOAT_EQ(fx->Particle()->startSpeed.Value(), c.speed) << c.field;
        EXPECT_FLOAT_EQ(fx->Particle()->startSize.Value(), c.size) << c.field;
        // The manager goes before the next row builds its own, and the frame gives the destruction
        // time to happen.
        Object::Destroy(m);
        Frames(1);
    }
}

TEST_F(ParticlesTest, CountSwitchedOffEmitsTheEmissionCountAtAnyStrength) {
    Manager({"Fx"}, Json{{"_affectCount", false}, {"_emissionCount", 7}});
    ParticleElement* fx = ParticlesManager::Get("Fx");
    // Strength 0 would give no particles with the switch on, and here it still gives 7. The bursts
    // are not cleared in between, so Count() is the size of the last one and not a sum.
    for (float s : {0.0f, 0.1f, 1.0f, 9.0f}) {
        fx->Emit({0, 0, 0}, 0, s);
        EXPECT_EQ(fx->Count(), 7) << s;
    }
}

TEST_F(ParticlesTest, RepeatedEmissionsNeverCompound) {
    Manager({"Fx"}, Json{{"_maxStrength", 2.0}});
    ParticleElement* fx = ParticlesManager::Get("Fx");
    // Four bursts at strength 2 must leave the speed at 3 * 2 = 6; scaling the result of the burst
    // before would end at 48.
    for (int i = 0; i < 4; ++i) fx->Emit({0, 0, 0}, 0, 2);
    EXPECT_FLOAT_EQ(fx->Particle()->startSpeed.Value(), 6.0f);
    // Going down also starts from the base: 3 * 0.5 = 1.5, where half of the last value would be
    // 3.
    fx->Emit({0, 0, 0}, 0, 0.5f);
    EXPECT_FLOAT_EQ(fx->Particle()->startSpeed.Value(), 1.5f);
}

TEST_F(ParticlesTest, EmitMovesAndTurnsTheEffectAndItStaysIdleOtherwise) {
    // The template asks to play at once, to loop and to emit 50 a second, so in ten frames about
    // eight particles would appear if the element did not hold the system back.
    const Json tree =
        Json::parse(R"({"name": "Effects", "components": [{"type": "ParticlesManager"}], "children": [
        {"name": "Dust", "rotation": [-90, 0, 0], "components": [
          {"type": "ParticleSystem", "playOnAwake": true, "looping": true, "emission": {"rateOverTime": 50}},
          {"type": "ParticleElement"}]}]})");
    ObjectTree::Build(tree, nullptr, "test");
    ParticleElement* dust = ParticlesManager::Get("Dust");
    Frames(10);
    EXPECT_FALSE(dust->Particle()->IsPlaying()) << "effects only burst when asked";
    EXPECT_EQ(dust->Particle()->ParticleCount(), 0);
    dust->Emit({4, -2, 1}, 30, 1);
    const Transform* t = dust->GetTransform();
    EXPECT_FLOAT_EQ(t->Position().x, 4);
    EXPECT_FLOAT_EQ(t->Position().y, -2);
    EXPECT_FLOAT_EQ(t->Position().z, 1);
    // The angle given to Emit becomes the turn about z, and the template's -90 about x is kept.
    const Quaternion expected = Quaternion::Euler({-90, 0, 30});
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(Quaternion::Dot(t->Rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_EQ(dust->Particle()->ParticleCount(), 10);
}

TEST_F(ParticlesTest, AnElementWithoutASystemComputesButEmitsNothing) {
    const Json tree =
        Json::parse(R"({"name": "Effects", "components": [{"type": "ParticlesManager"}], "children": [
        {"name": "Empty", "components": [{"type": "ParticleElement"}]}]})");
    ObjectTree::Build(tree, nullptr, "test");
    ParticleElement* empty = ParticlesManager::Get("Empty");
    ASSERT_NE(empty, nullptr);
    empty->Emit({0, 0, 0}, 0, 1);
    // The count is worked out even though there is no particle system to receive it.
    EXPECT_EQ(empty->Count(), 10);
}

// The effects the physics world and the run ask for by name, in the shipped manager.
TEST_F(ParticlesTest, ShippedManagerHoldsEveryEffectThatIsAskedFor) {
    GameObject* m = Resources::Instantiate(ParticlesManager::kTemplate);
    ASSERT_NE(m, nullptr);
    // The mixed letter case is harmless, since the lookup ignores it.
    for (const char* name :
         {"Blood", "dust", "wheeldust", "Crash", "FireWorks", "Sparks", "Explosion", "Coins"}) {
        ParticleElement* e = ParticlesManager::Get(name);
        ASSERT_NE(e, nullptr) << name;
        ASSERT_NE(e->Particle(), nullptr) << name;
        e->Emit({0, 0, 0}, 0, 1);
        // The burst is checked at once, before frames pass in which short-lived particles could
        // die.
        EXPECT_GT(e->Particle()->ParticleCount(), 0) << name;
        EXPECT_EQ(e->Particle()->simulationSpace, ParticleSimulationSpace::World)
            << name << ": particles stay where they were born when the effect moves on";
    }
    Frames(300);  // five seconds: every burst is over
    // The child systems are counted too, so an effect that loops or lives too long is named in the
    // failure.
    for (ParticleSystem* p : m->GetComponentsInChildren<ParticleSystem>()) {
        EXPECT_EQ(p->ParticleCount(), 0) << p->GetGameObject()->Name();
    }
}

TEST_F(ParticlesTest, ShippedEffectTemplatesPlayAndEnd) {
    for (const char* path : {"Effects/TearBlood", "Effects/Explosion", "Effects/BlackHoleBurst"}) {
        GameObject* g = Resources::Instantiate(path);
        ASSERT_NE(g, nullptr) << path;
        ParticleSystem* p = g->GetComponent<ParticleSystem>();
        ASSERT_NE(p, nullptr) << path;
        // A looping system would not come to an end, and the last check of this test waits for
        // one.
        EXPECT_FALSE(p->looping) << path;
        p->Play();
        Frames(12);
        int alive = 0;
        // The particles are summed over the whole tree, because the root system of an effect may
        // leave the visible part to its children.
        for (ParticleSystem* s : g->GetComponentsInChildren<ParticleSystem>()) alive += s->ParticleCount();
        EXPECT_GT(alive, 0) << path;
        Frames(300);
        // The 12 frames before and these 300 make 5.2 seconds, which is the time an effect has to
        // finish.
        EXPECT_FALSE(p->IsAlive()) << path;
    }
}

}  // namespace
}  // namespace zorvane::test
