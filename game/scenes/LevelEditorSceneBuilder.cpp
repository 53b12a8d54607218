/*
 * Builds the whole level editor scene in code, inside one BeginBuild and EndBuild pair. The world
 * comes first (camera, grid, stickman zone), then the canvas with its panels, and last the
 * LevelEditor component, which takes pointers to them all. Each helper creates one part, fills in
 * the pointers that part can already know and returns its main component. Links between parts are
 * made in BuildLevelEditorScene, since the camera needs the workspace and the palette needs the
 * editor, both of which are created later.
 */
#include "game/scenes/LevelEditorScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GridRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/Utf8.h"
#include "game/data/App.h"
#include "game/data/Sl.h"
#include "game/editor/CameraScrollAndZoom.h"
#include "game/editor/CameraScrollZoneUI.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelEditorItemPanel.h"
#include "game/editor/LevelEditorItemPropertiesPanel.h"
#include "game/editor/LevelEditorOptionsPanel.h"
#include "game/editor/LevelItemIcon.h"
#include "game/editor/SelectedItemPanel.h"
#include "game/physics/LevelItem.h"
#include "game/ui/CustomCanvasScalerMatch.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/MyButton.h"

namespace zorvane {

using namespace zv;

namespace {

using W = MenuWidgets;
using C = MenuColors;

constexpr Color kSky{0.54f, 0.74f, 0.90f, 1};
// The gizmo's colour: full strength for the four edge lines, and at 0.16 alpha for the body
// between them, so the selected item shows through.
constexpr Color kFrame{0.16f, 0.86f, 1.0f, 1};
// The grid over the editor's area: one-unit cells while the view is close.
constexpr float kGridSpan = 400.0f;

// ------------------------------------------------------------------ world

GridRenderer* BuildGrid() {
    GameObject* go = GameObject::Create("Grid");
    go->GetTransform()->SetPosition({0, 0, 20});
    // The object's scale and the texture scale below share kGridSpan, which keeps one texture
    // repeat one unit wide: 400 units / 400 repeats = 1. Change them together, or the cells no
    // longer match world units.
    go->GetTransform()->SetLocalScale({kGridSpan, kGridSpan, 1});
    auto* grid = go->AddComponent<GridRenderer>();
    // Far below the stickman zone's orders of 50 and 60, so the grid stays behind it.
    grid->sortingOrder = -1000;
    grid->lineColor = {1, 1, 1, 0.22f};
    grid->majorLineColor = {1, 1, 1, 0.5f};
    grid->majorEvery = 10;
    auto material = Material::Create("EditorGrid");
    material->mainTextureScale = {kGridSpan, kGridSpan};
    grid->sharedMaterial = material;
    return grid;
}

// The zone where the doll starts: a frame with a stick figure in it, and the red marker it
// shows while it overlaps an item.
LevelItem* BuildStickmanZone() {
    // Drawn in world units, 2 wide and 3 high. The node that carries it is scaled by (2, 3), so
    // the Picture child is scaled by (1/2, 1/3) to cancel that: 2 * 0.5 = 1 and 3 * 1/3 = 1.
    // Without it the figure would be stretched to 4 by 9.
    const Json figure = Json::array(
        {{{"type", "rect"}, {"center", {0, 0}}, {"size", {2, 3}}, {"radius", 0.25}, {"fill", "#47c75a40"},
          {"outline", "#2f9e44"}, {"outlineWidth", 0.08}},
         {{"type", "circle"}, {"center", {0, 0.85}}, {"radius", 0.3}, {"fill", "#1b2237"}},
         {{"type", "line"}, {"points", {{0, 0.55}, {0, -0.35}}}, {"width", 0.14}, {"color", "#1b2237"}},
         {{"type", "line"}, {"points", {{-0.5, 0.15}, {0, 0.35}, {0.5, 0.15}}}, {"width", 0.12}, {"color", "#1b2237"}},
         {{"type", "line"}, {"points", {{-0.35, -1.05}, {0, -0.35}, {0.35, -1.05}}}, {"width", 0.14},
          {"color", "#1b2237"}}});
    // Drawn in the item's own unit square, with no scale to cancel the parent's, so it follows the
    // item's size: 1.1 * 2 = 2.2 wide and 1.1 * 3 = 3.3 high, a little past the frame on each
    // side. Its sorting order of 60 puts it over the picture's 50, and its object starts inactive.
    const Json marker = Json::array({{{"type", "rect"}, {"center", {0, 0}}, {"size", {1.1, 1.1}}, {"radius", 0.08},
                                      {"fill", "#ff3b3b"}, {"outline", "#b00000"}, {"outlineWidth", 0.04}}});
    // Like every item, its scale is its size and its shell one unit square.
    const Json node = {
        {"name", "StickmanZone"},
        {"position", {0, 5, 0.1}},
        {"scale", {2, 3, 1}},
        {"components",
         Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 1, 4}}},
                      {{"type", "LevelItem"},
                       {"_isStickmanZone", true},
                       {"_isRotatable", false},
                       {"_isScalable", false},
                       {"_content", "Content"},
                       {"_intersectedSprite", "Intersected"}}})},
        {"children",
         Json::array({{{"name", "Picture"},
                       {"scale", {0.5, 1.0 / 3.0, 1}},
                       {"components", Json::array({{{"type", "SpriteRenderer"},
                                                    {"sprite", {{"pixelsPerUnit", 40}, {"shapes", figure}}},
                                                    {"sortingOrder", 50}}})}},
                      {{"name", "Content"}},
                      {{"name", "Intersected"},
                       {"active", false},
                       {"position", {0, 0, -0.2}},
                       {"components", Json::array({{{"type", "SpriteRenderer"},
                                                    {"sprite", {{"pixelsPerUnit", 96}, {"shapes", marker}}},
                                                    {"color", {1, 1, 1, 0.45}},
                                                    {"sortingOrder", 60}}})}}})}};
    GameObject* go = ObjectTree::Build(node, nullptr, "stickman zone");
    // A null object gives a null item, and the scene function passes the result on to the editor
    // as it is.
    return go ? go->GetComponent<LevelItem>() : nullptr;
}

