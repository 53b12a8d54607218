/*
 * Builds two pieces of the game scene's interface and hands them to the run controller: the slot
 * machine's board, and the sandbox's settings panel with its run controls. BuildImpacts ties them
 * to the Game: it always builds the slot machine, builds the sandbox just in cheat mode, and fills
 * callbacks in game.features. Both builders create widgets, add a controller component and store
 * the widgets in its fields, so layout and starting state are decided here and behaviour in the
 * controllers. Creation order matters, because later siblings are drawn over earlier ones and some
 * components must be added while their object is inactive.
 */
#include "game/scenes/ImpactsUi.h"

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/picking/ColliderPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFactory.h"
#include "game/data/GameData.h"
#include "game/run/CheatModeController.h"
#include "game/run/Game.h"
#include "game/run/Row.h"
#include "game/run/SlotMachineController.h"
#include "game/ui/ImpactArt.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/SliderStep.h"

namespace zorvane {

using namespace zv;

namespace {

using W = MenuWidgets;
using C = MenuColors;

// Places a square sprite that lets presses through: with raycastTarget off, an icon or ring laid
// over a button does not take the tap meant for the button's own face.
Image* Picture(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite, Vector2 at,
               float size, Color color = Color::White()) {
    Image* image = UiFactory::CreateImage(name, parent, color, at, {size, size}, std::move(sprite));
    image->raycastTarget = false;
    return image;
}

// ------------------------------------------------------------------ the slot machine

constexpr float kSymbolSize = 150;
// Reels stand 224 apart (this width plus a gap of 24), so the three reach from -324 to 324 and fit
// the 676-wide window, which ends at -338 and 338.
constexpr float kReelWidth = 200;
// Taller than a symbol of 150: with one centred, 40 units of the strip stay visible above and
// below it.
constexpr float kWindowHeight = 230;

// One reel: the five symbols at the places the outcomes stop on, repeated a strip's length
// above and below so that the window is never empty while the reel turns.
Row* Reel(Transform* window, int index) {
    // Index 1 is the middle reel at 0; index 0 gives -224 and index 2 gives 224.
    const float x = (static_cast<float>(index) - 1.0f) * (kReelWidth + 24);
    RectTransform* reel =
        UiFactory::CreateRect("Row" + std::to_string(index), window, {x, 0}, {kReelWidth, 10});
    for (int n = 0; n < SlotMachineController::kOutcomes; ++n) {
        // This is a height inside the reel. The start height is taken off here and comes back when
        // the reel is put at kReelStartY, so at the start symbol n lies kLastPassOffsets[n] from
        // the window's centre. Lowering the reel by that same offset centres the symbol.
        const float at = SlotMachineController::kLastPassOffsets[static_cast<size_t>(n)] -
                         SlotMachineController::kReelStartY;
        // The copies lie one strip cycle apart, so moving the reel by a whole cycle brings the
        // same symbols back to the same places, as long as the window still looks at one of the
        // three copies.
        for (const float copy : {-1.0f, 0.0f, 1.0f}) {
            Picture(reel->GetTransform(), "Symbol" + std::to_string(n),
                    ImpactArt::Icon(ImpactArt::OutcomeIcon(n), kSymbolSize),
                    {0, at + copy * SlotMachineController::kStripCycle}, kSymbolSize);
        }
    }
    reel->SetAnchoredPosition({x, SlotMachineController::kReelStartY});
    // The Row sits on the reel's own object, the parent of the pictures, so moving that one object
    // moves the whole strip.
    return reel->GetGameObject()->AddComponent<Row>();
}

// A burst of rays behind the window.
std::shared_ptr<Sprite> Bang(float size) {
    Json shapes = Json::array();
    const int rays = 16;
    for (int i = 0; i < rays; ++i) {
        // Rays start 1/16 of a turn apart, 22.5 degrees, and are 1/40 of a turn wide, 9 degrees,
        // which leaves gaps of 13.5 degrees. Because 16 is even, the two fills alternate without
        // equal neighbours where the circle closes.
        const float a = 6.2831853f * static_cast<float>(i) / rays;
        const float b = a + 6.2831853f / (rays * 2.5f);
        // The tips lie on the circle that fills the sprite: 310 from the centre for a size of 620.
        const float r = size * 0.5f;
        shapes.push_back(
            {{"type", "polygon"},
             {"points", Json::array({Json::array({0, 0}), Json::array({r * std::cos(a), r * std::sin(a)}),
                                     Json::array({r * std::cos(b), r * std::sin(b)})})},
             {"fill", i % 2 ? "#ffd23f" : "#ff8c2e"}});
    }
    return MenuArt::Shapes("slot-bang", shapes, size, size);
}

}  // namespace

// Creates the pieces from back to front, then adds the controller to the inactive root and fills
// its fields. No click handler is attached here; the two buttons go back to the caller in the
// result, together with the controller and the board.
SlotMachineUi BuildSlotMachine(Transform* canvas) {
    RectTransform* root = UiFactory::CreateRect("SlotMachine", canvas);
    root->Stretch();
    // Hidden from the start: the machine draws its outcome when it first becomes active.
    root->GetGameObject()->SetActive(false);
    Transform* r = root->GetTransform();
    UiFactory::CreateBackdrop(r, C::Night.WithAlpha(0.6f), "Dim");

    // The board is a rect of its own beside the dim, so the controller can act on it without
    // touching the darkened background.
    RectTransform* boardRect = UiFactory::CreateRect("Board", r, {0, 0}, {1160, 820});
    Transform* board = boardRect->GetTransform();
    // Larger than the body by 40 units on each side (1200 against 1120, 860 against 780), so a
    // gold rim shows around it.
    Image* glow = W::Panel(board, "GoldLight", {0, 0}, {1200, 860}, C::Gold.WithAlpha(0.55f), 60);
    glow->raycastTarget = false;
    Image* body = W::RaisedPanel(board, "Body", {0, 0}, {1120, 780}, C::Purple, 48);
    Transform* b = body->GetTransform();
    W::Panel(b, "Inner", {0, -20}, {1060, 700}, W::Darker(C::Purple, 0.6f), 36)->raycastTarget = false;
    // Created before the title and the frame, so it is drawn behind both. The frame is 700 by 270,
    // which leaves the parts of the 620-unit burst above and below it in view.
    Image* bang = Picture(b, "BangEndGameFX", Bang(620), {0, 110}, 620);
    Text* title = W::Label(b, "Title", "SURPRISE SLOT", 64, {0, 320}, {900, 90}, C::Gold);
    title->raycastTarget = false;
    // The frame measures 700 by 270 and the window in it 676 by 230, which leaves a gold border of
    // 12 at the sides and 20 at the top and bottom.
    Image* frame =
        W::Panel(b, "WindowFrame", {0, 110}, {3 * kReelWidth + 100, kWindowHeight + 40}, C::Gold, 26);
    frame->raycastTarget = false;
    Image* window =
        W::Panel(frame->GetTransform(), "Window", {0, 0}, {3 * kReelWidth + 76, kWindowHeight}, C::Paper, 18);
    window->raycastTarget = false;
    // Clips the reels, whose strips are much taller than the window. It acts on children of the
    // window, so the line and the coin spawn point hang from the frame instead and are not cut.
    window->GetGameObject()->AddComponent<RectMask2D>();
    std::vector<Ref<Row>> rows;
    // Filled from left to right: rows[0] is the reel at -224.
    for (int i = 0; i < 3; ++i) rows.emplace_back(Reel(window->GetTransform(), i));
    // At 690 wide it runs past the window onto the gold border. It is created after the window and
    // so is drawn over the reels.
    Image* line = UiFactory::CreateImage("LineFX", frame->GetTransform(), C::Red.WithAlpha(0.85f), {0, 0},
                                         {3 * kReelWidth + 90, 10});
    line->raycastTarget = false;
    // A fully clear image: it shows nothing and gives the controller a place, the middle of the
    // window frame.
    Image* coinSpawn =
        UiFactory::CreateImage("CoinSpawnPoint", frame->GetTransform(), Color::Clear(), {0, 0}, {80, 80});
    coinSpawn->raycastTarget = false;

    // The coin rain of the jackpot: coins strewn over the board.
    RectTransform* rain = UiFactory::CreateRect("CoinRainFX", b, {0, 0}, {1120, 780});
    // Each row is x, y and size; the size serves both the drawn icon and its square on the board.
    // With x at least 300 from the middle, the coins keep to the two sides.
    const float coins[][3] = {{-470, 300, 70},  {-380, 180, 54}, {-500, -60, 60}, {430, 300, 64},
                              {500, 140, 50},   {460, -80, 70},  {-300, 330, 46}, {310, 340, 48},
                              {-440, -250, 56}, {420, -260, 52}};
    for (const auto& c : coins) {
        Picture(rain->GetTransform(), "Coin", MenuArt::Icon(MenuIcon::Coin, c[2]), {c[0], c[1]}, c[2]);
    }

    Text* advertise =
        W::Label(b, "AdvertiseText", SlotMachineController::kOfferText, 40, {0, -100}, {980, 110}, C::White);
    // A long offer breaks into lines inside the 980-unit box instead of running off the board.
    advertise->horizontalOverflow = HorizontalWrapMode::Wrap;
    advertise->raycastTarget = false;
    Image* coinIcon = Picture(b, "CoinIcon", MenuArt::Icon(MenuIcon::Coin, 80), {-430, -100}, 80);

    Button* watch =
        W::Button(b, "WatchAdButton", "SPIN", {-190, -270}, {360, 120}, C::Green, 52, MenuIcon::Film);
    Button* close = W::Button(b, "CloseButton", "NO, THANKS", {210, -270}, {340, 120}, C::Ink, 40);

    // The lever at the board's right side, turning about its foot.
    RectTransform* leverRect = UiFactory::CreateRect("Handle", b, {600, 60}, {40, 260});
    // With the pivot at the foot, (600, 60) is the point the lever turns about, and its upper end
    // is at 320. Children are placed from the rect's centre, so the knob at 130 sits at the very
    // top of the 260 units.
    leverRect->SetPivot({0.5f, 0.0f});
    Transform* lever = leverRect->GetTransform();
    W::Panel(lever, "Stick", {0, 0}, {26, 260}, C::Muted, 13)->raycastTarget = false;
    Picture(lever, "Knob", MenuArt::Disc(72), {0, 130}, 72, C::Red);
    // Placed on the lever's foot and created after the lever, so it covers the turning point at
    // any angle of the stick.
    W::Panel(b, "LeverBase", {600, 60}, {70, 90}, C::Ink, 20)->raycastTarget = false;

    // Added while the root is inactive, so the fields below are filled before the controller first
    // becomes active.
    auto* machine = root->GetGameObject()->AddComponent<SlotMachineController>();
    auto* spinSound = root->GetGameObject()->AddComponent<AudioSource>();
    // With playOnAwake off, switching the root on makes no sound; the same holds for the lever's
    // source. Playing is left to the controller.
    spinSound->playOnAwake = false;
    auto* leverSound = lever->GetGameObject()->AddComponent<AudioSource>();
    leverSound->playOnAwake = false;
    leverSound->SetClip(AudioClip::Load("Sounds/SlotLever"));
    machine->rows = rows;
    machine->handle = lever;
    machine->_board = boardRect->GetGameObject();
    machine->_goldLight = glow->GetGameObject();
    machine->_watchAdutton = watch;
    machine->_advertiseText = advertise;
    machine->_slotMachineAS = spinSound;
    machine->_handleAS = leverSound;
    machine->_slotMachineAC = AudioClip::Load("Sounds/SlotSpin");
    machine->_slotMachineJackPot = AudioClip::Load("Sounds/SlotWin");
    // With the sound off the source still holds a clip: its length is the wait at the result.
    spinSound->SetClip(machine->_slotMachineJackPot);
    machine->_LineFX = line->GetGameObject();
    machine->_CoinRainFX = rain->GetGameObject();
    machine->_BangEndGameFX = bang->GetGameObject();
    machine->_coinSpawnPoint = coinSpawn;
    machine->_coinIcon = coinIcon->GetGameObject();
    // The effects are switched off one by one besides the root, so that activating the root shows
    // the board without them until each is turned on.
    line->GetGameObject()->SetActive(false);
    rain->GetGameObject()->SetActive(false);
    bang->GetGameObject()->SetActive(false);
    coinIcon->GetGameObject()->SetActive(false);
    return {machine, board, watch, close};
}

// ------------------------------------------------------------------ the sandbox

namespace {

// What the controller needs of a slider row: the slider and the text beside it for the current
// value. Both pointers refer to scene objects and own nothing.
struct SliderParts {
    Slider* slider;
    Text* value;
};

// Lays out one row at height y: caption from -570 to -230, slider from -210 to 350, value from 350
// to 510. The value text starts empty, since the controller is the one that knows the number
// behind a slider position.
SliderParts SettingSlider(Transform* parent, const std::string& name, const std::string& caption, float y) {
    Text* label = W::Label(parent, name + "Caption", caption, 40, {-400, y}, {340, 70}, C::Ink, true,
                           TextAnchor::MiddleLeft);
    label->raycastTarget = false;
    RectTransform* rect = UiFactory::CreateRect(name, parent, {70, y}, {560, 70});
    Transform* t = rect->GetTransform();
    W::Panel(t, "Background", {0, 0}, {560, 20}, C::PaperShade, 10)->raycastTarget = false;
    // Marks at -250, 0 and 250: the start, middle and end of the handle's 500-unit path. They
    // match the step of 0.5 below, which on a range from 0 to 1 stops at 0, 0.5 and 1, so a change
    // of the step needs other marks.
    for (int stop = 0; stop < 3; ++stop)
        W::Panel(t, "Stop" + std::to_string(stop), {-250.0f + 250.0f * stop, 0}, {8, 40}, C::Muted, 4)
            ->raycastTarget = false;
    // The handle moves over the track's inner part, so its middle can reach both ends.
    RectTransform* area = UiFactory::CreateRect("HandleSlideArea", t, {0, 0}, {500, 70});
    Image* handle =
        UiFactory::CreateImage("Handle", area->GetTransform(), C::Orange, {0, 0}, {64, 0}, MenuArt::Disc(64));
    RectTransform* h = handle->GetRectTransform();
    // Fixes the width at 64 and adds no height, so the handle's height comes from the span of its
    // anchors.
    h->SetSizeDelta({64, 0});
    // A transparent strip over the whole slider takes the presses along it.
    Image* hit = UiFactory::CreateImage("Hit", t, Color::Clear(), {0, 0}, {560, 70});
    // Moved behind its siblings so that the handle still gets the presses that land on it. The
    // background and the marks let presses through, so these reach the strip.
    hit->GetGameObject()->GetTransform()->SetAsFirstSibling();
    auto* slider = rect->GetGameObject()->AddComponent<Slider>();
    slider->handleRect = h;
    slider->targetGraphic = handle;
    auto* step = rect->GetGameObject()->AddComponent<SliderStep>();
    step->slider = slider;
    step->stepSize = 0.5f;
    Text* value = W::Label(parent, name + "Value", "", 44, {430, y}, {160, 70}, C::Orange);
    value->raycastTarget = false;
    return {slider, value};
}

// Builds a switch whose whole 540 by 86 row takes the tap: the clear Hit image catches it, and the
// label lets it pass. The box is the graphic that reacts to the press, and the check mark is the
// one that shows the on state.
Toggle* SettingToggle(Transform* parent, const std::string& name, const std::string& caption, Vector2 at) {
    RectTransform* rect = UiFactory::CreateRect(name, parent, at, {540, 86});
    Transform* t = rect->GetTransform();
    Image* hit = UiFactory::CreateImage("Hit", t, Color::Clear(), {0, 0}, {540, 86});
    (void)hit;
    Image* box = W::Panel(t, "Box", {-230, 0}, {66, 66}, C::PaperShade, 16);
    Image* check = W::IconImage(box->GetTransform(), "Check", MenuIcon::Check, {0, 0}, 48, C::Green);
    Text* label = W::Label(t, "Label", caption, 32, {50, 0}, {440, 80}, C::Ink, true, TextAnchor::MiddleLeft);
    label->raycastTarget = false;
    // Made inactive, so that the switch shows its state from its first frame.
    rect->GetGameObject()->SetActive(false);
    auto* toggle = rect->GetGameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = check;
    // Activated after both graphics are assigned; turned on earlier, the toggle would wake with no
    // check mark to show or hide.
    rect->GetGameObject()->SetActive(true);
    return toggle;
}

// Takes the menus' round button, swaps its icon for the impact's picture and lays a cooldown shade
// over it. The shade is returned through fill, which is written on each call and must not be null.
// The button comes back inactive.
Button* ImpactButton(Transform* parent, const std::string& name, ImpactIcon icon, float y, Image** fill) {
    Button* button = W::RoundButton(parent, name, MenuIcon::Play, {0, 0}, 136, C::Ink);
    // Anchored to the middle of the left edge, so the offset of 36 from that edge holds for any
    // canvas width.
    W::Anchor(button->GetComponent<RectTransform>(), {0, 0.5f}, {36, y});
    // The button was created with the Play icon, whose object is looked up by name. If there is no
    // child called Icon, this step is skipped and the rest still works.
    if (Transform* old = button->GetTransform()->Find("Icon")) {
        Image* picture = old->GetGameObject()->GetComponent<Image>();
        picture->sprite = ImpactArt::Icon(icon, 92);
        // White leaves the picture's own colours unchanged instead of tinting them.
        picture->color = Color::White();
        picture->GetRectTransform()->SetSizeDelta({92, 92});
    }
    Image* cool = UiFactory::CreateImage("CoolDown", button->GetTransform(), C::Night.WithAlpha(0.7f), {0, 0},
                                         {136, 136}, MenuArt::Disc(136));
    cool->type = ImageType::Filled;
    // The shade is a radial wedge: a fill of 0 shows nothing, 0.25 covers a quarter of the button
    // and 1 all of it. It lets presses through, so a tap still reaches the button under it.
    cool->fillMethod = FillMethod::Radial360;
    cool->fillAmount = 0;
    cool->raycastTarget = false;
    *fill = cool;
    button->GetGameObject()->SetActive(false);
    return button;
}

// What the controller needs of one spawn switch. The ring is handed over as an object and is not
// bound to the toggle as its graphic, so selecting the switch does not show it by itself.
struct RunSwitch {
    Toggle* toggle;
    GameObject* onSelect;
    Text* count;
    Text* left;
};

// Builds a round switch and adds its Toggle while the object is inactive, so the face and the
// group are set before it can wake. Unlike SettingToggle it leaves the object off: both the switch
// and the row that holds it must be activated before it is seen.
RunSwitch SpawnSwitch(Transform* parent, const std::string& name, ImpactIcon icon, float x,
                      ToggleGroup* group) {
    RectTransform* rect = UiFactory::CreateRect(name, parent, {x, 0}, {130, 170});
    Transform* t = rect->GetTransform();
    // The face is the part that takes the press; the pictures and texts over it all let presses
    // through.
    Image* face = UiFactory::CreateImage("Face", t, C::Ink, {0, 20}, {118, 118}, MenuArt::Disc(118));
    Picture(t, "Icon", ImpactArt::Icon(icon, 80), {0, 20}, 80);
    Image* ring = Picture(t, "OnSelect", MenuArt::Ring(132, 10), {0, 20}, 132, C::Gold);
    Text* count = W::Label(t, "Count", "0/0", 28, {0, -60}, {130, 40}, C::White);
    count->raycastTarget = false;
    Image* badge = Picture(t, "Badge", MenuArt::Disc(54), {48, 70}, 54, C::Red);
    Text* left = W::Label(badge->GetTransform(), "Left", "x0", 22, {0, 0}, {54, 54}, C::White);
    left->raycastTarget = false;
    ring->GetGameObject()->SetActive(false);
    rect->GetGameObject()->SetActive(false);
    auto* toggle = rect->GetGameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = face;
    toggle->SetGroup(group);
    return {toggle, ring->GetGameObject(), count, left};
}

}  // namespace

// Creates the run's controls first and the settings panel second, so the panel and its dim lie
// over the controls. The controller comes last, on an object outside the canvas, and receives the
// widgets through its fields.
CheatModeController* BuildSandbox(Transform* canvas) {
    // ---- The run's controls down the left side, out of sight until the push.
    RectTransform* controls = UiFactory::CreateRect("SandboxControls", canvas);
    controls->Stretch();
    Transform* c = controls->GetTransform();
    std::vector<Ref<Button>> impacts;
    std::vector<Ref<Image>> fills;
    // The loop below indexes this table up to kImpactButtons, so it needs at least that many rows.
    // The order sets both the place on the screen and the index the controller sees.
    const std::pair<const char*, ImpactIcon> kImpacts[] = {{"MissileRainButton", ImpactIcon::Missile},
                                                           {"BombRainButton", ImpactIcon::Bomb},
                                                           {"ThunderButton", ImpactIcon::Thunder},
                                                           {"BlackHoleButton", ImpactIcon::BlackHole}};
    for (int i = 0; i < CheatModeController::kImpactButtons; ++i) {
        Image* fill = nullptr;
        // Heights are 300, 140, -20 and -180, which leaves 24 between buttons of 136. Buttons and
        // shades are added in step, so index i means the same impact in SlotMachineButtons and in
        // CoolDownImage.
        impacts.emplace_back(ImpactButton(c, kImpacts[i].first, kImpacts[i].second,
                                          300.0f - 160.0f * static_cast<float>(i), &fill));
        fills.emplace_back(fill);
    }
    RectTransform* dragRect = UiFactory::CreateRect("ControlCharacterButton", c, {0, 0}, {136, 136});
    W::Anchor(dragRect, {0, 0.5f}, {36, -380});
    Image* dragFace = UiFactory::CreateImage("Face", dragRect->GetTransform(), C::Teal, {0, 0}, {136, 136},
                                             MenuArt::Disc(136));
    Picture(dragRect->GetTransform(), "Icon", ImpactArt::Icon(ImpactIcon::Hand, 84), {0, 0}, 84);
    Image* dragOn =
        Picture(dragRect->GetTransform(), "OnSelect", MenuArt::Ring(150, 12), {0, 0}, 150, C::Gold);
    dragOn->GetGameObject()->SetActive(false);
    dragRect->GetGameObject()->SetActive(false);
    auto* drag = dragRect->GetGameObject()->AddComponent<Toggle>();
    drag->targetGraphic = dragFace;

    RectTransform* groupRect = UiFactory::CreateRect("SpawnToggles", c, {0, 0}, {420, 170});
    W::Anchor(groupRect, {0, 0.5f}, {210, -380});
    auto* group = groupRect->GetGameObject()->AddComponent<ToggleGroup>();
    // Lets all the spawn switches be off at once; otherwise the group would hold on to one
    // selected switch.
    group->allowSwitchOff = true;
    // Centres at -140, 0 and 140 fill the 420-wide row, with 10 between switches of 130.
    const RunSwitch doll =
        SpawnSwitch(groupRect->GetTransform(), "SpawnDollToggle", ImpactIcon::Doll, -140, group);
    const RunSwitch vehicle =
        SpawnSwitch(groupRect->GetTransform(), "SpawnVehicleToggle", ImpactIcon::Vehicle, 0, group);
    const RunSwitch prop =
        SpawnSwitch(groupRect->GetTransform(), "SpawnTrapToggle", ImpactIcon::Prop, 140, group);
    groupRect->GetGameObject()->SetActive(false);

    // ---- The settings panel, shown when the scene loads.
    RectTransform* panelRect = UiFactory::CreateRect("CheatModePanel", canvas);
    panelRect->Stretch();
    Transform* p = panelRect->GetTransform();
    UiFactory::CreateBackdrop(p, C::Night.WithAlpha(0.55f), "Dim");
    Image* panel = W::RaisedPanel(p, "Panel", {0, 0}, {1280, 920}, C::Paper, 40);
    Transform* s = panel->GetTransform();
    W::Label(s, "Title", "SANDBOX", 72, {0, 385}, {900, 100}, C::Ink)->raycastTarget = false;
    const SliderParts gravity = SettingSlider(s, "GravityForceSlider", "GRAVITY", 260);
    const SliderParts speed = SettingSlider(s, "GameSpeedSlider", "GAME SPEED", 150);
    // Column centres: rows of 540 reach from -580 to -40 and from 40 to 580, inside the panel's
    // 640 to either side.
    const float colL = -310, colR = 310;
    Toggle* crazy = SettingToggle(s, "CrazyTrapToggle", "CRAZY TRAPS", {colL, 30});
    Toggle* skills = SettingToggle(s, "SlotMachineToggle", "IMPACT BUTTONS", {colL, -70});
    Toggle* unbreakable = SettingToggle(s, "ImmortalVehicleToggle", "UNBREAKABLE VEHICLE", {colL, -170});
    Toggle* control = SettingToggle(s, "CharacterControlToggle", "DRAG THE CHARACTER", {colL, -270});
    Toggle* dolls = SettingToggle(s, "SpawnDollSettingToggle", "SPAWN CHARACTERS", {colR, 30});
    Toggle* vehicles = SettingToggle(s, "SpawnVehicleSettingToggle", "SPAWN VEHICLES", {colR, -70});
    Toggle* props = SettingToggle(s, "SpawnPropSettingToggle", "SPAWN PROPS", {colR, -170});
    Button* back = W::Button(s, "BackButton", "MENU", {-260, -385}, {340, 110}, C::Ink, 44, MenuIcon::Back);
    Button* close =
        W::Button(s, "CloseButton", "PLAY", {260, -385}, {340, 110}, C::Orange, 48, MenuIcon::Play);

    // Presses on the world's colliders reach their objects (the doll's bodies can be dragged).
    ColliderPointer::Current();

    GameObject* root = GameObject::Create("CheatMode");
    auto* sandbox = root->AddComponent<CheatModeController>();
    sandbox->CheatModePanel = panelRect->GetGameObject();
    sandbox->CloseButton = close;
    sandbox->BackButton = back;
    sandbox->GravityForceSlider = gravity.slider;
    sandbox->GravityForceTxt = gravity.value;
    sandbox->GameSpeedSlider = speed.slider;
    sandbox->GameSpeedTxt = speed.value;
    sandbox->CrazyTrapToggle = crazy;
    // Goes by the caption, not the field name: this switch is IMPACT BUTTONS, and
    // SlotMachineButtons below holds the four impact buttons. Neither belongs to the slot
    // machine's board.
    sandbox->SlotMachineToggle = skills;
    sandbox->ImmortalVehicleToggle = unbreakable;
    sandbox->CharacterControlToggle = control;
    sandbox->SpawnDollSettingToggle = dolls;
    sandbox->SpawnVehicleSettingToggle = vehicles;
    sandbox->SpawnPropSettingToggle = props;
    sandbox->SlotMachineButtons = impacts;
    sandbox->CoolDownImage = fills;
    sandbox->ControlCharacterButton = drag;
    sandbox->CharacterControlToggleOnSelect = dragOn->GetGameObject();
    sandbox->SpawnDollToggle = doll.toggle;
    sandbox->SpawnVehicleToggle = vehicle.toggle;
    // What the controller's fields call a trap here is the prop switch, so its ring, count texts
    // and limit go with the prop widgets.
    sandbox->SpawnTrapToggle = prop.toggle;
    sandbox->SpawnDollToggleOnSelect = doll.onSelect;
    sandbox->SpawnVehicleToggleOnSelect = vehicle.onSelect;
    sandbox->SpawnTrapToggleOnSelect = prop.onSelect;
    sandbox->toggleGroup = groupRect->GetTransform();
    sandbox->dollSpawnedAmountTxt = doll.count;
    sandbox->vehicleSpawnedAmountTxt = vehicle.count;
    sandbox->propSpawnedAmountTxt = prop.count;
    sandbox->dollSpawnedAmountTxtVer2 = doll.left;
    sandbox->vehicleSpawnedAmountTxtVer2 = vehicle.left;
    sandbox->propSpawnedAmountTxtVer2 = prop.left;
    // Three stops on each slider: gravity -25, -15, -5 and speed "0.5x", "1x", "2x".
    sandbox->MinGravityForce = -25;
    sandbox->MaxGravityForce = -5;
    // Halfway between the limits, (-25 - 5) / 2 = -15, so the default falls on the slider's middle
    // stop.
    sandbox->DefaultGravityForce = -15;
    sandbox->MinGameSpeed = 0.5f;
    sandbox->MaxGameSpeed = 1.5f;
    sandbox->DefaultGameSpeed = 1;
    sandbox->maxDollSpawn = 10;
    sandbox->maxVehicleSpawn = 5;
    sandbox->maxTrapSpawn = 20;
    return sandbox;
}

// Stores the built objects in the game and fills its callbacks. Each callback captures a Ref and
// asks it for the object at the time of the call, so a call made after the controller is gone does
// nothing or returns a default.
void BuildImpacts(Transform* canvas, Game& game) {
    const SlotMachineUi slot = BuildSlotMachine(canvas);
    game._slotmachine = slot.machine->GetGameObject();
    game._slotmachineBoard = slot.board->GetGameObject();
    game._thuderImpactWatchAdButton = slot.watchAd;
    game._thuderImpactCloseButton = slot.close;
    const Ref<SlotMachineController> machine(slot.machine);
    game.features.startSpinning = [machine] {
        if (SlotMachineController* m = machine.Get()) m->StartSpinning();
    };
    game.features.turnOffSlotMachine = [machine] {
        if (SlotMachineController* m = machine.Get()) m->turnOffSlotMachine();
    };

    // In other modes nothing after this runs: the panel pointer and both sandbox callbacks stay as
    // they were, and code that uses them has to allow for that.
    if (GameData::mode != GameMode::CheatMode) return;
    const Ref<CheatModeController> sandbox(BuildSandbox(canvas));
    game._cheatModeControlPanel = sandbox->CheatModePanel;
    game.features.sandboxGameSpeed = [sandbox] {
        const CheatModeController* c = sandbox.Get();
        // Without a controller the answer is 1, a factor that leaves the speed unchanged.
        return c ? c->GetGameSpeed() : 1.0f;
    };
    game.features.showSandboxControls = [sandbox] {
        if (CheatModeController* c = sandbox.Get()) c->ShowRunControls();
    };
}

}  // namespace zorvane
