#include <gtest/gtest.h>

#include "engine/core/ObjectTree.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zv {
namespace {

using test::UiTest;

void ExpectNear(Vector2 a, Vector2 b, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, eps) << a << " vs " << b;
}
Vector2 World(const RectTransform* rt) {
    return Vector2(rt->GetTransform()->Position());
}

TEST_F(UiTest, CanvasCoversTheScreenAndWorldIsScreenPixels) {
    RectTransform* c = canvas->GetRectTransform();
    ExpectNear(c->Size(), {1920, 1080});
    ExpectNear(World(c), {960, 540});
    RectTransform* r = UiFactory::CreateRect("Box", root, {100, -50}, {200, 100});
    ExpectNear(World(r), {1060, 490});
    EXPECT_EQ(r->WorldRect(), (Rect{960, 440, 200, 100}));
}

TEST_F(UiTest, ReferenceScalingFollowsTheMatchFactor) {
    // Half the reference width and height: scale 0.5 whatever the match.
    Screen::SetSize(960, 540);
    Frames(1);
    EXPECT_NEAR(canvas->ScaleFactor(), 0.5f, 1e-4f);
    ExpectNear(canvas->GetRectTransform()->Size(), {1920, 1080});
    // A screen twice as wide as the reference's shape: match 0.5 takes the geometric mean.
    Screen::SetSize(3840, 1080);
    Frames(1);
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(2.0f), 1e-4f);
    RectTransform* r = UiFactory::CreateRect("Box", root, {100, 0}, {10, 10});
    EXPECT_NEAR(World(r).x, 1920 + 100 * std::sqrt(2.0f), 0.01f);
}

TEST_F(UiTest, AnchorsAndPivotPlaceTheRectangle) {
    RectTransform* parent = UiFactory::CreateRect("Panel", root, {0, 0}, {400, 200});
    RectTransform* r = UiFactory::CreateRect("Corner", parent->GetTransform(), {0, 0}, {50, 20});
    r->SetAnchors({1, 1}, {1, 1});  // the panel's top-right corner
    r->SetPivot({1, 1});
    r->SetAnchoredPosition({-10, -5});
    // Panel spans 760..1160 x 440..640; the corner's top-right is 10 left and 5 below that corner.
    EXPECT_EQ(r->WorldRect(), (Rect{1100, 615, 50, 20}));
    // Stretched: the parent's size less the insets.
    RectTransform* fill = UiFactory::CreateRect("Fill", parent->GetTransform());
    fill->Stretch(20);
    EXPECT_EQ(fill->WorldRect(), (Rect{780, 460, 360, 160}));
    ExpectNear(fill->OffsetMin(), {20, 20});
    ExpectNear(fill->OffsetMax(), {-20, -20});
}

TEST_F(UiTest, ParentResizeKeepsAnchoredPositionsAndStretches) {
    RectTransform* parent = UiFactory::CreateRect("Panel", root, {0, 0}, {400, 200});
    RectTransform* r = UiFactory::CreateRect("Right", parent->GetTransform(), {-30, 0}, {20, 20});
    r->SetAnchors({1, 0.5f}, {1, 0.5f});
    RectTransform* fill = UiFactory::CreateRect("Fill", parent->GetTransform());
    fill->Stretch();
    parent->SetSizeDelta({600, 200});
    ExpectNear(r->AnchoredPosition(), {-30, 0});
    EXPECT_NEAR(World(r).x, 960 + 300 - 30, 0.01f);
    EXPECT_NEAR(fill->Size().x, 600, 0.01f);
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* r = UiFactory::CreateRect("Box", root, {0, 0}, {100, 100});
    r->GetTransform()->SetPosition({1000, 600, 0});
    ExpectNear(r->AnchoredPosition(), {40, 60});
    // A tween of the local position (as screens slide panels in) is followed the same way.
    Tweens::LocalMove(r->GetTransform(), {-200, 0, 0}, 0.1f).SetUpdate(UpdateType::Unscaled);
    Frames(12);
    ExpectNear(r->AnchoredPosition(), {-200, 0});
    // And it stays put through later layout passes.
    Frames(2);
    ExpectNear(World(r), {760, 540});
}

TEST_F(UiTest, SetParentKeepingTheWorldPoseKeepsTheWorldPosition) {
    RectTransform* a = UiFactory::CreateRect("A", root, {-300, 0}, {200, 200});
    RectTransform* b = UiFactory::CreateRect("B", root, {300, 100}, {200, 200});
    RectTransform* child = UiFactory::CreateRect("Child", a->GetTransform(), {10, 10}, {20, 20});
    const Vector2 before = World(child);
    child->GetTransform()->SetParent(b->GetTransform(), true);
    Frames(1);
    ExpectNear(World(child), before);
    ExpectNear(child->AnchoredPosition(), {10 - 600, 10 - 100});
    // Without keeping the world pose, the anchored position stays and the world place follows the new parent.
    child->GetTransform()->SetParent(a->GetTransform(), false);
    Frames(1);
    ExpectNear(child->AnchoredPosition(), {-590, -90});
    ExpectNear(World(child), Vector2{660 - 590, 540 - 90});
}

TEST_F(UiTest, ScaleAndRotationTurnAroundThePivot) {
    RectTransform* r = UiFactory::CreateRect("Box", root, {0, 0}, {200, 100});
    r->GetTransform()->SetLocalScale({2, 2, 1});
    EXPECT_EQ(r->WorldRect(), (Rect{760, 440, 400, 200}));
    r->GetTransform()->SetLocalScale({1, 1, 1});
    r->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    const Rect w = r->WorldRect();
    EXPECT_NEAR(w.width, 100, 0.01f);
    EXPECT_NEAR(w.height, 200, 0.01f);
    EXPECT_TRUE(r->ContainsScreenPoint({960, 620}));
    EXPECT_FALSE(r->ContainsScreenPoint({1040, 540}));
}

TEST_F(UiTest, TemplateFieldsWinOverTheNodePosition) {
    const Json node = Json::parse(R"({"name": "Panel", "position": [5, 5, 0],
        "components": [{"type": "RectTransform", "anchoredPosition": [100, 50], "sizeDelta": [300, 40],
                        "anchorMin": [0.5, 1], "anchorMax": [0.5, 1]}]})");
    GameObject* go = ObjectTree::Build(node, root, "test");
    auto* rt = go->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    ExpectNear(rt->AnchoredPosition(), {100, 50});
    ExpectNear(World(rt), {1060, 1080 + 50});
    // A copy of the live tree lands at the same place.
    GameObject* copy = Object::Instantiate(go, root);
    ExpectNear(World(copy->GetComponent<RectTransform>()), {1060, 1130});
}

}  // namespace
}  // namespace zv

namespace zv::test {

// A canvas asked to go between two frames (as an end-of-frame wait may do) is left out of
// the next frame's layout and drawing until it is freed, when its parts no longer answer.
TEST_F(UiTest, ACanvasDestroyedBetweenFramesIsLeftOutOfTheNextFrame) {
    Canvas* second = UiFactory::CreateCanvas("Second");
    UiFactory::CreateImage("Picture", second->GetTransform(), Color::White(), {0, 0}, {200, 200});
    Frames(1);
    Object::Destroy(second->GetGameObject());
    Frames(2);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_NE(GameObject::Find("Canvas"), nullptr);
}

}  // namespace zv::test