// Creates the scene's camera and returns its scroll and zoom component. The depth comes from
// LevelEditor::kCameraZ, so scene and editor agree on it. The start point (-2, -3) lies 8 units
// below the centre of the stickman zone at (0, 5). The component's _scrollZoneUI is still unset on
// return, because the canvas does not exist yet.
CameraScrollAndZoom* BuildCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->GetTransform()->SetPosition({-2, -3, LevelEditor::kCameraZ});
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 14;
    camera->backgroundColor = kSky;
    return go->AddComponent<CameraScrollAndZoom>();
}

// ------------------------------------------------------------------ canvas

MyButton* Handle(Transform* parent, const std::string& name, MenuIcon icon, Vector2 anchor, Vector2 offset,
                 Color color) {
    // Makes a round 64 pixel button pinned to one point of the parent. Both anchors are the same
    // point, so the button keeps its size while the frame grows or shrinks and only travels with
    // its corner or side. The callers' offset of 34 is half the button, 32, plus a gap of 2. The
    // MyButton goes on the same object as the Button.
    Button* b = W::RoundButton(parent, name, icon, {0, 0}, 64, color, C::Ink);
    auto* rect = b->GetComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(offset);
    return b->GetGameObject()->AddComponent<MyButton>();
}

// An edge line of the gizmo's frame, stretched along one side.
void Edge(Transform* frame, const std::string& name, Vector2 min, Vector2 max, Vector2 size) {
    Image* line = UiFactory::CreateImage(name, frame, kFrame);
    // Presses on the line go to the frame's body instead of stopping at a strip 4 pixels thick.
    line->raycastTarget = false;
    RectTransform* r = line->GetRectTransform();
    r->SetAnchors(min, max);
    r->SetAnchoredPosition({0, 0});
    // With stretched anchors the size is added to the anchored span. For the top edge, anchors (0,
    // 1) to (1, 1) with size (0, 4) give the full width of the frame and a height of 4.
    r->SetSizeDelta(size);
}

