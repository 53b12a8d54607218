/*
 * Builds small panels in the middle of a 1920 x 1080 canvas, fills them with plain images and
 * checks where the layout components put them. Each test follows the same path: create the panel,
 * add and set up a layout group, add the children, run a frame so that the layout happens, then
 * compare rectangles. Positions read before that frame would be stale, so every change to a
 * setting or a child is followed by another Frames call. The last test swaps in its own layout
 * group, which counts its passes to show when layout reruns.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zv {
namespace {

using test::UiTest;

// Canvas rectangle of a child, for readable expectations.
Rect Place(const RectTransform* r) {
    // y grows upwards and x, y name the lower left corner, so an item hanging from a top edge at
    // 630 with height 50 has y = 580.
    return r->WorldRect();
}

class LayoutTest : public UiTest {
  protected:
    RectTransform* Panel(Vector2 size) { return UiFactory::CreateRect("Panel", root, {0, 0}, size); }
    std::vector<RectTransform*> Children(RectTransform* parent, int n, Vector2 size) {
        std::vector<RectTransform*> out;
        // Numbering restarts at 0 on each call, so a second call on the same parent repeats names;
        // tests should keep the returned pointers instead of looking items up by name.
        for (int i = 0; i < n; ++i) {
            out.push_back(UiFactory::CreateImage("Item" + std::to_string(i), parent->GetTransform(),
                                                 Color::White(), {0, 0}, size)
                              ->GetRectTransform());
        }
        return out;
    }
};

TEST_F(LayoutTest, HorizontalRowWithPaddingSpacingAndAlignment) {
    RectTransform* panel = Panel({600, 200});  // 660..1260 x 440..640
    auto* row = panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    row->paddingLeft = 20;
    row->paddingTop = 10;
    row->spacing = 10;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childAlignment = TextAnchor::UpperLeft;
    auto items = Children(panel, 3, {100, 50});
    Frames(1);
    EXPECT_EQ(Place(items[0]), (Rect{680, 580, 100, 50}));
    // Each step is width plus spacing: 680 + 100 + 10 = 790.
    EXPECT_EQ(Place(items[1]), (Rect{790, 580, 100, 50}));
    EXPECT_EQ(Place(items[2]), (Rect{900, 580, 100, 50}));
    // Centred on both axes: the row of 320 sits in the middle of what the padding leaves.
    row->childAlignment = TextAnchor::MiddleCenter;
    Frames(1);
    // Padding leaves 580 x 190. Across, (580 - 320) / 2 = 130 after the left padding; upwards,
    // (190 - 50) / 2 = 70 from the bottom edge, since only the top is padded.
    EXPECT_EQ(Place(items[0]), (Rect{660 + 20 + 130, 440 + 70, 100, 50}));
    // A hidden child leaves the row, and the rest close up.
    items[1]->GetGameObject()->SetActive(false);
    Frames(1);
    // Two items make a row of 210, so it starts (580 - 210) / 2 = 185 in, and the second one sits
    // 110 further on.
    EXPECT_EQ(Place(items[2]).x, 660 + 20 + 185 + 110);
}

TEST_F(LayoutTest, VerticalColumnControllingSizesShareSpaceByFlexibility) {
    RectTransform* panel = Panel({300, 600});  // 810..1110 x 240..840
    auto* column = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandHeight = false;
    column->spacing = 20;
    auto items = Children(panel, 3, {10, 10});
    for (RectTransform* r : items) r->GetGameObject()->AddComponent<LayoutElement>()->preferredHeight = 100;
    // Preferred heights and gaps use 3 * 100 + 2 * 20 = 340 of 600. Only this item is given
    // flexibility, so it takes the spare 260 and ends up 360 high.
    items[2]->GetGameObject()->GetComponent<LayoutElement>()->flexibleHeight = 1;
    Frames(1);
    // Full width; the first two at their preferred height, the third takes what is left.
    EXPECT_EQ(Place(items[0]), (Rect{810, 740, 300, 100}));
    EXPECT_EQ(Place(items[1]), (Rect{810, 620, 300, 100}));
    EXPECT_EQ(Place(items[2]), (Rect{810, 240, 300, 360}));
}

TEST_F(LayoutTest, GridFillsRowsFromTheCorner) {
    RectTransform* panel = Panel({700, 500});  // 610..1310 x 290..790
    auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 100};
    grid->spacing = {10, 20};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto items = Children(panel, 5, {1, 1});
    Frames(1);
    EXPECT_EQ(Place(items[0]), (Rect{610, 690, 200, 100}));
    // Two columns on: 2 * (200 + 10) = 420. The next row drops by 100 + 20, from 690 to 570.
    EXPECT_EQ(Place(items[2]), (Rect{610 + 420, 690, 200, 100}));
    EXPECT_EQ(Place(items[3]), (Rect{610, 570, 200, 100}));
    grid->startCorner = GridCorner::UpperRight;
    Frames(1);
    // Filling now starts in the third column, but the block of 620 stays against the panel's left
    // edge, so x is 1030 and not 1110.
    EXPECT_EQ(Place(items[0]).x, 610 + 420);
    EXPECT_EQ(Place(items[3]).x, 610 + 420);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListWithItsChildren) {
    RectTransform* content = Panel({400, 10});
    content->SetPivot({0.5f, 1});
    auto* column = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    column->childControlHeight = true;
    column->spacing = 10;
    content->GetGameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    auto items = Children(content, 4, {400, 1});
    for (RectTransform* r : items) r->GetGameObject()->AddComponent<LayoutElement>()->preferredHeight = 50;
    Frames(1);
    EXPECT_NEAR(content->Size().y, 4 * 50 + 3 * 10, 0.01f);
    // The child arrives after the first layout, so the fitter has to pick up the growth from 230
    // to 290 without an explicit rebuild.
    Children(content, 1, {400, 1})[0]->GetGameObject()->AddComponent<LayoutElement>()->preferredHeight = 50;
    Frames(1);
    EXPECT_NEAR(content->Size().y, 5 * 50 + 4 * 10, 0.01f);
}

// A custom layout on an arc, counting its passes.
class ArcLayout : public LayoutGroup {
    ZV_COMPONENT(ArcLayout, LayoutGroup)
  public:
    int passes = 0;
    float radius = 300;
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        ++passes;
        const int n = static_cast<int>(RectChildren().size());
        for (int i = 0; i < n; ++i) {
            // Spreads the children over half a circle with both ends included: three get 0, PI/2
            // and PI. The max keeps a lone child from dividing by zero and puts it at angle 0.
            const float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(std::max(1, n - 1));
            RectChildren()[static_cast<size_t>(i)]->SetAnchoredPosition(
                {std::cos(a) * radius, std::sin(a) * radius});
        }
    }
};
ZV_REGISTER(ArcLayout) {}

TEST_F(LayoutTest, ACustomLayoutRunsWhenWhatItLaysOutChanges) {
    RectTransform* panel = Panel({10, 10});
    auto* arc = panel->GetGameObject()->AddComponent<ArcLayout>();
    auto items = Children(panel, 3, {50, 50});
    Frames(1);
    EXPECT_NEAR(Vector2(items[0]->GetTransform()->Position()).x, 960 + 300, 0.01f);
    EXPECT_NEAR(Vector2(items[1]->GetTransform()->Position()).y, 540 + 300, 0.01f);
    // Later checks compare with this count, so they don't depend on how many passes the first
    // frame took.
    const int after = arc->passes;
    Frames(5);
    EXPECT_EQ(arc->passes, after);  // nothing changed: no more passes
    items[2]->GetGameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(arc->passes, after + 1);
    // With two children left, the middle one becomes the last and moves from the top of the arc to
    // its left end.
    EXPECT_NEAR(Vector2(items[1]->GetTransform()->Position()).x, 960 - 300, 0.01f);
    // Switching the layout off and on again lays it out afresh.
    arc->SetEnabled(false);
    arc->SetEnabled(true);
    Frames(1);
    // Both switches happen before the same frame and together cost one pass.
    EXPECT_EQ(arc->passes, after + 2);
}

}  // namespace
}  // namespace zv
