// The small widgets of the run's HUD: the power bar and its swing, and the affordability badge.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/run/Indicator.h"
#include "game/run/PowerBar.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

class PowerBarTest : public zv::test::EngineTest {
  protected:
    PowerBarTest() {
        zv::GameObject* go = zv::GameObject::Create("PowerBar");
        image = go->AddComponent<zv::Image>();
        // The bar shows its value through the fill amount of this image, so the image is made a
        // filled one.
        image->type = zv::ImageType::Filled;
        bar = go->AddComponent<PowerBar>();
    }
    float Scale() const { return bar->GetTransform()->LocalScale().x; }
    zv::Image* image = nullptr;
    PowerBar* bar = nullptr;
};

TEST_F(PowerBarTest, TheValueSetsFillScaleAndColourWithinZeroToOne) {
    EXPECT_EQ(bar->Value(), 0) << "empty when made";
    struct Case {
        float set, value, scale;
        zv::Color color;
    };
    // The value is clamped to 0..1 first, and scale and green follow from it: scale is 1 + 0.25 *
    // value and green is 0.25 + 0.5 * value. A value of 0.5 gives 1.125 and 0.5, while 1.7 counts
    // as 1 and gives 1.25 and 0.75. Red stays at 0.75.
    const Case cases[] = {
        {-0.2f, 0, 1, {0.75f, 0.25f, 0.25f, 1}},
        {0.5f, 0.5f, 1.125f, {0.75f, 0.5f, 0.25f, 1}},
        {1.7f, 1, 1.25f, {0.75f, 0.75f, 0.25f, 1}},
    };
    for (const Case& c : cases) {
        bar->SetValue(c.set);
        EXPECT_FLOAT_EQ(bar->Value(), c.value) << c.set;
        EXPECT_FLOAT_EQ(image->FillAmount(), c.value);
        EXPECT_FLOAT_EQ(Scale(), c.scale);
        EXPECT_FLOAT_EQ(image->color.g, c.color.g) << c.set;
        EXPECT_FLOAT_EQ(image->color.r, c.color.r);
    }
    // This call alone is not checked for an effect; the colour turns transparent with the SetValue
    // that follows.
    bar->SetColorBar();
    bar->SetValue(0.3f);
    EXPECT_EQ(image->color.a, 0) << "hidden from the next change on";
}

TEST_F(PowerBarTest, TheSwingRisesQuadraticallyForHalfASecondAndFallsBack) {
    bar->StartSwing();
    bar->StartSwing();         // a second start while it swings changes nothing
    // A step of 1/64 s is exact in binary, so 16 frames add up to 0.25 s without drift. Half of
    // the rise squared gives 0.5 * 0.5 = 0.25.
    Frames(16, 1.0f / 64.0f);  // 0.25 s
    EXPECT_NEAR(bar->Value(), 0.25f, 0.02f);
    Frames(16, 1.0f / 64.0f);  // 0.5 s: full
    EXPECT_NEAR(bar->Value(), 1.0f, 0.02f);
    Frames(16, 1.0f / 64.0f);  // 0.75 s: on the way back along the same curve
    EXPECT_NEAR(bar->Value(), 0.25f, 0.02f);
    Frames(16, 1.0f / 64.0f);
    EXPECT_NEAR(bar->Value(), 0.0f, 0.02f);
    EXPECT_TRUE(bar->IsSwinging());
    // Another 0.125 s takes the bar into its next rise, so it is stopped at a value away from 0
    // and a reset to empty would be noticed.
    Frames(8, 1.0f / 64.0f);
    bar->StopSwing();
    const float held = bar->Value();
    Frames(10);
    EXPECT_EQ(bar->Value(), held) << "stopped where it was: the push power";
    EXPECT_FALSE(bar->IsSwinging());
}

class IndicatorTest : public zv::test::EngineTest {};

TEST_F(IndicatorTest, TheBadgeShowsOnlyAPositiveCount) {
    // The "_text" field names the child object that carries the label, and building the tree links
    // the two.
    const zv::Json tree = zv::Json::parse(R"({"name": "Badge",
        "components": [{"type": "Indicator", "_text": "Label"}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
    zv::GameObject* go = zv::ObjectTree::Build(tree, nullptr);
    auto* badge = go->GetComponent<Indicator>();
    auto* label = go->GetTransform()->Find("Label")->GetGameObject()->GetComponent<zv::Text>();
    struct Case {
        int value;
        bool shown;
    };
    // The order matters: the badge is hidden by 0 and -2 and must come back with 12. Value and
    // label follow the number even while the badge is hidden.
    for (const Case c : {Case{3, true}, Case{0, false}, Case{-2, false}, Case{12, true}}) {
        badge->SetValue(c.value);
        EXPECT_EQ(badge->Value(), c.value);
        EXPECT_EQ(go->ActiveSelf(), c.shown) << c.value;
        EXPECT_EQ(label->GetText(), std::to_string(c.value));
    }
}

}  // namespace
}  // namespace zorvane