// Builds the frame with its handles for the selected item. The root covers the canvas, and the
// "Selected" image inside it is the frame itself. Edges and handles are all children of that
// image, so placing and sizing it carries them along.
SelectedItemPanel* BuildGizmo(Transform* canvas, CameraScrollAndZoom* camera) {
    RectTransform* root = UiFactory::CreateRect("SelectedItemPanel", canvas);
    root->Stretch();
    Image* frame = UiFactory::CreateImage("Selected", root->GetTransform(), kFrame.WithAlpha(0.16f));
    auto* frameButton = frame->GetGameObject()->AddComponent<Button>();
    // The body is a large press area, so it must not change its tint like an ordinary button.
    frameButton->transition = SelectableTransition::None;
    Transform* f = frame->GetTransform();
    Edge(f, "Top", {0, 1}, {1, 1}, {0, 4});
    Edge(f, "Bottom", {0, 0}, {1, 0}, {0, 4});
    Edge(f, "Left", {0, 0}, {0, 1}, {4, 0});
    Edge(f, "Right", {1, 0}, {1, 1}, {4, 0});

    // Rotators and scalers sit under separate parents, and the panel gets both parent objects, so
    // either set can be switched as a whole. The stickman zone, for one, is neither rotatable nor
    // scalable. Both parents stretch over the frame, so anchors inside them are the frame's own
    // corners and sides.
    RectTransform* rotators = UiFactory::CreateRect("Rotators", f);
    rotators->Stretch();
    MyButton* rotate = Handle(rotators->GetTransform(), "Rotator", MenuIcon::Rotate, {1, 1}, {34, 34}, C::Gold);
    MyButton* snap = Handle(rotators->GetTransform(), "SnapRotator", MenuIcon::RotateSteps, {0, 1}, {-34, 34}, C::Orange);
    RectTransform* scalers = UiFactory::CreateRect("Scalers", f);
    scalers->Stretch();
    MyButton* right = Handle(scalers->GetTransform(), "ScalerR", MenuIcon::ArrowRight, {1, 0.5f}, {34, 0}, C::Paper);
    MyButton* left = Handle(scalers->GetTransform(), "ScalerL", MenuIcon::ArrowLeft, {0, 0.5f}, {-34, 0}, C::Paper);
    MyButton* up = Handle(scalers->GetTransform(), "ScalerU", MenuIcon::ArrowRight, {0.5f, 1}, {0, 34}, C::Paper);
    // The right arrow turned a quarter counterclockwise points up; the one below is turned the
    // other way to point down. The whole button is turned, which its round shape hides.
    up->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    MyButton* down = Handle(scalers->GetTransform(), "ScalerD", MenuIcon::ArrowRight, {0.5f, 0}, {0, -34}, C::Paper);
    down->GetTransform()->SetLocalEulerAngles({0, 0, -90});

    auto* gizmo = root->GetGameObject()->AddComponent<SelectedItemPanel>();
    gizmo->_cameraScrollAndZoom = camera;
    gizmo->_selectedButton = frame->GetGameObject()->AddComponent<MyButton>();
    gizmo->_rotators = rotators->GetGameObject();
    gizmo->_rotatorButton = rotate;
    gizmo->_snapRotatorButton = snap;
    gizmo->_scalers = scalers->GetGameObject();
    gizmo->_scalerRButton = right;
    gizmo->_scalerLButton = left;
    gizmo->_scalerUButton = up;
    gizmo->_scalerDButton = down;
    return gizmo;
}

