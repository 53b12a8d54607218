/*
 * Runs the level editor scene through its panels, gizmo and camera, from placing an item to
 * playing the stored level and coming back. Tests open the scene first, then either send pointer,
 * wheel, key and touch input or call the handlers directly. Queued input takes effect as frames
 * run, so most checks stand behind a Frames call. Two fixtures build on the shared one: one places
 * a single item with a chosen transform, the other builds a level of three items and stores it.
 * Many expected numbers rest on the opening view, centred on (-2, -3) with orthographic size 14.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FieldAccess.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/UserData.h"

#include "engine/physics/Collider.h"
#include "game/data/CustomLevelsManager.h"
#include "game/editor/CameraScrollZoneCollider.h"
#include "game/editor/ItemOverlaps.h"
#include "game/editor/LevelEditorItemPanel.h"
#include "game/editor/LevelEditorItemPropertiesPanel.h"
#include "game/editor/LevelEditorOptionsPanel.h"
#include "game/editor/LevelItemIcon.h"
#include "game/physics/CustomLevelLoad.h"
#include "game/physics/Level.h"
#include "game/run/Game.h"
#include "game/ui/MyButton.h"
#include "tests/game/editor/EditorFixture.h"

namespace zorvane::test {
namespace {

using namespace zv;

// The tolerance holds for each axis alone, so a failure shows which component is off. Tests whose
// positions come from pointer travel pass 0.01 or 0.02, since those values go through screen
// points and back.
void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// ------------------------------------------------------------------ placing

TEST_F(EditorTest, ANewEditorStartsFromTheScenesOwnPlacesAndStoresNothing) {
    LevelEditor* editor = OpenEditor();
    // OpenEditor gave App a null level, so a level found here was made while the scene opened.
    ASSERT_TRUE(App::CustomLevel());
    EXPECT_EQ(App::CustomLevel()->Name(), "CustomLevel");
    ExpectVec(Zone()->GetTransform()->Position(), {0, 5, 0.1f});
    ExpectVec(Cam()->GetTransform()->Position(), {-2, -3, -30});
    EXPECT_FLOAT_EQ(Cam()->Camera()->orthographicSize, 14);
    EXPECT_TRUE(editor->LevelItems().empty());
    // This reads the stored levels rather than the list in memory, so it shows that merely opening
    // the editor writes no level.
    EXPECT_TRUE(CustomLevelsManager::LoadLevels().empty());
    // The palette lists the items in their order.
    const std::vector<std::string> expected{"Platform", "Ramp", "Box", "Block", "Stairs"};
    // The palette may hold more than these five. The assert keeps the begin() + 5 below within the
    // list.
    ASSERT_GE(editor->PaletteNames().size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(editor->PaletteNames().begin(), editor->PaletteNames().begin() + 5), expected);
    const auto& icons = editor->_levelEditorItemPanel->Icons();
    // Icon and name share an index. The next test relies on it when it takes icon 1 as the ramp.
    ASSERT_EQ(icons.size(), editor->PaletteNames().size());
    EXPECT_EQ(icons[1]->Name, "Ramp");
}

TEST_F(EditorTest, TappingAPaletteIconPlacesTheItemAtTheMiddleOfTheViewAndSelectsIt) {
    LevelEditor* editor = OpenEditor();
    LevelItemIcon* ramp = editor->_levelEditorItemPanel->Icons()[1].Get();
    Click(ramp->GetGameObject());
    ASSERT_EQ(editor->LevelItems().size(), 1u);
    LevelItem* item = editor->LevelItems()[0].Get();
    EXPECT_EQ(item->Name(), "Ramp");
    const Vector3 p = item->GetTransform()->Position();
    // The expected spot is the camera's own x and y in the opening view. Other tests move their
    // new items away from it for this reason.
    EXPECT_NEAR(p.x, -2, 1e-4f);
    EXPECT_NEAR(p.y, -3, 1e-4f);
    EXPECT_EQ(editor->Selected(), item);
    EXPECT_EQ(Gizmo()->Item(), item);
    EXPECT_TRUE(editor->_levelEditorItemPropertiesPanel->GetGameObject()->ActiveSelf());
}

TEST_F(EditorTest, AFailedDropLeavesTheLevelAndTheSelectionAsTheyWere) {
    LevelEditor* editor = OpenEditor();
    editor->AddLevelItem("Box");
    LevelItem* box = editor->Selected();
    // The name has no item behind it. The add must give up before it touches the list, the
    // selection or the gizmo, so the box stays selected in both places.
    editor->AddLevelItem("No Such Item");
    EXPECT_EQ(editor->LevelItems().size(), 1u);
    EXPECT_EQ(editor->Selected(), box);
    EXPECT_EQ(Gizmo()->Item(), box);
}

TEST_F(EditorTest, TappingAnItemSelectsItAndTappingTheWorkspaceUnselects) {
    LevelEditor* editor = OpenEditor();
    editor->AddLevelItem("Block");
    LevelItem* block = editor->Selected();
    // The block moves left of the view's centre, and unselecting it leaves the tap below as the
    // one thing that can select it again.
    block->GetTransform()->SetPosition({-8, -3, 0});
    editor->UnselectLevelItem();
    Frames(1);
    TapWorld({-8, -3, 0});
    EXPECT_EQ(editor->Selected(), block);
    // Again on the selected item: the press unselects, the release selects it again.
    TapWorld({-8, -3, 0});
    EXPECT_EQ(editor->Selected(), block);
    // This point is 14 units to the right of the block, on empty workspace.
    TapWorld({6, -3, 0});
    EXPECT_EQ(editor->Selected(), nullptr);
    EXPECT_FALSE(Gizmo()->GetGameObject()->ActiveSelf());
    // A press that moves more than 10 pixels is no tap.
    const Vector2 at = ScreenOf({-8, -3, 0});
    // One step takes the pointer the whole way in a single frame. 11 pixels is over the limit and
    // the release selects nothing, while exactly 10, tried next, still counts as a tap.
    Drag(at, at + Vector2{11, 0}, 1);
    EXPECT_EQ(editor->Selected(), nullptr);
    Drag(at, at + Vector2{10, 0}, 1);
    EXPECT_EQ(editor->Selected(), block);
}

TEST_F(EditorTest, CloneAndDelete) {
    LevelEditor* editor = OpenEditor();
    editor->AddLevelItem("Ramp");
    LevelItem* ramp = editor->Selected();
    // Position, angle and scale all differ from each other, so a value that is lost or swapped in
    // the copy shows up.
    ramp->SetItem(0, {1, 2, 0}, {0, 0, 30}, {7, 3, 1});
    editor->OnCloneItemClicked();
    ASSERT_EQ(editor->LevelItems().size(), 2u);
    LevelItem* copy = editor->Selected();
    ASSERT_NE(copy, ramp);
    // The copy keeps angle and scale but sits one unit to the right and one up, (1, 2) to (2, 3),
    // so it does not hide the ramp.
    ExpectVec(copy->GetTransform()->Position(), {2, 3, 0});
    EXPECT_NEAR(copy->GetTransform()->EulerAngles().z, 30, 1e-3f);
    ExpectVec(copy->GetTransform()->LocalScale(), {7, 3, 1});
    // Delete works on the selection, which the cloning moved to the copy. The ramp is therefore
    // the item that stays.
    editor->OnDeleteItemClicked();
    Frames(1);
    EXPECT_EQ(editor->LevelItems().size(), 1u);
    EXPECT_EQ(editor->Selected(), nullptr);
    EXPECT_FALSE(editor->_levelEditorItemPropertiesPanel->GetGameObject()->ActiveSelf());
}

// ------------------------------------------------------------------ gizmo

class GizmoTest : public EditorTest {
  protected:
    // Loads the scene anew on every call, so a loop of cases starts each time with one item and an
    // idle gizmo. Item pointers from an earlier call must not be used afterwards. The frame at the
    // end lets the gizmo take up the transform set just before it.
    LevelItem* Place(const std::string& name, Vector3 at, float angle, Vector3 scale) {
        OpenEditor();
        Editor()->AddLevelItem(name);
        LevelItem* item = Editor()->Selected();
        item->SetItem(0, at, {0, 0, angle}, scale);
        Frames(1);
        return item;
    }
    // Runs one frame, so an open gesture has already followed the pointer when this returns. The
    // screen point is worked out from the camera as it stands at the call.
    void PointAt(const Vector3& world) { MoveTo(ScreenOf(world)); }
};

TEST_F(GizmoTest, DraggingTheFrameMovesTheItemWithThePointerAndStopsAtTheScrollArea) {
    LevelItem* item = Place("Block", {-2, -3, 0}, 0, {2, 2, 1});
    GameObject* frame = Gizmo()->_selectedButton->GetGameObject();
    const Vector2 from = CentreOf(frame);
    // Pixels for one world unit, measured between two points. In an orthographic view the figure
    // is the same everywhere, so travel in units can be turned into pixels: 3 right and 2 down
    // takes the item from (-2, -3) to (1, -5).
    const float perUnit = ScreenOf({1, 0, 0}).x - ScreenOf({0, 0, 0}).x;
    Drag(from, from + Vector2{3 * perUnit, -2 * perUnit});
    ExpectVec(item->GetTransform()->Position(), {1, -5, 0}, 0.02f);
    // The frame lies over the item at its size.
    const Rect r = frame->GetComponent<RectTransform>()->WorldRect();
    // A scale of 2 should cover 2 * perUnit pixels. One pixel of slack is allowed for size and
    // place.
    EXPECT_NEAR(r.width, 2 * perUnit, 1.0f);
    EXPECT_NEAR(r.x + r.width / 2, ScreenOf({1, -5, 0}).x, 1.0f);

    // Far past the edge of the area: the item stops at it.
    item->GetTransform()->SetPosition({49, 0, 0});
    Frames(1);
    // Starts the move by calling the handler instead of pressing on the frame. The pointer then
    // asks for far more than the single unit left between 49 and the edge at 50.
    Gizmo()->OnMoveMouseDownClicked();
    PointAt({49 + 30, 0, 0});
    EXPECT_NEAR(item->GetTransform()->Position().x, 50, 1e-3f);
    // The gesture has to end before the next step, so that the pointer no longer has a say in
    // where the item goes.
    Gizmo()->EndMove();
    // Placed outside by a stored level: brought to the edge in the first frame.
    item->GetTransform()->SetPosition({-80, 70, 0});
    // No gesture is open here, so the limit must also be applied in an ordinary frame. Each axis
    // is cut by itself: -80 becomes -50 and 70 becomes 50.
    Frames(1);
    ExpectVec(item->GetTransform()->Position(), {-50, 50, 0});
}

TEST_F(GizmoTest, RotationFollowsThePointerFreelyOrInStepsOf15CutTowardZero) {
    struct Case {
        bool snapping;
        float pointerAngle;  // degrees around the item, the gesture begun at 0
        float expected;
    };
    // Snapping drops the part of a step that is not full: 44 / 15 is 2.9, which gives 2 steps or
    // 30, where rounding would give 45. Cutting toward zero makes -44 end at -30, where rounding
    // down would give -45, and 14 stays at 0. Without snapping the angle passes through unchanged.
    for (const Case& c : {Case{false, 44, 44}, Case{true, 44, 30}, Case{true, -44, -30}, Case{true, 14, 0},
                          Case{false, -100, -100}}) {
        LevelItem* item = Place("Platform", {0, 0, 0}, 0, {8, 1, 1});
        // The pointer must be at angle 0 before the gesture begins, because the turn is measured
        // from where it starts. Five units from the centre leaves enough pixels for a fine angle.
        PointAt({5, 0, 0});
        if (c.snapping)
            Gizmo()->BeginSnapRotate();
        else
            Gizmo()->OnRotateMouseDownClicked();
        const float rad = c.pointerAngle * 0.017453292f;
        PointAt({5 * std::cos(rad), 5 * std::sin(rad), 0});
        Gizmo()->EndRotate();
        // A negative turn can be read back as its positive equal, such as 330 for -30. Angles
        // above 180 are brought down by a full turn before the comparison.
        float z = item->GetTransform()->EulerAngles().z;
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, c.expected, 0.05f) << "snapping " << c.snapping << " at " << c.pointerAngle;
    }
}

TEST_F(GizmoTest, ScaleHandlesGrowTheItemAndMoveItsCentreByHalfTheGrowth) {
    // pointerTravel is in world units from the origin, where both the item and the gesture start.
    // The last two vectors are the scale and position expected once the gesture ends.
    struct Case {
        const char* item;
        ScalerDir dir;
        float angle;
        Vector3 pointerTravel;
        Vector3 scale, centre;
    };
    // A block keeps its proportions; a platform does not.
    for (const Case& c : {Case{"Platform", ScalerDir::Right, 0, {1, 0, 0}, {4, 2, 1}, {0.5f, 0, 0}},
                          Case{"Block", ScalerDir::Right, 0, {1, 0, 0}, {4, 3, 1}, {0.25f * 2, 0, 0}},
                          Case{"Platform", ScalerDir::Left, 0, {-1, 0, 0}, {4, 2, 1}, {-0.5f, 0, 0}},
                          Case{"Platform", ScalerDir::Up, 0, {0, 2, 0}, {3, 4, 1}, {0, 1, 0}},
                          Case{"Platform", ScalerDir::Down, 90, {2, 0, 0}, {3, 4, 1}, {1, 0, 0}}}) {
        // Every case starts from scale (3, 2). A travel of 1 to the right makes the platform 4
        // wide and shifts its centre by 0.5, so the left edge stays put. The block gains the same
        // 1 on both axes, yet its centre moves along x alone. For the platform turned by 90
        // degrees, its own down points to world +x, so a travel of 2 that way takes its y scale
        // from 2 to 4 and its centre to x = 1.
        LevelItem* item = Place(c.item, {0, 0, 0}, c.angle, {3, 2, 1});
        PointAt({0, 0, 0});
        // The direction is passed straight in, so the pointer need not lie on a handle; what
        // counts is how far it travels after this call.
        Gizmo()->BeginScale(c.dir);
        PointAt(c.pointerTravel);
        Gizmo()->EndScale();
        ExpectVec(item->GetTransform()->LocalScale(), c.scale, 0.01f);
        ExpectVec(item->GetTransform()->Position(), c.centre, 0.01f);
    }
}

TEST_F(GizmoTest, TheScaleGuardHoldsOnlyTheAxisThatWouldReachOne) {
    // Shrinking to the limit leaves the last scale above 1.
    LevelItem* item = Place("Platform", {0, 0, 0}, 0, {3, 2, 1});
    PointAt({0, 0, 0});
    Gizmo()->BeginScale(ScalerDir::Right);
    // 3 - 1.5 leaves 1.5, still above the limit, so this step is taken.
    PointAt({-1.5f, 0, 0});
    ExpectVec(item->GetTransform()->LocalScale(), {1.5f, 2, 1}, 0.01f);
    // This would leave 3 - 2.5 = 0.5. The step is refused as a whole, so the scale stays at the
    // last accepted 1.5 and is not set to 1.
    PointAt({-2.5f, 0, 0});
    ExpectVec(item->GetTransform()->LocalScale(), {1.5f, 2, 1}, 0.01f);
    Gizmo()->EndScale();
    // An item already at 1 on the other axis still grows along the dragged one.
    item = Place("Platform", {0, 0, 0}, 0, {3, 1, 1});
    PointAt({0, 0, 0});
    Gizmo()->BeginScale(ScalerDir::Right);
    // The y scale already sits at 1 here. A guard that looked at both axes would refuse this drag,
    // but x must grow from 3 to 5.
    PointAt({2, 0, 0});
    Gizmo()->EndScale();
    ExpectVec(item->GetTransform()->LocalScale(), {5, 1, 1}, 0.01f);
    // The same with the axes exchanged: x rests at 1 while y grows from 3 to 5.
    item = Place("Platform", {0, 0, 0}, 0, {1, 3, 1});
    PointAt({0, 0, 0});
    Gizmo()->BeginScale(ScalerDir::Up);
    PointAt({0, 2, 0});
    Gizmo()->EndScale();
    ExpectVec(item->GetTransform()->LocalScale(), {1, 5, 1}, 0.01f);
}

TEST_F(GizmoTest, TheStickmanZoneShowsTheGizmoWithoutHandlesAndNoPropertiesPanel) {
    OpenEditor();
    // The zone is selected through the same call as any item, but it can be moved only: no
    // turning, no scaling, no properties.
    Editor()->SelectLevelItem(Zone());
    EXPECT_TRUE(Gizmo()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Gizmo()->_rotators->ActiveSelf());
    EXPECT_FALSE(Gizmo()->_scalers->ActiveSelf());
    EXPECT_FALSE(Editor()->_levelEditorItemPropertiesPanel->GetGameObject()->ActiveSelf());
    // The same gizmo object serves the next item, so the handles hidden for the zone have to be
    // switched on again.
    Editor()->AddLevelItem("Ramp");
    EXPECT_TRUE(Gizmo()->_rotators->ActiveSelf());
    EXPECT_TRUE(Gizmo()->_scalers->ActiveSelf());
}

// ------------------------------------------------------------------ speed

TEST_F(EditorTest, TheSpeedSliderSetsTheSpeedCutTowardZeroWithinTheBound) {
    LevelEditor* editor = OpenEditor();
    // An item built by hand, so that its bound is a known 5. It never enters the editor's list;
    // the properties panel gets it directly.
    GameObject* go = GameObject::Create("Spinner");
    auto* spinner = go->AddComponent<LevelItem>();
    FieldAccess::Set(*spinner, "_maxSpeed", 5);
    LevelEditorItemPropertiesPanel* props = editor->_levelEditorItemPropertiesPanel.Get();
    props->SetItem(spinner);
    Slider* slider = props->_slider.Get();
    ASSERT_TRUE(slider->GetGameObject()->ActiveSelf());
    // The slider's range runs both ways from the item's bound, so a negative speed is as good as a
    // positive one.
    EXPECT_FLOAT_EQ(slider->MinValue(), -5);
    EXPECT_FLOAT_EQ(slider->MaxValue(), 5);
    // The fraction is dropped toward zero: 2.7 gives 2 and -2.7 gives -2, where rounding down
    // would give -3. The last value, 0.4, gives 0, and the label checked after the loop shows that
    // figure.
    for (const auto& [value, speed] : std::vector<std::pair<float, int>>{{2.7f, 2}, {-2.7f, -2}, {5, 5}, {0.4f, 0}}) {
        slider->SetValue(value);
        EXPECT_EQ(spinner->CurrentSpeed, speed) << value;
    }
    EXPECT_EQ(props->_sliderText->GetText(), "SPEED: 0");
    // The bound is held by the item as well as by the slider: 40 set in code ends at 5.
    spinner->SetCurrentSpeed(40);
    EXPECT_EQ(spinner->CurrentSpeed, 5);
    // An item without a speed hides the slider.
    editor->AddLevelItem("Ramp");
    EXPECT_FALSE(slider->GetGameObject()->ActiveSelf());
    EXPECT_EQ(editor->Selected()->CurrentSpeed, 0);
}

// ------------------------------------------------------------------ overlaps

ItemOverlaps::Corners Box(Vector2 c, Vector2 size, float degrees) {
    // u is half the width along the turned x axis and v half the height along the turned y axis.
    // The corners then go round counter-clockwise from the lower left. A box of 2 x 2 at (3, 0)
    // without a turn gives (2, -1), (4, -1), (4, 1), (2, 1).
    const float a = degrees * 0.017453292f;
    const Vector2 u{std::cos(a) * size.x / 2, std::sin(a) * size.x / 2};
    const Vector2 v{-std::sin(a) * size.y / 2, std::cos(a) * size.y / 2};
    return {c - u - v, c + u - v, c + u + v, c - u + v};
}

TEST(ItemOverlapsTest, TurnedRectanglesOverlapExactlyWhenTheirShapesDo) {
    struct Case {
        const char* what;
        ItemOverlaps::Corners a, b;
        bool overlap;
    };
    // Edges that merely touch are no overlap. The upright plank at y = 3.5 spans -0.5 to 7.5 and
    // so enters the platform, whose top is at 0.4; lying flat it would span 3.1 to 3.9 and miss.
    // The two parallel planks at 45 degrees are about 3.1 apart across their length and only 0.4
    // thick, so they stay clear, although their bounding boxes reach about 2.26 from each centre
    // and meet.
    const Case cases[] = {
        {"side by side", Box({0, 0}, {2, 2}, 0), Box({3, 0}, {2, 2}, 0), false},
        {"touching edges", Box({0, 0}, {2, 2}, 0), Box({2, 0}, {2, 2}, 0), false},
        {"overlapping", Box({0, 0}, {2, 2}, 0), Box({1.5f, 0.5f}, {2, 2}, 0), true},
        // A plank turned upright reaches down into a platform its unturned box would miss.
        {"turned neighbour", Box({0, 0}, {8, 0.8f}, 0), Box({0, 3.5f}, {8, 0.8f}, 90), true},
        // Two planks on a diagonal: their bounding boxes meet, their shapes do not.
        {"bounding boxes only", Box({0, 0}, {6, 0.4f}, 45), Box({2.2f, -2.2f}, {6, 0.4f}, 45), false},
        {"crossing planks", Box({0, 0}, {6, 0.4f}, 45), Box({0, 0}, {6, 0.4f}, -45), true},
    };
    for (const Case& c : cases) {
        // Both orders are asked because a check that looked along the sides of the first shape
        // alone could change its answer when the two are swapped.
        EXPECT_EQ(ItemOverlaps::Overlap(c.a, c.b), c.overlap) << c.what;
        EXPECT_EQ(ItemOverlaps::Overlap(c.b, c.a), c.overlap) << c.what;
    }
}

TEST_F(EditorTest, OverlappingItemsShowTheirMarkersAndADeletedNeighbourClearsThem) {
    LevelEditor* editor = OpenEditor();
    editor->AddLevelItem("Platform");
    LevelItem* floor = editor->Selected();
    floor->SetItem(0, {0, 0, 0}, {}, {8, 1, 1});
    editor->AddLevelItem("Platform");
    LevelItem* post = editor->Selected();
    // Turned by 90 degrees and 8 long, the post spans y 0 to 8 and cuts into the floor, whose top
    // is at 0.5.
    post->SetItem(0, {0, 4, 0}, {0, 0, 90}, {8, 1, 1});
    Frames(2);
    EXPECT_TRUE(floor->IsIntersected());
    EXPECT_TRUE(post->IsIntersected());
    EXPECT_TRUE(floor->GetTransform()->Find("Intersected")->GetGameObject()->ActiveSelf());
    // One unit higher the post spans 1 to 9 and clears the floor. The floor itself has not moved,
    // so its state must follow its neighbour's.
    post->SetItem(0, {0, 5, 0}, {0, 0, 90}, {8, 1, 1});
    Frames(2);
    EXPECT_FALSE(floor->IsIntersected());
    // Brought back into the floor so that the deletion has a marker to clear. The assert below
    // makes sure of it, as the last two checks would otherwise pass without proving anything.
    post->SetItem(0, {0, 4, 0}, {0, 0, 90}, {8, 1, 1});
    Frames(2);
    ASSERT_TRUE(floor->IsIntersected());
    editor->SelectLevelItem(post);
    // After this the post can no longer move away from the floor, so the floor has to notice that
    // its neighbour is gone.
    editor->OnDeleteItemClicked();
    Frames(2);
    EXPECT_FALSE(floor->IsIntersected());
    EXPECT_FALSE(floor->GetTransform()->Find("Intersected")->GetGameObject()->ActiveSelf());
}

TEST_F(EditorTest, TheStickmanZoneOverAnItemMakesTheLevelUnplayable) {
    LevelEditor* editor = OpenEditor();
    editor->AddLevelItem("Block");
    // The block is put right at the zone's opening place, (0, 5).
    editor->Selected()->SetItem(0, {0, 5, 0}, {}, {2, 2, 1});
    Frames(2);
    EXPECT_TRUE(Zone()->IsIntersected());
    // Opening the options decides whether the level is valid. The result is there at once, before
    // another frame runs.
    editor->ToggleOptions();
    LevelEditorOptionsPanel* popUp = editor->_levelEditorOptionsPanel.Get();
    EXPECT_TRUE(popUp->IsShowing());
    EXPECT_FALSE(App::CustomLevel()->IsValid);
    EXPECT_FALSE(popUp->_playButton->Interactable());
    // The loading screen has to be gone, and the pop-up gets 30 frames to settle, before the next
    // toggle closes it.
    RunUntil([&] { return !Loading::IsVisible(); }, 60);
    Frames(30);
    editor->ToggleOptions();
    Frames(30);
    // The zone goes to y = 12, well above the block, whose top is at 6. Two frames let the overlap
    // state catch up before the options open again and judge the level anew.
    Zone()->GetTransform()->SetPosition({0, 12, 0.1f});
    Frames(2);
    editor->ToggleOptions();
    EXPECT_TRUE(App::CustomLevel()->IsValid);
    EXPECT_TRUE(popUp->_playButton->Interactable());
}

// ------------------------------------------------------------------ saving

class SaveTest : public EditorTest {
  protected:
    // A level of three items, saved under `name` through the options pop-up's name.
    void BuildAndSave(const std::string& name) {
        // The three items differ in kind, angle and size and lie clear of each other and of the
        // zone, so the stored level is valid and a lost value would show.
        LevelEditor* editor = OpenEditor();
        editor->AddLevelItem("Ramp");
        editor->Selected()->SetItem(0, {-6, 0, 0}, {0, 0, 15}, {9, 2, 1});
        editor->AddLevelItem("Block");
        editor->Selected()->SetItem(0, {8, -1, 0}, {}, {3, 3, 1});
        editor->AddLevelItem("Box");
        editor->Selected()->SetItem(0, {3, 6, 0}, {0, 0, 45}, {1.2f, 1.2f, 1});
        Zone()->GetTransform()->SetPosition({-8, 6, 0.1f});
        // The overlap state has to settle before the save, because the tests expect the stored
        // level to be marked valid.
        Frames(2);
        Rename(name);
        editor->OnSaveLevelClicked();
    }
    // Changes just the text in the pop-up. Nothing happens to the stored file until the level is
    // next saved.
    void Rename(const std::string& name) {
        Editor()->_levelEditorOptionsPanel->_levelName->SetText(name);
    }
    // Builds the path a level of this name is stored under. It has to match the manager's own
    // naming, or the checks that a file is absent would pass for the wrong reason.
    static std::string FileOf(const std::string& name) { return CustomLevelsManager::Folder() + "/" + name + ".lvl"; }
};

TEST_F(SaveTest, ASavedLevelComesBackFromItsFileAndRebuildsTheSameItems) {
    BuildAndSave("Hill Run");
    ASSERT_EQ(App::CustomLevels().size(), 1u);
    // A shared pointer of its own keeps this level alive, whatever happens to App's list when the
    // editor is opened again further down.
    const std::shared_ptr<CustomLevel> saved = App::CustomLevels()[0];
    EXPECT_EQ(saved->Name(), "Hill Run");
    EXPECT_TRUE(saved->IsValid);
    ExpectVec(saved->StickmanZonePosition.ToVector3(), {-8, 6, 0.1f});
    ExpectVec(saved->CameraPosition.ToVector3(), {-2, -3, -30});
    // The thumbnail is a 480 x 360 picture.
    ASSERT_TRUE(saved->Image());
    auto picture = Texture::Decode(*saved->Image());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 480);
    EXPECT_EQ(picture->Height(), 360);

    // Read back from storage, apart from the list in memory, so the comparison below covers
    // writing and reading together.
    std::vector<CustomLevel> read = CustomLevelsManager::LoadLevels();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].LevelItemsInfo(), saved->LevelItemsInfo());
    ASSERT_EQ(read[0].LevelItemsInfo().size(), 3u);
    EXPECT_EQ(read[0].LevelItemsInfo()[1].Name(), "Block");

    // Opened again in the editor: the same items where they were.
    LevelEditor* editor = OpenEditor(std::make_shared<CustomLevel>(read[0]));
    // The editor was given a copy of the level read from the file, so these items prove what the
    // file holds. Their order is kept too: the ramp, placed first, is still at index 0.
    ASSERT_EQ(editor->LevelItems().size(), 3u);
    const LevelItem* ramp = editor->LevelItems()[0].Get();
    EXPECT_EQ(ramp->Name(), "Ramp");
    ExpectVec(ramp->GetTransform()->Position(), {-6, 0, 0});
    EXPECT_NEAR(ramp->GetTransform()->EulerAngles().z, 15, 1e-3f);
    ExpectVec(ramp->GetTransform()->LocalScale(), {9, 2, 1});
    ExpectVec(Zone()->GetTransform()->Position(), {-8, 6, 0.1f});
}

TEST_F(SaveTest, RenamingMovesTheFileAndTheBestScoreAndAnUnchangedNameKeepsThem) {
    BuildAndSave("First");
    // Records of custom levels are kept under the level's name with "Custom" in front, which is
    // why a rename has to carry the score along.
    App::UserData().SetAndSaveLevelRecord("CustomFirst", 1234);
    // Saved again under the same name. Clearing away the old name here would take the level's own
    // file and score with it.
    Editor()->OnSaveLevelClicked();
    EXPECT_EQ(App::UserData().GetLevelRecord("CustomFirst"), 1234);
    Rename("Second");
    Editor()->OnSaveLevelClicked();
    EXPECT_FALSE(std::filesystem::exists(FileOf("First")));
    EXPECT_TRUE(std::filesystem::exists(FileOf("Second")));
    // The score is moved, not copied: the new key holds 1234 and the old one reads 0 again.
    EXPECT_EQ(App::UserData().GetLevelRecord("CustomSecond"), 1234);
    EXPECT_EQ(App::UserData().GetLevelRecord("CustomFirst"), 0);
    // Still a single entry, so the renamed level took the place of the old one in the list.
    EXPECT_EQ(App::CustomLevels().size(), 1u);
}

TEST_F(SaveTest, AFailedSaveKeepsTheLevelStoredBeforeAndSaysSo) {
    BuildAndSave("Keep");
    // The size serves as a cheap sign that the stored file has not been written over.
    const std::uintmax_t before = std::filesystem::file_size(FileOf("Keep"));
    // Something that is not a file sits where the new name's file would go.
    std::filesystem::create_directories(FileOf("Blocked"));
    // A fourth item makes the level in the editor differ from the stored one, so a list entry
    // changed by the failed save would show 4 items instead of 3.
    Editor()->AddLevelItem("Stairs");
    Editor()->ToggleOptions();
    Frames(30);
    Rename("Blocked");
    LevelEditorOptionsPanel* popUp = Editor()->_levelEditorOptionsPanel.Get();
    popUp->_playButton->Press();  // play saves first
    // The name is taken by what sits there: asked first, then the write fails.
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(MessageBox::Instance()->_text->GetText(), "A level named Blocked is already saved. Replace it?");
    Frames(40);
    // Agreeing to the replacement starts the write, which cannot succeed because a folder has the
    // file's name. A second message then takes the place of the question.
    MessageBox::Instance()->OkClick();
    Frames(40);
    EXPECT_TRUE(std::filesystem::exists(FileOf("Keep")));
    EXPECT_EQ(std::filesystem::file_size(FileOf("Keep")), before);
    EXPECT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(MessageBox::Instance()->_text->GetText(), "Not enough free memory");
    EXPECT_EQ(engine->ActiveSceneName(), "LevelEditor");  // the player is told before leaving
    ASSERT_EQ(App::CustomLevels().size(), 1u);
    EXPECT_EQ(App::CustomLevels()[0]->Name(), "Keep");
    EXPECT_EQ(App::CustomLevels()[0]->LevelItemsInfo().size(), 3u);
    // Closing the notice lets play go on, so a failed save delays the way into the game but does
    // not bar it.
    MessageBox::Instance()->OkClick();
    EXPECT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "Game"; }, 300));
}

TEST_F(SaveTest, LeavingUnderAnotherStoredLevelsNameAsksFirstAndStaysWhenDeclined) {
    BuildAndSave("Theirs");
    const std::uintmax_t theirs = std::filesystem::file_size(FileOf("Theirs"));
    // A new level left under the same name.
    LevelEditor* editor = OpenEditor(std::make_shared<CustomLevel>("Mine"));
    // This level is a separate one named Mine. Taking the name Theirs would therefore replace
    // another level's file, and that is what brings up the question.
    editor->AddLevelItem("Block");
    editor->ToggleOptions();
    Frames(30);
    Rename("Theirs");
    editor->_levelEditorOptionsPanel->_playButton->Press();
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(MessageBox::Instance()->_text->GetText(), "A level named Theirs is already saved. Replace it?");
    Frames(40);
    MessageBox::Instance()->CancelClick();
    // Gives a scene change time to happen, so the check that the editor is still open means
    // something.
    Frames(60);
    EXPECT_EQ(engine->ActiveSceneName(), "LevelEditor");
    EXPECT_EQ(std::filesystem::file_size(FileOf("Theirs")), theirs);
    EXPECT_FALSE(std::filesystem::exists(FileOf("Mine")));
    // Its own stored name asks nothing.
    Rename("Mine");
    // There was no file of this name a moment ago, so play saves without a question, and the file
    // exists as soon as the press returns.
    editor->_levelEditorOptionsPanel->_playButton->Press();
    EXPECT_FALSE(MessageBox::IsShowing());
    EXPECT_TRUE(std::filesystem::exists(FileOf("Mine")));
}

TEST_F(SaveTest, AnEmptyLevelStillGetsAThumbnailOfTheOrigin) {
    LevelEditor* editor = OpenEditor();
    // With no items there is just the origin to frame, so the bounds start out empty of any size.
    // A picture of the usual width must come out all the same.
    const std::vector<uint8_t> png = editor->GetScreenshot();
    auto picture = Texture::Decode(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 480);
    // The camera is back where the player left it.
    ExpectVec(Cam()->GetTransform()->Position(), {-2, -3, -30});
    // Taking the picture may change the zoom as well as the position, so both are checked against
    // the opening view.
    EXPECT_FLOAT_EQ(Cam()->Camera()->orthographicSize, 14);
}

TEST_F(SaveTest, TheThumbnailFramesTheOriginAndEveryItem) {
    LevelEditor* editor = OpenEditor();
    editor->AddLevelItem("Block");
    // Far right of and above the origin.
    editor->Selected()->SetItem(0, {30, 20, 0}, {}, {4, 4, 1});
    Frames(1);
    GameObject* marker = GameObject::Create("OriginMark");
    marker->GetTransform()->SetPosition({0, 0, 0});
    // With a half size of 2 the block reaches to (32, 22), and the picture has to hold that corner
    // together with the origin.
    const std::vector<uint8_t> png = editor->GetScreenshot();
    auto picture = Texture::Decode(png);
    ASSERT_TRUE(picture);
    // The view spans (0..32, 0..22) and more: the block's grey lies in the top-right part,
    // the grid is hidden, so the bottom-left corner region is the plain sky.
    const Color32 block = picture->GetPixel(397, 281);
    // Both pixels fit a view centred on (16, 11) that shows 16 units in 180 pixels. The block's
    // centre (30, 20) then falls at 240 + 14 * 11.25 = 397.5 and 180 + 9 * 11.25 = 281.25, while
    // pixel (60, 40) looks at about (0, -1.4), just below the origin.
    const Color32 sky = picture->GetPixel(60, 40);
    EXPECT_NE(block, sky);
    EXPECT_TRUE(editor->_grid->GetGameObject()->ActiveSelf());  // shown again afterwards
}

// ------------------------------------------------------------------ camera

TEST_F(EditorTest, ADragMovesTheViewOnlyPastTheThresholdAndNeverLeavesTheArea) {
    OpenEditor();
    const Vector3 start = Cam()->GetTransform()->Position();
    const Vector2 p{300, 360};
    // The button stays down until the Release further on, so the moves in between belong to one
    // drag.
    Press(p);
    MoveTo(p + Vector2{10, 0});
    ExpectVec(Cam()->GetTransform()->Position(), start);
    // Past the threshold the view follows the pointer from where it has got to.
    MoveTo(p + Vector2{60, 0});
    const float perUnit = ScreenOf({1, 0, 0}).x - ScreenOf({0, 0, 0}).x;
    // Of the 60 pixels the first 10 were used up by the threshold, so the view moves by 50. It
    // goes left as the pointer goes right, which keeps the ground under the pointer.
    EXPECT_NEAR(Cam()->GetTransform()->Position().x, start.x - 50 / perUnit, 0.02f);
    // Back within 10 pixels of the press: it still follows.
    MoveTo(p + Vector2{5, 0});
    // The pointer is now 5 pixels short of where the view began to follow, so the view lies 5
    // pixels' worth to the other side of its start. The threshold is not applied a second time
    // within one drag.
    EXPECT_NEAR(Cam()->GetTransform()->Position().x, start.x + 5 / perUnit, 0.02f);
    Release();
    // However far the drag, x and y stay within [-50, 50].
    for (int i = 0; i < 6; ++i) Drag({1000, 300}, {100, 600}, 4);
    // The drags go left and up, so the view is pushed right and down and ends in the corner (50,
    // -50).
    EXPECT_NEAR(Cam()->GetTransform()->Position().x, 50, 1e-3f);
    EXPECT_NEAR(Cam()->GetTransform()->Position().y, -50, 1e-3f);
}

TEST_F(EditorTest, AReleasedDragGlidesOnOnlyWithInertia) {
    OpenEditor();
    for (const bool inertia : {false, true}) {
        Cam()->_inertia = inertia;
        // Both runs start from the same place, and the glide of one cannot reach the edge of the
        // area because of where the other ended.
        Cam()->GetTransform()->SetPosition({0, 0, -30});
        Press({600, 360});
        // One move of 20 pixels in each frame keeps the pointer in motion right up to the release,
        // which is what the glide takes its speed from.
        for (int i = 1; i <= 6; ++i) MoveTo({600.0f - 20.0f * static_cast<float>(i), 360});
        Release();
        const float atRelease = Cam()->GetTransform()->Position().x;
        Frames(30);
        const float later = Cam()->GetTransform()->Position().x;
        if (inertia) {
            EXPECT_GT(later, atRelease + 0.1f);  // it glides on the way it went, slowing down
            // After this long the glide must have ended completely. The exact comparison ten
            // frames later would catch one that keeps creeping by tiny amounts.
            Frames(600);
            const float settled = Cam()->GetTransform()->Position().x;
            Frames(10);
            EXPECT_FLOAT_EQ(Cam()->GetTransform()->Position().x, settled);
        } else {
            EXPECT_FLOAT_EQ(later, atRelease);
        }
    }
}

TEST_F(EditorTest, ADragThatBeginsOverAPanelNeverScrolls) {
    OpenEditor();
    const Vector3 start = Cam()->GetTransform()->Position();
    const Vector2 onPalette{640, 40};
    // The pointer leaves the palette on its way up and is let go over the workspace. What counts
    // is where the press was made.
    Drag(onPalette, {640, 400});
    ExpectVec(Cam()->GetTransform()->Position(), start);
}

TEST_F(EditorTest, TheWheelZoomsFasterTowardsTheFarEndWithinOneToAHundred) {
    OpenEditor();
    Camera* camera = Cam()->Camera();
    camera->orthographicSize = 10;
    MoveTo({640, 400});
    Input::QueueScroll({0, 1});
    Frames(1);
    // From size 10 one notch takes off 1 + 2 * 8 / 99, about 1.16, and leaves about 8.84.
    EXPECT_NEAR(camera->orthographicSize, 10 - (1 + 2 * 8.0f / 99), 1e-3f);
    for (int i = 0; i < 40; ++i) {
        Input::QueueScroll({0, 1});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1);
    // A fixed step of 1 would end at 81 after 80 notches. Reaching 100 takes the larger steps that
    // come with a larger size.
    for (int i = 0; i < 80; ++i) {
        Input::QueueScroll({0, -1});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(camera->orthographicSize, 100);
}

TEST_F(EditorTest, TheWheelZoomKeepsThePointUnderThePointer) {
    OpenEditor();
    // The point is chosen away from the middle of the view, because a plain zoom holds the middle
    // in place without moving the camera at all.
    const Vector2 pointer{900, 500};
    MoveTo(pointer);
    const Vector3 before = Cam()->Camera()->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    Input::QueueScroll({0, 1});
    // The camera has to shift while it zooms, or the world point under the pointer would slide
    // toward or away from the middle.
    Frames(2);
    const Vector3 after = Cam()->Camera()->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    EXPECT_NEAR(after.x, before.x, 0.02f);
    EXPECT_NEAR(after.y, before.y, 0.02f);
}

TEST_F(EditorTest, TheZoomKeysZoomWhileHeldOnceTheyAreSet) {
    OpenEditor();
    Camera* camera = Cam()->Camera();
    Input::QueueKey(KeyCode::Equals, true);
    Frames(10);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 14);  // unset by default
    // The key is already down when it is assigned, so the zoom must go by the key being held and
    // not by the moment it was pressed.
    Cam()->_zoomInKey = KeyCode::Equals;
    Frames(30);
    EXPECT_LT(camera->orthographicSize, 14 - 3);
    Input::QueueKey(KeyCode::Equals, false);
    Frames(1);
    // Taken one frame after the key went up. The size must not change from here on, so the key
    // zoom has no run-out.
    const float held = camera->orthographicSize;
    Frames(10);
    EXPECT_FLOAT_EQ(camera->orthographicSize, held);
}

TEST_F(EditorTest, TwoFingersMovingApartZoomIn) {
    OpenEditor();
    Camera* camera = Cam()->Camera();
    MoveTo({640, 400});
    auto fingers = [](float gap) {
        // gap is half the distance between the fingers: 50 puts them 100 pixels apart, 150 puts
        // them 300 apart. Their midpoint stays at (640, 400), so nothing but the distance changes.
        return std::vector<Touch>{{0, {640 - gap, 400}, Touch::Phase::Moved}, {1, {640 + gap, 400}, Touch::Phase::Moved}};
    };
    // The first pair sets the distance to measure from. The size is read after this frame, so the
    // comparison covers the spreading alone.
    Input::SetTouches(fingers(50));
    Frames(1);
    const float before = camera->orthographicSize;
    Input::SetTouches(fingers(150));
    Frames(1);
    EXPECT_LT(camera->orthographicSize, before);
    // Lifts the fingers again, so that no touch is left over when the test ends.
    Input::SetTouches({});
    Frames(1);
}

TEST_F(EditorTest, TheGridCellsGrowPastSize30AndComeBack) {
    LevelEditor* editor = OpenEditor();
    Renderer* grid = editor->_grid.Get();
    const Vector2 fine = grid->GetMaterial()->mainTextureScale;
    Cam()->Camera()->orthographicSize = 31;
    Frames(1);
    // A third of the texture scale makes the cells three times as large, which keeps the lines
    // apart in a wide view.
    EXPECT_NEAR(grid->GetMaterial()->mainTextureScale.x, fine.x / 3, 1e-4f);
    Cam()->Camera()->orthographicSize = 12;
    Frames(1);
    // The scale must return to the very value it had at the start, so the factor of three may not
    // build up from one change to the next.
    EXPECT_NEAR(grid->GetMaterial()->mainTextureScale.x, fine.x, 1e-4f);
}


TEST_F(EditorTest, TrapsFromThePaletteShowTheirRateAndKeepTheirSpeedIntoThePlayedLevel) {
    LevelEditor* editor = OpenEditor();
    for (const char* name : {"Saw", "Rotor", "Pendulum", "TNT"})
        EXPECT_NE(std::find(editor->PaletteNames().begin(), editor->PaletteNames().end(), name),
                  editor->PaletteNames().end())
            << name;
    editor->AddLevelItem("Saw");
    LevelItem* saw = editor->Selected();
    EXPECT_EQ(saw->CurrentSpeed, 9);  // its default rate at once
    // The speed slider sets the saw's rate.
    Slider* slider = editor->_levelEditorItemPropertiesPanel->_slider.Get();
    ASSERT_TRUE(slider->GetGameObject()->ActiveSelf());
    // Dropped toward zero as for any item with a speed: 3.6 becomes 3. This 3 is the rate that
    // must turn up in the played level.
    slider->SetValue(3.6f);
    EXPECT_EQ(saw->CurrentSpeed, 3);
    saw->GetTransform()->SetPosition({-10, -3, 0});
    editor->AddLevelItem("Rotor");
    // A negative rate, so that the sign is also followed through storing and loading.
    editor->Selected()->SetCurrentSpeed(-4);
    editor->Selected()->GetTransform()->SetPosition({6, -3, 0});
    Frames(2);
    Shot("editor_traps");
    editor->SelectLevelItem(saw);
    Frames(2);
    Shot("editor_traps_saw");
    // In the editor nothing of a trap collides or falls.
    for (const Ref<LevelItem>& item : editor->LevelItems()) {
        // The search takes in inactive children too, so a collider on a hidden part cannot be
        // missed.
        for (const Collider* c : item->Content()->GetGameObject()->GetComponentsInChildren<Collider>(true))
            EXPECT_FALSE(c->Enabled()) << item->Name();
    }
    editor->_levelEditorOptionsPanel->_levelName->SetText("Traps");
    editor->OnSaveLevelClicked();

    // Played: the saw turns at 3 x -100 degrees a second, the rotor at -4 x -0.5.
    const std::vector<CustomLevel> stored = CustomLevelsManager::LoadLevels();
    ASSERT_EQ(stored.size(), 1u);
    Level* level = LoadCustomLevel(stored[0], nullptr);
    ASSERT_TRUE(level);
    // Finds the first component of the named type under the level and reads one of its float
    // fields by name. If there is none it gives 0, which neither expected rate equals, so a
    // missing trap fails the test.
    auto rate = [&](const char* type, const char* field) {
        for (Component* c : level->GetGameObject()->GetComponentsInChildren<Component>(true)) {
            if (c->GetType().Name() == type) return FieldAccess::Get(*c, field)->get<float>();
        }
        return 0.0f;
    };
    EXPECT_FLOAT_EQ(rate("Saw", "_rotateSpeed"), -300.0f);
    EXPECT_FLOAT_EQ(rate("AngularVelocity", "_velocity"), 2.0f);
    // The colliders switched off in the editor must work again in play. One that is on is enough
    // to show that the editor's state was not carried over.
    bool anyOn = false;
    for (const Collider* c : level->GetGameObject()->GetComponentsInChildren<Collider>()) anyOn = anyOn || c->Enabled();
    EXPECT_TRUE(anyOn);
}


TEST_F(EditorTest, AnItemsParticleEffectsAreStilledAtTheEndOfItsFirstFrame) {
    LevelEditor* editor = OpenEditor();
    editor->AddLevelItem("Fan");
    LevelItem* fan = editor->Selected();
    // Counts the objects with a particle system that are really active. Inactive ones are searched
    // as well, so that ActiveInHierarchy alone decides and an inactive parent counts as off.
    auto active = [&] {
        int n = 0;
        for (Transform* t : fan->GetGameObject()->GetComponentsInChildren<Transform>(true)) {
            GameObject* go = t->GetGameObject();
            if (go->GetComponent("ParticleSystem") && go->ActiveInHierarchy()) ++n;
        }
        return n;
    };
    // No frame has run since the item was placed, so its effects are still on. Without this check
    // the zero at the end could mean that the item has none.
    ASSERT_GT(active(), 0);
    Frames(2);
    EXPECT_EQ(active(), 0);
}

TEST_F(EditorTest, WithNoZoneThePointerCountsAsInsideAndAWorldZoneCountsItsHover) {
    OpenEditor();
    CameraScrollAndZoom* cam = Cam();
    cam->_scrollZoneUI = nullptr;
    // With neither kind of zone set, there is nothing to limit the pointer, and scrolling works
    // everywhere.
    EXPECT_TRUE(cam->PointerInZone());
    GameObject* go = GameObject::Create("Zone");
    auto* zone = go->AddComponent<CameraScrollZoneCollider>();
    cam->_scrollZoneCollider = zone;
    // Once a world zone is set it decides, and it counts the pointer as outside until it has been
    // told of an enter. The test calls its enter and exit handlers directly, without moving the
    // pointer.
    EXPECT_FALSE(cam->PointerInZone());
    zone->OnMouseEnter();
    EXPECT_TRUE(cam->PointerInZone());
    zone->OnMouseExit();
    EXPECT_FALSE(cam->PointerInZone());
}


TEST_F(EditorTest, ThePaletteSlidesOutAndBackWithItsButtonIdleMeanwhile) {
    LevelEditor* editor = OpenEditor();
    LevelEditorItemPanel* palette = editor->_levelEditorItemPanel.Get();
    Transform* border = palette->_border.Get();
    Button* toggle = palette->_showHideButton.Get();
    // Heights are compared with this starting one, so the test does not depend on where the scene
    // places the palette.
    const float home = border->LocalPosition().y;
    toggle->Press();
    // The state changes at the press, ahead of the slide, while the button stays idle until the
    // slide is done.
    EXPECT_FALSE(palette->IsShown());
    EXPECT_FALSE(toggle->Interactable());
    toggle->Press();  // ignored while it slides
    Frames(30);
    EXPECT_TRUE(toggle->Interactable());
    // Had the second press been taken, the palette would be on its way back and not 1500 units
    // below its home.
    EXPECT_NEAR(border->LocalPosition().y, home - 1500, 0.5f);
    toggle->Press();
    Frames(30);
    EXPECT_TRUE(palette->IsShown());
    EXPECT_NEAR(border->LocalPosition().y, home, 0.5f);
}

TEST_F(EditorTest, AnIntersectableItemTracksNothingAndIsCountedByTheOther) {
    LevelEditor* editor = OpenEditor();
    editor->AddLevelItem("Block");
    LevelItem* block = editor->Selected();
    block->SetItem(0, {10, 0, 0}, {}, {2, 2, 1});
    editor->AddLevelItem("Block");
    LevelItem* free = editor->Selected();
    // The flag is set directly on one of two equal blocks that overlap by 1.5 in height. The
    // flagged block reports nothing itself, yet the plain one still counts it, so the two sides of
    // one overlap differ.
    FieldAccess::Set(*free, "_isIntersectable", true);
    free->SetItem(0, {10, 0.5f, 0}, {}, {2, 2, 1});
    Frames(2);
    EXPECT_TRUE(block->IsIntersected());
    EXPECT_FALSE(free->IsIntersected());
    EXPECT_FALSE(free->GetTransform()->Find("Intersected")->GetGameObject()->ActiveSelf());
}


TEST_F(SaveTest, PlayRunsTheLevelInTheGameSceneAndTheEndScreensEditorButtonReturnsToIt) {
    // A wide floor under the start zone and a block on it: the doll lands and comes to rest.
    LevelEditor* editor = OpenEditor(std::make_shared<CustomLevel>("Round Trip"));
    editor->AddLevelItem("Platform");
    editor->Selected()->SetItem(0, {0, 0, 0}, {}, {30, 1, 1});
    editor->AddLevelItem("Block");
    // The block's underside is at 1.5 - 1 = 0.5, exactly the top of the floor. Touching is no
    // overlap, so the level stays valid and the play button can be pressed.
    editor->Selected()->SetItem(0, {8, 1.5f, 0}, {}, {2, 2, 1});
    Frames(2);
    editor->ToggleOptions();
    Frames(30);
    ASSERT_TRUE(editor->_levelEditorOptionsPanel->_playButton->Interactable());
    editor->_levelEditorOptionsPanel->_playButton->Press();
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "Game" && !Loading::IsVisible(); }, 400));
    ASSERT_TRUE(Game::Instanse());
    ASSERT_TRUE(Level::Instance());
    // The played level's name carries the same "Custom" in front that the score records use.
    EXPECT_EQ(Level::Instance()->Name(), "CustomRound Trip");
    // The two children are the placed items; the start zone is not among them.
    EXPECT_EQ(Level::Instance()->GetGameObject()->ChildObjects().size(), 2u);

    // A gentle push; once the doll rests the end screen offers the editor.
    Frames(30);
    // Two frames lie between the button going down and its click, so the push is a short one.
    Game::Instanse()->PlayButtonDown();
    Frames(2);
    Game::Instanse()->PlayButtonClick();
    GameObject* editorButton = nullptr;
    // Allows up to 3600 frames for the doll to come to rest. A time scale of 0 is taken as the
    // slot machine's pause and closed in whichever frame it shows up, since the run could not go
    // on to the end screen otherwise. The button is looked up anew each time because it may not
    // exist or be active yet.
    ASSERT_TRUE(RunUntil(
        [&] {
            // The slot machine offered at the rest is declined.
            if (zv::Time::TimeScale() == 0.0f && Game::Instanse()) Game::Instanse()->ThunderImpactCloseClick();
            editorButton = GameObject::Find("EditorButton");
            return editorButton && editorButton->ActiveInHierarchy();
        },
        60 * 60));
    // Gives the end screen time to settle before its button is clicked.
    Frames(60);
    Click(editorButton);
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "LevelEditor" && !Loading::IsVisible(); }, 400));
    ASSERT_TRUE(App::CustomLevel());
    // The name and both items have to survive the way through the game scene, so the editor opens
    // on the level that was played and not on a new one.
    EXPECT_EQ(App::CustomLevel()->Name(), "Round Trip");
    EXPECT_EQ(Editor()->LevelItems().size(), 2u);
}

}  // namespace
}  // namespace zorvane::test
