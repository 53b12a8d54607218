/*
 * Checks how a curve is found by its clip and a key joined from path, type and property, and how
 * the one shared manager is made, found and kept. A failed lookup gives an empty result for more
 * than one reason, so the tests capture the log and tell the reasons apart by message. The fixture
 * forgets the shared instance before and after a test, as it is static and would otherwise point
 * into the scene of a finished test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/data/AnimationCurveManager.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

class AnimationCurveManagerTest : public zv::test::EngineTest {
  protected:
    AnimationCurveManagerTest() { AnimationCurveManager::ForgetInstance(); }
    ~AnimationCurveManagerTest() override {
        AnimationCurveManager::ForgetInstance();
        // The first test works on a resources folder of its own; the shipped one is set again for
        // whatever runs next.
        zv::Resources::SetRoot(test::ShippedResources());
    }
    test::FreshGame game;
};

TEST_F(AnimationCurveManagerTest, WithoutTheDataFileEveryLookupSaysSo) {
    game.WriteTemplate("Nothing/Here", "{}");  // a resources folder without the curve file
    zv::test::LogCapture log;
    AnimationCurveManager* m = AnimationCurveManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetGameObject()->Name(), "AnimationCurveManager");
    EXPECT_TRUE(log.Contains("File \"" + zv::Resources::Root() + "/AnimationCurves.dat\" not found!"));
    // Cleared so that the next "not found!" can only come from the lookup itself, not from
    // creating the manager.
    log.Clear();
    zv::AnimationClip clip("Wave");
    EXPECT_FALSE(m->GetCurve(clip, "a/b", "Transform", "position.x"));
    EXPECT_TRUE(log.Contains("not found!"));
    EXPECT_TRUE(log.Contains("Apparantly no clipCurves loaded!"));
    EXPECT_EQ(AnimationCurveManager::Instance(), m);
}

TEST_F(AnimationCurveManagerTest, WithTheShippedFileCreationIsQuiet) {
    zv::test::LogCapture log;
    auto* go = zv::GameObject::Create("Curves");
    auto* m = go->AddComponent<AnimationCurveManager>();
    EXPECT_EQ(log.Count(zv::LogLevel::Error), 0u);
    EXPECT_EQ(AnimationCurveManager::Instance(), m) << "found and kept";
    zv::AnimationClip clip("Wave");
    EXPECT_FALSE(m->GetCurve(clip, "a", "Transform", "x"));
    EXPECT_TRUE(log.Contains("Apparantly no clipCurves loaded!"));
    EXPECT_FALSE(log.Contains("not found!"));

    // The second component is still added to its object, but Instance keeps giving the first.
    auto* second = zv::GameObject::Create("More")->AddComponent<AnimationCurveManager>();
    EXPECT_TRUE(log.Contains("Multiple Instances of AnimationCurveManager! Will ignore this one!"));
    EXPECT_EQ(AnimationCurveManager::Instance(), m);
    EXPECT_NE(second, m);
}

TEST_F(AnimationCurveManagerTest, RebuildsACurveFromItsRecords) {
    auto* m = zv::GameObject::Create("Curves")->AddComponent<AnimationCurveManager>();
    zv::AnimationClip clip("Swing");
    zv::AnimationClip other("Other");
    zv::AnimationCurve curve({zv::Keyframe(0, 1, 0, 2, 0.2f, 0.4f), zv::Keyframe(1, 3)});
    curve.preWrapMode = zv::WrapMode::Loop;
    curve.postWrapMode = zv::WrapMode::PingPong;
    const std::string key = AnimationCurveManager::CurveKey("Doll/Arm", "HingeSpring", "target");
    EXPECT_EQ(key, "Doll/Arm:HingeSpring:target");
    // Put in by hand, so the lookup is tested without relying on the contents of the shipped file.
    m->ClipCurves.emplace_back(clip, std::vector{AnimationCurveManager::CurveInfo(key, curve)});

    const auto rebuilt = m->GetCurve(clip, "Doll/Arm", "HingeSpring", "target");
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->Keys(), curve.Keys());
    EXPECT_EQ(rebuilt->preWrapMode, zv::WrapMode::Loop);
    EXPECT_EQ(rebuilt->postWrapMode, zv::WrapMode::PingPong);
    EXPECT_FLOAT_EQ(rebuilt->Evaluate(0.5f), curve.Evaluate(0.5f));

    zv::test::LogCapture log;
    EXPECT_FALSE(m->GetCurve(other, "Doll/Arm", "HingeSpring", "target"));
    EXPECT_TRUE(log.Contains("The clip \"Other\" was not found in clipCurves!"));
    // One letter differs in case: keys must match exactly.
    EXPECT_FALSE(m->GetCurve(clip, "Doll/arm", "HingeSpring", "target"));
    EXPECT_TRUE(log.Contains("The key \"Doll/arm:HingeSpring:target\" was not found for clip \"Swing\""));
}

}  // namespace
}  // namespace zorvane