// Builds the strip of item icons along the bottom of the screen. The Border object carries the
// back, the scrolling row and the toggle button, so moving it moves the whole strip. The icon
// template hangs from the root instead, outside the row.
LevelEditorItemPanel* BuildPalette(Transform* canvas) {
    RectTransform* root = UiFactory::CreateRect("LevelEditorItemPanel", canvas);
    root->Stretch();
    RectTransform* border = UiFactory::CreateRect("Border", root->GetTransform(), {0, 0}, {0, 230});
    // Anchored to the full bottom edge with its pivot at the bottom: as wide as the canvas, 230
    // high and resting on the screen's lower edge.
    border->SetAnchors({0, 0}, {1, 0});
    border->SetPivot({0.5f, 0});
    border->SetAnchoredPosition({0, 0});
    border->SetSizeDelta({0, 230});
    Image* back = W::Panel(border->GetTransform(), "Back", {0, 0}, {0, 0}, C::Ink.WithAlpha(0.9f), 30);
    back->GetRectTransform()->Stretch();

    // The icons in a row that scrolls sideways when there are more than the screen holds.
    RectTransform* view = UiFactory::CreateRect("View", border->GetTransform());
    view->Stretch(20);
    view->GetGameObject()->AddComponent<RectMask2D>();
    // A clear image over the whole view gives the gaps between icons something to hit, so a drag
    // can start there too.
    UiFactory::CreateImage("Catcher", view->GetTransform(), Color::Clear())->GetRectTransform()->Stretch();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->horizontal = true;
    RectTransform* items = UiFactory::CreateRect("Items", view->GetTransform(), {0, 0}, {0, 190});
    // Anchor and pivot are at the left, so the row grows to the right as icons are added and
    // position 0 shows its start.
    items->SetAnchors({0, 0.5f}, {0, 0.5f});
    items->SetPivot({0, 0.5f});
    items->SetAnchoredPosition({0, 0});
    auto* row = items->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 18;
    row->paddingLeft = 120;
    row->paddingRight = 20;
    row->childAlignment = TextAnchor::MiddleLeft;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // The row is created with zero width and gets it from its contents. Ten tiles at their built
    // width of 168 need 120 + 10 * 168 + 9 * 18 + 20 = 1982.
    auto* fitter = items->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    scroll->content = items;

    // The icon template: a tile with the item's picture and name.
    Image* tile = W::Panel(root->GetTransform(), "LevelItemIcon", {0, 0}, {168, 190}, C::PanelLight, 24);
    auto* tileButton = tile->GetGameObject()->AddComponent<Button>();
    tileButton->targetGraphic = tile;
    Image* picture = UiFactory::CreateImage("Image", tile->GetTransform(), Color::White(), {0, 20}, {140, 120});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    Text* name = W::Label(tile->GetTransform(), "Name", "", 26, {0, -68}, {160, 40}, C::Paper);
    name->resizeTextForBestFit = true;
    name->resizeTextMaxSize = 26;
    name->resizeTextMinSize = 14;
    auto* icon = tile->GetGameObject()->AddComponent<LevelItemIcon>();
    icon->_nameText = name;
    icon->_image = picture;
    // The template itself stays hidden. Being outside the row, it also takes no place in the
    // layout.
    tile->GetGameObject()->SetActive(false);

    Button* toggle = W::RoundButton(border->GetTransform(), "ShowHideButton", MenuIcon::ArrowRight, {0, 0}, 84,
                                    C::Teal);
    auto* toggleRect = toggle->GetComponent<RectTransform>();
    toggleRect->SetAnchors({0, 1}, {0, 1});
    toggleRect->SetAnchoredPosition({70, 30});
    // Only the icon is turned, so that the right arrow points down. The result of Find is used
    // unchecked: the round button must keep a child named "Icon".
    toggle->GetTransform()->Find("Icon")->SetLocalEulerAngles({0, 0, -90});

    // _levelEditor is not set here, because the editor is created after the palette; the scene
    // function fills it in.
    auto* palette = root->GetGameObject()->AddComponent<LevelEditorItemPanel>();
    palette->_itemsParent = items->GetTransform();
    palette->_item = icon;
    palette->_showHideButton = toggle;
    palette->_border = border->GetTransform();
    return palette;
}

