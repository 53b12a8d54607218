/*
 * Builds the widget tree of a menu screen with a title and a sideways scrolling row of level
 * tiles, then hands the widgets to the components that run it. A single inactive tile is made as
 * the element prefab of the select panel, while the new-level button is placed straight into the
 * row. Widgets come first and the component fields are pointed at them afterwards, so a new field
 * needs its widget built before the assignment.
 */
#include "game/scenes/CustomLevelsScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/editor/CustomLevelScrollElement.h"
#include "game/editor/CustomLevelSelectPanel.h"
#include "game/editor/CustomLevelsScreen.h"
#include "game/ui/MenuWidgets.h"

namespace zorvane {

using namespace zv;

namespace {

using W = MenuWidgets;
using C = MenuColors;

// Shared by the tile, the grid cell and the new-level button, so that they stay the same size.
constexpr Vector2 kTile{520, 560};

// Splits a tile in two: the root holds the button, the canvas group and the hit area, while
// everything visible sits under Content. The element gets Content as a field, so the visible part
// can be switched off while the root keeps its place in the row.
CustomLevelScrollElement* BuildTile(Transform* parent) {
    RectTransform* root = UiFactory::CreateRect(CustomLevelScrollElement::kTemplateName, parent, {0, 0}, kTile);
    GameObject* tile = root->GetGameObject();
    tile->AddComponent<CanvasGroup>();
    // Invisible, but it takes the pointer for the whole tile; the face, frame and picture are all
    // closed to it so that they don't get in the way.
    Image* hit = UiFactory::CreateImage("Hit", root->GetTransform(), Color::Clear(), {0, 0}, kTile);
    (void)hit;
    auto* own = tile->AddComponent<Button>();
    own->transition = SelectableTransition::None;

    RectTransform* content = UiFactory::CreateRect("Content", root->GetTransform(), {0, 0}, kTile);
    Transform* c = content->GetTransform();
    W::Panel(c, "Face", {0, 0}, kTile, C::Paper, 34)->raycastTarget = false;
    // The frame is 12 units larger than the 480 by 360 picture each way, which leaves a border 6
    // wide.
    Image* frame = W::Panel(c, "PictureFrame", {0, 50}, {492, 372}, C::Ink, 20);
    frame->raycastTarget = false;
    Image* picture = UiFactory::CreateImage("Picture", frame->GetTransform(), Color::White(), {0, 0}, {480, 360});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    Text* name = W::Label(c, "Name", "", 44, {0, -200}, {480, 70}, C::Ink);
    // Long names shrink from 44 down to 22 to fit the 480 by 70 box.
    name->resizeTextForBestFit = true;
    name->resizeTextMaxSize = 44;
    name->resizeTextMinSize = 22;

    // The marker of a level that cannot be played: its start zone or an item overlaps.
    Image* invalid = W::Panel(c, "Invalid", {0, 50}, {492, 372}, C::Ink.WithAlpha(0.62f), 20);
    invalid->raycastTarget = false;
    W::IconImage(invalid->GetTransform(), "Mark", MenuIcon::Close, {0, 20}, 150, C::Red);
    W::Label(invalid->GetTransform(), "Text", "CANNOT BE PLAYED", 30, {0, -110}, {470, 50}, C::White);
    invalid->GetGameObject()->SetActive(false);

    // Centred at y = 206, these buttons overlap the picture frame, whose top is at 50 + 186 = 236.
    // They are created after the marker so that its dark cover doesn't lie over them.
    Button* edit = W::RoundButton(c, "EditButton", MenuIcon::Wrench, {-196, 206}, 96, C::Teal);
    Button* del = W::RoundButton(c, "DeleteButton", MenuIcon::Close, {196, 206}, 96, C::Red);

    auto* element = tile->AddComponent<CustomLevelScrollElement>();
    element->_image = picture;
    element->_text = name;
    element->_content = content->GetGameObject();
    element->_editButton = edit;
    element->_deleteButton = del;
    element->_invalid = invalid->GetGameObject();
    return element;
}

}  // namespace

CustomLevelsScreen* BuildCustomLevelsScreen(Transform* canvas) {
    RectTransform* rect = UiFactory::CreateRect("CustomLevelsScreen", canvas);
    rect->Stretch();
    Transform* root = rect->GetTransform();
    Text* title = W::Label(root, "Title", "MY LEVELS", 76, {0, 0}, {1100, 110});
    W::Anchor(title->GetRectTransform(), {0.5f, 1}, {0, -40});

    RectTransform* view = UiFactory::CreateRect("View", root, {0, -30}, {0, 620});
    view->SetAnchors({0, 0.5f}, {1, 0.5f});
    // With the anchors spread over the parent's width, a width of 0 here means exactly as wide as
    // the parent; the height is a plain 620.
    view->SetSizeDelta({0, 620});
    view->GetGameObject()->AddComponent<RectMask2D>();
    // Gives the gaps between tiles something to hit, so a drag that starts there still reaches the
    // scroll view.
    UiFactory::CreateImage("Catcher", view->GetTransform(), Color::Clear())->GetRectTransform()->Stretch();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->horizontal = true;
    RectTransform* content = UiFactory::CreateRect("Content", view->GetTransform(), {0, 0}, {1000, 600});
    // Anchor and pivot both sit at the left edge, so the row grows to the right as tiles are added
    // and its start stays in place.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    auto* grid = content->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = kTile;
    grid->spacing = {48, 0};
    grid->startAxis = GridAxis::Horizontal;
    grid->constraint = GridConstraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::MiddleLeft;
    grid->paddingLeft = 140;
    grid->paddingRight = 140;
    auto* fitter = content->GetGameObject()->AddComponent<ContentSizeFitter>();
    // The width follows the grid, which sets how far the row can scroll. With three cells it is
    // 140 + 3 * 520 + 2 * 48 + 140 = 1936.
    fitter->horizontalFit = FitMode::PreferredSize;
    scroll->content = content;

    // Parented to the screen and not to the row, so the prefab never takes up a grid cell.
    CustomLevelScrollElement* prefab = BuildTile(root);
    prefab->GetGameObject()->SetActive(false);

    // The last place of the row: a new level.
    Image* newFace = W::Panel(content->GetTransform(), "NewLevelButton", {0, 0}, kTile, C::Panel, 34);
    auto* newButton = newFace->GetGameObject()->AddComponent<Button>();
    newButton->targetGraphic = newFace;
    W::IconImage(newFace->GetTransform(), "Icon", MenuIcon::Wrench, {0, 60}, 180, C::Orange)->raycastTarget = false;
    W::Label(newFace->GetTransform(), "Text", "NEW LEVEL", 48, {0, -120}, {460, 70})->raycastTarget = false;

    auto* panel = view->GetGameObject()->AddComponent<CustomLevelSelectPanel>();
    panel->_elementPrefab = prefab;
    panel->_content = content->GetTransform();
    panel->_newCustomlevelButton = newButton;

    rect->GetGameObject()->AddComponent<CanvasGroup>();
    auto* screen = rect->GetGameObject()->AddComponent<CustomLevelsScreen>();
    screen->_showBack = true;
    screen->_customeLevelSelectPanel = panel;
    return screen;
}

}  // namespace zorvane
