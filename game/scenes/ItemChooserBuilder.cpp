// The item chooser of the run's set-up: the dial at the bottom of the screen with its five
// main buttons, the selection window whose tiles stand on the arc around it, and the buy
// pop-up.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonData.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/run/Game.h"
#include "game/run/Indicator.h"
#include "game/scenes/GameSceneParts.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/PopupPanel.h"
#include "game/ui/Prev.h"
#include "game/ui/RadialLayout.h"
#include "game/ui/ScrollElement.h"
#include "game/ui/Window.h"

namespace zorvane::GameSceneParts {

using namespace zv;

namespace {

using W = MenuWidgets;
using C = MenuColors;

// One main button, described once for both its picture and its tap area. The entry names the
// skeleton's slot, the bone ("main " in front), the attachments ("_1" and "_2" behind) and the
// button object, so these agree as long as they are all built from it. The angle is in degrees,
// counterclockwise from the right.
struct MainButton {
    const char* entry;
    float angle;
    MenuIcon icon;
    const char* caption;
};
// From the left to the right over the dial.
constexpr MainButton kMainButtons[] = {{"PREV POSE", 160, MenuIcon::ArrowLeft, "POSE"},
                                       {"CHARACTER", 124, MenuIcon::Person, "CHARACTER"},
                                       {"PROPS", 90, MenuIcon::Cube, "PROPS"},
                                       {"VEHICLES", 56, MenuIcon::Wheel, "VEHICLE"},
                                       {"NEXT POSE", 20, MenuIcon::ArrowRight, "POSE"}};
constexpr float kMainSize = 150.0f;
// Smaller than kMarkSize: a tile of 150 over a mark of 178 leaves 14 units of the ring showing all
// round.
constexpr float kTileSize = 150.0f;
constexpr float kMarkSize = 178.0f;
constexpr float kNextSize = 110.0f;

// Turns a place on the dial into an offset from its centre: 0 degrees is to the right and 90
// straight up, so PROPS at 90 lands at (0, radius). The skeleton's bones and the buttons both use
// it, which keeps pictures and tap areas on the same spots.
Vector2 OnCircle(float radius, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// Writes a colour as "#rrggbbaa". Channels are clamped to 0..1 first, so each takes exactly two
// digits and the text of nine characters fits the buffer. Adding 0.5 rounds to the nearest step:
// an alpha of 0.55 gives 140.25, then 140, written "8c".
std::string Hex(Color c) {
    auto byte = [](float v) { return static_cast<int>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// A disc with an icon on it, in the icons' design units (the icon fills 56 % of the disc).
std::shared_ptr<Sprite> IconDisc(const std::string& key, MenuIcon icon, Color disc, Color iconColor) {
    // An icon design of 100 units should fill 56 % of the disc, so the disc is 100 / 0.56, about
    // 178.6 units across.
    constexpr float kDisc = 100.0f / 0.56f;
    Json shapes = Json::array();
    shapes.push_back({{"type", "circle"}, {"center", {0, 0}}, {"radius", kDisc * 0.5f}, {"fill", Hex(disc)}});
    // Each shape is taken by value, so recolouring changes a copy and not the design that MenuArt
    // returned. The disc was added first and lies under them.
    for (Json shape : MenuArt::IconDesign(icon)) {
        for (const char* field : {"fill", "color", "outline"}) {
            // Recolours just the fields that are exactly opaque white; other colours in the design
            // are kept. The test for a string comes first because a field may be absent or hold
            // something else.
            if (shape.contains(field) && shape[field].is_string() && shape[field] == "#ffffffff")
                shape[field] = Hex(iconColor);
        }
        shapes.push_back(shape);
    }
    return MenuArt::Shapes(key, shapes, kDisc, kDisc);
}

// The mark behind a tile: a faint fill at 22 % of the colour's strength with a solid outline. The
// sprite is as large as the mark's attachment in the skeleton, kMarkSize.
std::shared_ptr<Sprite> Ring(const std::string& key, Color color) {
    Json shapes = Json::array({{{"type", "circle"},
                                {"center", {0, 0}},
                                {"radius", kMarkSize * 0.5f},
                                {"fill", Hex(color.WithAlpha(0.22f))},
                                {"outline", Hex(color)},
                                {"outlineWidth", 10}}});
    return MenuArt::Shapes(key, shapes, kMarkSize, kMarkSize);
}

// Draws a whole circle, not a half. Called with a radius of 340, it gives the 680 by 680 picture
// that the "base" attachment is sized for.
std::shared_ptr<Sprite> HalfDisc(float radius, Color color) {
    Json shapes =
        Json::array({{{"type", "circle"}, {"center", {0, 0}}, {"radius", radius}, {"fill", Hex(color)}}});
    return MenuArt::Shapes("DialBase", shapes, 2 * radius, 2 * radius);
}

// The dial's skeleton: its base, the five main buttons with their active ("_1") and inactive
// ("_2") looks, the seven tile marks (owned "A1" ... "G1", not owned "A2" ... "G2") and the
// next-page mark, with the five animations of the dial.
std::shared_ptr<SkeletonData> DialSkeleton() {
    // The eight marks hang from "arc" and the main buttons from "root", so turning "arc" swings
    // the marks about the dial's centre while the main buttons stay still.
    Json bones = Json::array({{{"name", "root"}}, {{"name", "arc"}, {"parent", "root"}}});
    Json slots = Json::array({{{"name", "Base"}, {"bone", "root"}, {"attachment", "base"}}});
    Json attachments = Json::object();
    attachments["Base"] = {{"base", {{"width", 680}, {"height", 680}}}};
    for (const MainButton& b : kMainButtons) {
        // The same circle and angle as in MakeMainButton, so the drawn button lies under its tap
        // area.
        const Vector2 p = OnCircle(kMainRadius, b.angle);
        const std::string bone = std::string("main ") + b.entry;
        bones.push_back({{"name", bone}, {"parent", "root"}, {"x", p.x}, {"y", p.y}});
        // Starts with the "_1" look; both looks are registered in the attachments so that the slot
        // can switch between them by name.
        slots.push_back({{"name", b.entry}, {"bone", bone}, {"attachment", std::string(b.entry) + "_1"}});
        attachments[b.entry] = {{std::string(b.entry) + "_1", {{"width", kMainSize}, {"height", kMainSize}}},
                                {std::string(b.entry) + "_2", {{"width", kMainSize}, {"height", kMainSize}}}};
    }
    const char letters[] = "ABCDEFG";
    Json fadeIn = Json::object(), cancel = Json::object(), nextPage = Json::object(),
         mainOnly = Json::object();
    Json fadeSlots = Json::object(), cancelSlots = Json::object(), pageSlots = Json::object(),
         onlySlots = Json::object();
    for (int k = 0; k < 8; ++k) {
        // The first seven places are evenly spaced tile marks; the eighth, k = 7, is the next-page
        // mark at an angle of its own.
        const float angle = k < 7 ? kFirstItemAngle + kItemStep * static_cast<float>(k) : kNextPageAngle;
        const Vector2 p = OnCircle(kItemRadius, angle);
        const std::string slot = "Select_" + std::to_string(k + 1);
        const std::string bone = "select " + std::to_string(k + 1);
        bones.push_back({{"name", bone}, {"parent", "arc"}, {"x", p.x}, {"y", p.y}});
        // Starts with an alpha of 0 and names no attachment, so a mark shows nothing until an
        // animation fades it in and a look has been chosen for its slot.
        slots.push_back({{"name", slot}, {"bone", bone}, {"color", "#ffffff00"}});
        const float size = k < 7 ? kMarkSize : kNextSize;
        if (k < 7) {
            attachments[slot] = {{std::string(1, letters[k]) + "1", {{"width", size}, {"height", size}}},
                                 {std::string(1, letters[k]) + "2", {{"width", size}, {"height", size}}}};
        } else {
            attachments[slot] = {{"NEXT_1", {{"width", size}, {"height", size}}}};
        }
        // Each mark starts 0.04 s after the one before, which makes them appear in a wave along
        // the arc. The last starts at 0.28 and reaches full size at 0.53, just inside the
        // animation's 0.55; a longer delay or more marks would need a longer duration.
        const float start = 0.04f * static_cast<float>(k);
        // The second key holds the scale at 0 until the mark's turn; without it the mark would
        // grow slowly from time 0. The colour below is held in the same way.
        fadeIn[bone] = {{"scale", Json::array({{0, 0, 0}, {start, 0, 0}, {start + 0.25f, 1, 1}})}};
        fadeSlots[slot] = {
            {"color", Json::array({{0, "#ffffff00"}, {start, "#ffffff00"}, {start + 0.2f, "#ffffff"}})}};
        // Closing has no wave: the marks shrink and fade together within 0.25 s, the full length
        // of the animation.
        cancel[bone] = {{"scale", Json::array({{0, 1, 1}, {0.25, 0, 0}})}};
        cancelSlots[slot] = {{"color", Json::array({{0, "#ffffff"}, {0.25, "#ffffff00"}})}};
        pageSlots[slot] = {{"color", Json::array({{0, "#ffffff00"}, {0.3, "#ffffff"}})}};
        // One key at time 0 makes the eight marks transparent at once. The main buttons have no
        // track here and keep their look.
        onlySlots[slot] = {{"color", Json::array({{0, "#ffffff00"}})}};
    }
    // A page turn swings the arc from 24 degrees back to 0 while the marks fade in over the first
    // 0.3 of its 0.35 s.
    nextPage["arc"] = {{"rotate", Json::array({{0, 24}, {0.35, 0}})}};
    for (int k = 0; k < 8; ++k)
        nextPage["select " + std::to_string(k + 1)] = {{"scale", Json::array({{0, 1, 1}})}};
    Json idle = Json::object();
    // Puts the arc back to 0 degrees, so a rotation left by another animation does not shift the
    // marks away from the tiles.
    idle["arc"] = {{"rotate", Json::array({{0, 0}})}};
    Json description = {{"bones", bones},
                        {"slots", slots},
                        {"attachments", attachments},
                        {"animations",
                         {{Prev::kIdle, {{"duration", 0.05}, {"bones", idle}}},
                          {Prev::kFadeIn, {{"duration", 0.55}, {"bones", fadeIn}, {"slots", fadeSlots}}},
                          {Prev::kNextPage, {{"duration", 0.35}, {"bones", nextPage}, {"slots", pageSlots}}},
                          {Prev::kCancel, {{"duration", 0.25}, {"bones", cancel}, {"slots", cancelSlots}}},
                          {Prev::kMainButtonsOnly, {{"duration", 0.05}, {"slots", onlySlots}}}}}};
    std::string error;
    // The description carries names and sizes but no pictures; those are put into the parsed data
    // afterwards. If parsing fails, the error is logged and null is returned, before the code
    // below uses the data.
    std::shared_ptr<SkeletonData> data = SkeletonData::Parse(description, &error);
    if (!data) {
        Log::Error("The item dial's skeleton is malformed: " + error);
        return nullptr;
    }
    // The pictures, drawn like the menus' own.
    auto set = [&](const std::string& slot, const std::string& attachment, std::shared_ptr<Sprite> sprite) {
        // An unknown slot or attachment is passed over without a message, so a name misspelt in
        // one of the calls below shows up just as a missing picture.
        const int i = data->FindSlot(slot);
        if (i < 0) return;
        auto it = data->attachments[static_cast<size_t>(i)].find(attachment);
        if (it != data->attachments[static_cast<size_t>(i)].end()) it->second.sprite = std::move(sprite);
    };
    set("Base", "base", HalfDisc(340, C::Ink.WithAlpha(0.55f)));
    for (const MainButton& b : kMainButtons) {
        set(b.entry, std::string(b.entry) + "_1",
            IconDisc(std::string("DialOn ") + b.entry, b.icon, C::Orange, C::White));
        set(b.entry, std::string(b.entry) + "_2",
            IconDisc(std::string("DialOff ") + b.entry, b.icon, C::PanelLight, C::Muted));
    }
    // The names are built as in the loop above: k = 0 gives slot "Select_1" with "A1" and "A2", k
    // = 6 gives "Select_7" with "G1" and "G2".
    for (int k = 0; k < 7; ++k) {
        set("Select_" + std::to_string(k + 1), std::string(1, letters[k]) + "1", Ring("DialOwned", C::Green));
        set("Select_" + std::to_string(k + 1), std::string(1, letters[k]) + "2",
            Ring("DialLocked", C::Muted));
    }
    set("Select_8", "NEXT_1", IconDisc("DialNext", MenuIcon::ArrowRight, C::Orange, C::White));
    return data;
}

// Creates a rect whose position is measured from the dial's centre, wherever kDialAnchor puts that
// on the canvas. The offset is set after the anchors because it counts from them; the buttons, the
// dial and the window share this origin.
RectTransform* AtDial(const std::string& name, Transform* parent, Vector2 offset, Vector2 size) {
    RectTransform* rect = UiFactory::CreateRect(name, parent, {0, 0}, size);
    rect->SetAnchors(kDialAnchor, kDialAnchor);
    rect->SetAnchoredPosition(offset);
    return rect;
}

// A main button: the dial draws its look; the button is the place that takes the tap, with a
// caption under it and, for the three lists, the badge of affordable items.
Button* MakeMainButton(Transform* parent, const MainButton& b, Ref<Indicator>* badge) {
    // No picture is set up for the states of the button: its hit disc is clear and its transition
    // is None, since the look on the dial comes from the skeleton.
    const Vector2 p = OnCircle(kMainRadius, b.angle);
    RectTransform* rect = AtDial(std::string(b.entry), parent, p, {kMainSize, kMainSize});
    Image* hit = UiFactory::CreateImage("Hit", rect->GetTransform(), Color::Clear(), {0, 0},
                                        {kMainSize, kMainSize}, MenuArt::Disc(kMainSize));
    auto* button = rect->GetGameObject()->AddComponent<Button>();
    button->targetGraphic = hit;
    button->transition = SelectableTransition::None;
    // The caption's centre is 18 below the button's lower edge: -75 - 18 = -93. It is wider than
    // the button and may overflow, so a long word stays on one line.
    Text* caption = W::Label(rect->GetTransform(), "Caption", b.caption, 24, {0, -kMainSize * 0.5f - 18},
                             {220, 34}, C::White);
    caption->horizontalOverflow = HorizontalWrapMode::Overflow;
    // A null badge means that the button has none, as for the two pose buttons. Otherwise the Ref
    // is filled with the Indicator; if the component is of another type, the cast stores null.
    if (badge) {
        if (Component* c = W::Badge(rect->GetTransform(), "Badge", {52, 52}, 56))
            *badge = dynamic_cast<Indicator*>(c);
    }
    return button;
}

// The tile of the selection window: a disc whose face (icon, name and badge) stays upright
// on the arc.
GameObject* MakeTile(Transform* parent) {
    RectTransform* root = UiFactory::CreateRect("ScrollElement", parent, {0, 0}, {kTileSize, kTileSize});
    GameObject* tile = root->GetGameObject();
    tile->AddComponent<CanvasGroup>();
    // The face hangs from a child of its own, so the tile can be turned to follow the arc while
    // this child is turned back and the text stays level.
    RectTransform* upright =
        UiFactory::CreateRect("Upright", root->GetTransform(), {0, 0}, {kTileSize, kTileSize});
    Image* frame = UiFactory::CreateImage("Frame", upright->GetTransform(), C::Paper, {0, 0},
                                          {kTileSize, kTileSize}, MenuArt::Disc(kTileSize));
    auto* button = tile->AddComponent<Button>();
    button->targetGraphic = frame;
    RectTransform* content =
        UiFactory::CreateRect("Content", upright->GetTransform(), {0, 0}, {kTileSize, kTileSize});
    auto* group = content->GetGameObject()->AddComponent<CanvasGroup>();
    // Keeps the icon and the name from catching presses, which then reach the frame, the button's
    // target graphic.
    group->blocksRaycasts = false;
    Image* icon = UiFactory::CreateImage("Icon", content->GetTransform(), Color::White(), {0, 16}, {104, 84});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    Text* name = W::Label(content->GetTransform(), "Name", "", 20, {0, -40}, {128, 48}, C::Ink);
    // The name's size is fitted between 12 and 20 to its box of 128 by 48; what does not fit even
    // at 12 is cut off instead of spilling over the tile.
    name->resizeTextForBestFit = true;
    name->resizeTextMaxSize = 20;
    name->resizeTextMinSize = 12;
    name->verticalOverflow = VerticalWrapMode::Truncate;
    Image* badge = UiFactory::CreateImage("Notification", upright->GetTransform(), C::Red, {54, 54}, {36, 36},
                                          MenuArt::Disc(36));
    badge->raycastTarget = false;
    Text* mark = W::Label(badge->GetTransform(), "Mark", "!", 26, {0, 0}, {36, 36}, C::White);
    (void)mark;

    auto* element = tile->AddComponent<ScrollElement>();
    element->_image = icon;
    element->_text = name;
    element->CanvasContentGroup = group;
    element->Notification = badge;
    element->_upright = upright->GetTransform();
    // Draws the icon as a plain shape in the muted colour, the look meant for locked items by its
    // name; the element gets it as a field and nothing here applies it to the icon.
    auto outline = Material::Create("LockedIcon");
    outline->silhouette = true;
    outline->color = C::Muted;
    element->_SpriteOuline = outline;
    return tile;
}

// The buy pop-up over the window: the item's picture and name, the coin and watch-ad buttons
// and the limited-offer button.
GameObject* MakePopUp(Transform* canvas) {
    // The backdrop is the root of the pop-up and carries the PopupPanel, so switching this one
    // object on or off takes the dim and the panel with it.
    Image* dim = UiFactory::CreateBackdrop(canvas, C::Night.WithAlpha(0.6f), "ItemBuyPopUp");
    Transform* root = dim->GetTransform();
    Image* panel = W::RaisedPanel(root, "Panel", {0, 40}, {720, 520}, C::Paper, 40);
    Transform* p = panel->GetTransform();
    Image* picture = UiFactory::CreateImage("Picture", p, Color::White(), {0, 110}, {220, 160});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    Text* name = W::Label(p, "Name", "", 44, {0, -10}, {640, 60}, C::Ink);
    Button* gold =
        W::Button(p, "GoldButton", "0", {-121, -147}, {230, 100}, C::Gold, 40, MenuIcon::Coin, C::Ink);
    // The price is written into the button's own label, found by name. W::Button must therefore
    // give its label the name "Text", as the result is used without a check.
    Text* price = gold->GetTransform()->Find("Text")->GetGameObject()->GetComponent<Text>();
    Button* watch = W::Button(p, "WatchAdsButton", "", {121, -147}, {230, 100}, C::Teal, 22, MenuIcon::Film);
    Text* counter = W::Label(watch->GetTransform(), "Counter", "", 22, {24, 0}, {160, 90}, C::White);
    // Lies on the same row as the two buttons above, which span -236 to 236, and covers the middle
    // 420 units of it. It therefore starts hidden and is meant to replace the pair, not to stand
    // beside it.
    Button* limited = W::Button(p, "LimitedButton", "LIMITED OFFER", {0, -147}, {420, 100}, C::Purple, 34);
    limited->GetGameObject()->SetActive(false);
    Button* close = W::RoundButton(p, "CloseButton", MenuIcon::Close, {330, 230}, 84, C::Ink);

    auto* popup = dim->GetGameObject()->AddComponent<PopupPanel>();
    popup->_popupImage = picture;
    popup->_text = name;
    popup->_goldText = price;
    popup->_watchAdsText = counter;
    popup->GoldButton = gold;
    popup->WatchAdsButton = watch;
    popup->LimitedButton = limited;
    popup->_closeButton = close;
    dim->GetGameObject()->SetActive(false);
    return dim->GetGameObject();
}

}  // namespace

// Builds the chooser from back to front: tap areas, backdrop, dial, window, pop-up. The same
// constants place the skeleton's marks, the tiles and the next-page button, so a change to one of
// them moves all three together.
void BuildItemChooser(Transform* canvas, Game& game) {
    // The places that take the taps of the main buttons, under everything the window brings.
    Button* buttons[5] = {};
    for (size_t i = 0; i < 5; ++i) {
        const MainButton& b = kMainButtons[i];
        Ref<Indicator>* badge = nullptr;
        // Badges are chosen by the entry's text and the buttons below by index, so renaming or
        // reordering rows of kMainButtons means changing this part too.
        if (std::string(b.entry) == "CHARACTER") badge = &game._newCharsIndicator;
        if (std::string(b.entry) == "PROPS") badge = &game._newPropsIndicator;
        if (std::string(b.entry) == "VEHICLES") badge = &game._newVehiclesIndicator;
        buttons[i] = MakeMainButton(canvas, b, badge);
    }
    // Follows the order of the table, left to right: previous pose, characters, props, vehicles,
    // next pose.
    game._prevButton = buttons[0];
    game._charButton = buttons[1];
    game._propsButton = buttons[2];
    game._vehicleButton = buttons[3];
    game._nextButton = buttons[4];

    // Created after the main buttons, so it darkens them, and before the dial and the window,
    // which stay bright. The window gets it as _black.
    Image* black = UiFactory::CreateBackdrop(canvas, Color(0, 0, 0, 0.55f), "WindowBack");

    // The dial, drawn over the backdrop so that its marks stand behind the tiles.
    RectTransform* dialRect = AtDial("Dial", canvas, {0, 0}, {940, 940});
    auto* graphic = dialRect->GetGameObject()->AddComponent<SkeletonGraphic>();
    graphic->raycastTarget = false;
    // The data goes in before Prev is added and given the graphic, so the skeleton is there when
    // Prev gets to use it.
    graphic->SetSkeletonData(DialSkeleton());
    auto* dial = dialRect->GetGameObject()->AddComponent<Prev>();
    dial->sp = graphic;
    game.SkeletonGraphic = dialRect->GetGameObject();

    // The window: its title over the arc, the tiles on it, the next-page button at its end.
    RectTransform* windowRect = AtDial("Window", canvas, {0, 0}, {1200, 1200});
    Transform* w = windowRect->GetTransform();
    // The title and the close button lie 630 above the dial's centre, just outside the window
    // rect, which reaches 600.
    Image* header = W::Panel(w, "Header", {0, 630}, {620, 96}, C::Panel, 30);
    Text* title = W::Label(header->GetTransform(), "Title", "", 44, {0, 0}, {600, 90}, C::White);
    Button* close = W::RoundButton(w, "CloseButton", MenuIcon::Close, {380, 630}, 90, C::Ink);
    // Its size hardly matters; its centre does. It coincides with the dial's centre, so offsets on
    // the arc are the same for the tiles and for the skeleton's marks.
    RectTransform* content = UiFactory::CreateRect("Content", w, {0, 0}, {10, 10});
    auto* arc = content->GetGameObject()->AddComponent<RadialLayout>();
    arc->WindowTitle = title;
    // The same radius and first angle as the skeleton's marks, so each tile comes to lie on its
    // mark.
    arc->fDistance = kItemRadius;
    arc->minAngle = 180.0f;
    // Angles run from 180 at the left to 0 at the right, so the tiles follow the arc from left to
    // right.
    arc->maxAngle = 0.0f;
    arc->startAngle = kFirstItemAngle;
    // The template stays out of the arc (the window makes its tiles from it).
    GameObject* prefab = MakeTile(w);
    // Switched off so that the template itself is not seen or tapped in the window.
    prefab->SetActive(false);

    auto* window = windowRect->GetGameObject()->AddComponent<Window>();
    window->_scrolEementPrefab = prefab;
    window->_headerPanel = header;
    window->_title = title;
    window->_closeButton = close;
    window->_content = content;
    window->_black = black;
    // Created after the window on the same canvas, so the pop-up covers it when shown.
    window->PopUpPanel = MakePopUp(canvas);
    game._window = window;

    // The next-page button: the window puts its tiles before it, and the arc never places it.
    const Vector2 next = OnCircle(kItemRadius, kNextPageAngle);
    RectTransform* nextRect =
        UiFactory::CreateRect("NextPage", content->GetTransform(), next, {kNextSize, kNextSize});
    Image* nextHit = UiFactory::CreateImage("Hit", nextRect->GetTransform(), Color::Clear(), {0, 0},
                                            {kNextSize, kNextSize}, MenuArt::Disc(kNextSize));
    auto* nextButton = nextRect->GetGameObject()->AddComponent<Button>();
    nextButton->targetGraphic = nextHit;
    nextButton->transition = SelectableTransition::None;
    // Tells the layout which child is the next-page button, so that it can be told apart from the
    // tiles under the same parent.
    arc->button = nextButton;
}

}  // namespace zorvane::GameSceneParts