// Builds the speed slider from a track, a fill, a handle and a clear hit area. The handle's area
// is 360 wide inside a 400 track, so its centre runs from 20 to 380 and the 56 wide disc passes
// the track's ends by only 8.
Slider* BuildSlider(Transform* parent) {
    RectTransform* root = UiFactory::CreateRect("SpeedSlider", parent, {0, -150}, {400, 56});
    Image* track = W::Panel(root->GetTransform(), "Track", {0, 0}, {400, 20}, C::Ink, 10);
    (void)track;
    RectTransform* fillArea = UiFactory::CreateRect("Fill Area", root->GetTransform(), {0, 0}, {400, 20});
    // Starts with no width; the slider gets this rect as its fillRect and sizes it by the value.
    Image* fill = W::Panel(fillArea->GetTransform(), "Fill", {0, 0}, {0, 20}, C::Orange, 10);
    fill->raycastTarget = false;
    RectTransform* handleArea = UiFactory::CreateRect("Handle Slide Area", root->GetTransform(), {0, 0}, {360, 56});
    Image* handle = UiFactory::CreateImage("Handle", handleArea->GetTransform(), C::Paper, {0, 0}, {56, 56},
                                           MenuArt::Disc(56));
    // The track is only 20 high. This clear area makes the full 56 pixels of height answer to
    // presses.
    Image* hit = UiFactory::CreateImage("Hit", root->GetTransform(), Color::Clear(), {0, 0}, {400, 56});
    (void)hit;
    auto* slider = root->GetGameObject()->AddComponent<Slider>();
    slider->fillRect = fill->GetRectTransform();
    slider->handleRect = handle->GetRectTransform();
    slider->targetGraphic = handle;
    return slider;
}

// Builds the panel at the middle of the right edge. Its pivot is on its own right side, so -30 is
// the gap to the screen's edge whatever the panel's width.
LevelEditorItemPropertiesPanel* BuildProperties(Transform* canvas) {
    Image* panel = W::Panel(canvas, "LevelEditorItemPropertiesPanel", {0, 0}, {480, 420}, C::Ink.WithAlpha(0.9f), 30);
    RectTransform* r = panel->GetRectTransform();
    r->SetAnchors({1, 0.5f}, {1, 0.5f});
    r->SetPivot({1, 0.5f});
    r->SetAnchoredPosition({-30, 60});
    Transform* p = panel->GetTransform();
    // Positions count from the panel's centre, in a height of 420. CLONE covers 170 to 70, DELETE
    // 50 to -50, the speed label -61 to -111 and the slider -122 to -178, so a further control
    // needs a taller panel.
    Button* clone = W::Button(p, "CloneButton", "CLONE", {0, 120}, {400, 100}, C::Teal, 40, MenuIcon::Cube);
    Button* del = W::Button(p, "DeleteButton", "DELETE", {0, 0}, {400, 100}, C::Red, 40, MenuIcon::Close);
    Slider* slider = BuildSlider(p);
    slider->GetComponent<RectTransform>()->SetAnchoredPosition({0, -150});
    // The label goes with the slider: an item without a speed shows neither.
    Text* speed = W::Label(slider->GetTransform(), "SpeedText", Sl::GetValue("SPEED:") + " 0", 34, {0, 64},
                           {400, 50}, C::Paper);
    auto* props = panel->GetGameObject()->AddComponent<LevelEditorItemPropertiesPanel>();
    props->_slider = slider;
    props->_sliderText = speed;
    props->_cloneButton = clone;
    props->_deleteButton = del;
    return props;
}

