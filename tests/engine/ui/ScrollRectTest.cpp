#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zv {
namespace {

using test::UiTest;

// A 600 x 300 view over a row of ten 200-wide cards, 100 apart (content 2900 wide),
// starting with its left end at the view's left edge.
class ScrollTest : public UiTest {
  protected:
    ScrollTest() {
        view = UiFactory::CreateImage("View", root, Color::Gray(), {0, 0}, {600, 300});
        view->GetGameObject()->AddComponent<RectMask2D>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        content = UiFactory::CreateRect("Content", view->GetTransform(), {0, 0}, {2900, 300});
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        for (int i = 0; i < 10; ++i) {
            Image* card = UiFactory::CreateImage("Card" + std::to_string(i), content->GetTransform(),
                                                 Color::White(), {0, 0}, {200, 200});
            card->GetRectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
            card->GetRectTransform()->SetAnchoredPosition({100.0f + 300.0f * i, 0});
        }
        scroll->content = content;
        scroll->vertical = false;
        Frames(1);
    }
    float X() const { return content->AnchoredPosition().x; }
    Image* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DragMovesTheContentAndInertiaCarriesIt) {
    Press(At(0, 0));
    DragTo(At(0, 0), At(-200, 0), 10);
    EXPECT_NEAR(X(), -200, 0.5f);
    Release(At(-200, 0));
    const float atRelease = X();
    Frames(30);
    const float first = atRelease - X();
    Frames(30);
    const float second = atRelease - first - X();
    EXPECT_GT(first, 50);             // it glided on
    EXPECT_LT(second, first * 0.6f);  // slowing down
    Frames(600);
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));
}

TEST_F(ScrollTest, ElasticEndsSpringBackAndClampedEndsHold) {
    scroll->inertia = false;
    Press(At(0, 0));
    DragTo(At(0, 0), At(200, 0), 10);
    EXPECT_GT(X(), 0);  // pulled past the left end, less than the pointer moved
    EXPECT_LT(X(), 200);
    Release(At(200, 0));
    Frames(60);
    EXPECT_NEAR(X(), 0, 0.5f);
    scroll->movementType = MovementType::Clamped;
    Press(At(0, 0));
    DragTo(At(0, 0), At(200, 0), 10);
    EXPECT_NEAR(X(), 0, 0.01f);
    Release(At(200, 0));
    // The wheel scrolls too, within the ends.
    MoveTo(At(0, 0));
    Input::QueueScroll({0, 3});
    Frames(1);
    EXPECT_LT(X(), -1);
}

TEST_F(ScrollTest, SnappingSettlesOnTheNearestCard) {
    scroll->snapTarget = ScrollRect::SnapToNearestChild();
    scroll->inertia = false;
    // Card k sits at the view's middle when the content is at 200 - 300 k.
    Press(At(0, 0));
    DragTo(At(0, 0), At(-380, 0), 10);  // between card 1 (-100) and card 2 (-400), nearer card 2
    Release(At(-380, 0));
    Frames(120);
    EXPECT_NEAR(X(), -400, 0.01f);
    EXPECT_FALSE(scroll->IsSnapping());
    Press(At(0, 0));
    DragTo(At(0, 0), At(170, 0), 5);  // to -230: nearer card 1
    Release(At(170, 0));
    Frames(120);
    EXPECT_NEAR(X(), -100, 0.01f);
}

TEST_F(ScrollTest, AFlingGlidesFirstAndThenSnapsOntoACard) {
    scroll->snapTarget = ScrollRect::SnapToNearestChild();
    Press(At(0, 0));
    DragTo(At(0, 0), At(-380, 0), 10);
    Release(At(-380, 0));
    Frames(300);
    EXPECT_LT(X(), -400);  // it glided past the card under it at the release
    const float k = (200 - X()) / 300;
    EXPECT_NEAR(k, std::round(k), 1e-4f) << X();
}

TEST_F(ScrollTest, ScrollbarFollowsAndMovesTheList) {
    Image* bar = UiFactory::CreateImage("Bar", root, Color::Gray(), {0, -300}, {600, 30});
    auto* sb = bar->GetGameObject()->AddComponent<Scrollbar>();
    Image* handle = UiFactory::CreateImage("Handle", bar->GetTransform(), Color::White());
    handle->GetRectTransform()->Stretch();
    sb->handleRect = handle->GetRectTransform();
    scroll->horizontalScrollbar = sb;
    scroll->inertia = false;
    Frames(2);
    EXPECT_NEAR(sb->Value(), 0, 1e-4f);
    EXPECT_NEAR(sb->Size(), 600.0f / 2900.0f, 1e-4f);
    // Setting the bar's value (a carousel easing to a card) moves the list.
    sb->SetValue(1);
    EXPECT_NEAR(X(), -2300, 0.01f);
    sb->SetValue(0.5f);
    EXPECT_NEAR(X(), -1150, 0.01f);
    // Dragging the list moves the bar.
    Press(At(0, 0));
    DragTo(At(0, 0), At(-230, 0), 5);
    Release(At(-230, 0));
    Frames(1);
    EXPECT_NEAR(sb->Value(), 0.6f, 1e-3f);
}

TEST_F(ScrollTest, TheViewportClipsThePointerToo) {
    // Card 3 lies right of the view (x 600..800 on the canvas) and cannot be pressed.
    int clicks = 0;
    auto* b = content->GetTransform()->GetChild(3)->GetGameObject()->AddComponent<Button>();
    b->onClick.Add([&] { ++clicks; });
    Click(At(700, 0));
    EXPECT_EQ(clicks, 0);
    scroll->SetHorizontalNormalizedPosition(700.0f / 2300.0f);  // card 3 in the middle
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zv