// Builds the options pop-up. Its component sits on the dimming backdrop, while the window and its
// buttons sit under "Content"; the component gets both, so it can treat them separately.
LevelEditorOptionsPanel* BuildOptions(Transform* canvas) {
    Image* back = UiFactory::CreateBackdrop(canvas, C::Night.WithAlpha(0.7f), "LevelEditorOptionsPanel");
    Transform* root = back->GetTransform();
    RectTransform* content = UiFactory::CreateRect("Content", root, {0, 0}, {900, 640});
    Transform* c = content->GetTransform();
    W::RaisedPanel(c, "Window", {0, 0}, {900, 640}, C::Paper, 40);
    Text* name = W::Label(c, "LevelName", "", 64, {0, 210}, {820, 100}, C::Ink);
    // The text is empty until the level's name is put in; a long name shrinks from 64 down to 28
    // to stay within 820 pixels.
    name->resizeTextForBestFit = true;
    name->resizeTextMaxSize = 64;
    name->resizeTextMinSize = 28;
    Button* play = W::Button(c, "PlayButton", Utf8::ToUpper(Sl::GetValue("Play")), {0, 60}, {560, 130}, C::Orange,
                             56, MenuIcon::Play);
    Button* rename = W::Button(c, "RenameButton", "RENAME", {-150, -110}, {270, 110}, C::Blue, 38, MenuIcon::Wrench);
    Button* exit = W::Button(c, "ExitButton", Utf8::ToUpper(Sl::GetValue("Exit")), {150, -110}, {270, 110}, C::Red, 38,
                             MenuIcon::Back);
    auto* popUp = root->GetGameObject()->AddComponent<LevelEditorOptionsPanel>();
    popUp->_content = c;
    popUp->_back = back;
    popUp->_levelName = name;
    popUp->_playButton = play;
    popUp->_renameButton = rename;
    popUp->_exitButton = exit;
    return popUp;
}

}  // namespace

// Entry point of the scene. Pointers between the parts are plain and unchecked, so the order
// matters: each part must exist before the line that hands it over.
void BuildLevelEditorScene() {
    // The time scale is global and outlives a scene, so it is put back to normal whatever the last
    // scene left.
    Time::SetTimeScale(1.0f);
    App::Init();
    Engine& engine = Engine::Current();
    // From here to EndBuild there must be no early return, or the build would stay open.
    engine.BeginBuild();

    CameraScrollAndZoom* camera = BuildCamera();
    GridRenderer* grid = BuildGrid();
    LevelItem* zone = BuildStickmanZone();

    Canvas* canvas = UiFactory::CreateCanvas("EditorCanvas", 0);
    canvas->GetGameObject()->AddComponent<CustomCanvasScalerMatch>();
    Transform* c = canvas->GetTransform();
    // The workspace: presses here reach the items and the camera.
    Image* workspace = UiFactory::CreateImage("Workspace", c, Color::Clear());
    workspace->GetRectTransform()->Stretch();
    auto* zoneUi = workspace->GetGameObject()->AddComponent<CameraScrollZoneUI>();
    // Closes the link BuildCamera had to leave open.
    camera->_scrollZoneUI = zoneUi;

    // The workspace covers the whole canvas and is created before these panels, which makes it the
    // earlier sibling. Keep it first when adding widgets.
    SelectedItemPanel* gizmo = BuildGizmo(c, camera);
    LevelEditorItemPanel* palette = BuildPalette(c);
    LevelEditorItemPropertiesPanel* props = BuildProperties(c);
    Button* optionsButton = W::RoundButton(c, "OptionsButton", MenuIcon::Gear, {0, 0}, 120, C::Ink);
    // Top left: the wallet's counter stays in the top right corner of every scene.
    W::Anchor(optionsButton->GetComponent<RectTransform>(), {0, 1}, {44, -44});
    LevelEditorOptionsPanel* options = BuildOptions(c);
    // Hidden only after its fields are filled. The editor holds a direct pointer, so it can reach
    // the panel while it is inactive.
    options->GetGameObject()->SetActive(false);

    GameObject* editorObject = GameObject::Create("LevelEditor");
    // Created last, since it takes a pointer to each part built above.
    auto* editor = editorObject->AddComponent<LevelEditor>();
    editor->_cameraScrollAndZoom = camera;
    editor->_stickmanZone = zone;
    editor->_selectedItemPanel = gizmo;
    editor->_levelEditorItemPanel = palette;
    editor->_levelEditorItemPropertiesPanel = props;
    editor->_levelEditorOptionsPanel = options;
    editor->_levelEditorOptionsButton = optionsButton;
    editor->_grid = grid;
    // The link back: the editor knows the palette and the palette knows the editor.
    palette->_levelEditor = editor;

    engine.EndBuild();
}

}  // namespace zorvane
