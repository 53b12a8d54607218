// What the game scene shows at the end of a run, over everything else: the white backdrop,
// the countdown, the end screen with the results, the goal, the level reward and the way on,
// and the rate prompt.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/Sl.h"
#include "game/run/EndScreen.h"
#include "game/run/Game.h"
#include "game/run/Indicator.h"
#include "game/scenes/GameSceneParts.h"
#include "game/ui/DynamicText.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MenuWidgets.h"

namespace zorvane::GameSceneParts {

using namespace zv;

namespace {

using W = MenuWidgets;
using C = MenuColors;

// A pill of one colour: the radius is half the height, so a 400 by 50 bar ends in half circles of
// radius 25. The shape description takes its colour as hex text, so the alpha of the given colour
// is dropped.
std::shared_ptr<Sprite> Bar(const std::string& key, Color color, float w, float h) {
    char hex[16];
    // Adding 0.5 rounds to the nearest step instead of cutting down: 0.5 * 255 + 0.5 = 128,
    // written as 80. Channels must lie between 0 and 1 to give two digits each.
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", static_cast<int>(color.r * 255 + 0.5f),
                  static_cast<int>(color.g * 255 + 0.5f), static_cast<int>(color.b * 255 + 0.5f));
    return MenuArt::Shapes(
        key,
        Json::array(
            {{{"type", "rect"}, {"center", {0, 0}}, {"size", {w, h}}, {"radius", h * 0.5f}, {"fill", hex}}}),
        w, h);
}

// A result line: its caption on the left, its value on the right.
Text* Line(Transform* parent, const std::string& name, const std::string& caption, float y,
           Text** captionOut) {
    // The caption box spans -350 to 50 and the value box -20 to 360. They overlap in the middle,
    // which works because the texts are aligned to opposite edges; a long caption and a long value
    // could meet.
    Text* c = W::Label(parent, name + "Caption", caption, 34, {-150, y}, {400, 56}, C::PanelLight, true,
                       TextAnchor::MiddleLeft);
    Text* v = W::Label(parent, name, "0", 38, {170, y}, {380, 56}, C::Ink, true, TextAnchor::MiddleRight);
    // Callers that have no use for the caption pass null.
    if (captionOut) *captionOut = c;
    return v;
}

void BuildResults(Transform* panel, EndScreen& screen) {
    RectTransform* group = UiFactory::CreateRect("Stats", panel, {-380, -10}, {720, 560});
    screen._statsGroup = group->GetGameObject()->AddComponent<CanvasGroup>();
    Transform* g = group->GetTransform();
    EndScreen::StatsTexts& t = screen._statsTexts;
    Text* caption = nullptr;
    t._damage = Line(g, "Damage", "DAMAGE", 230, nullptr);
    t._airTime = Line(g, "AirTime", "AIR TIME", 164, nullptr);
    t._flips = Line(g, "Flips", "FLIPS", 98, nullptr);
    t._boneBreaking = Line(g, "BoneBreaking", "BONES", 32, nullptr);
    // For this line and the vehicle line the caption is kept along with the value, so the screen
    // can change or hide both parts.
    t._dismemberment = Line(g, "Dismemberment", "LIMBS LOST", -34, &caption);
    // Must be stored before the vehicle line is built, as that call writes its own caption into
    // the same variable.
    t._dismembermentText = caption;
    t._vehicleBreaking = Line(g, "VehicleBreaking", "VEHICLE", -100, &caption);
    t._vehicleBreakingText = caption;

    Image* row = W::Panel(g, "CoinsRow", {0, -200}, {700, 120}, C::PaperShade, 36);
    row->raycastTarget = false;
    Image* coin = UiFactory::CreateImage("CoinIcon", row->GetTransform(), Color::White(), {-280, 0}, {90, 90},
                                         MenuArt::Icon(MenuIcon::Coin, 90));
    coin->raycastTarget = false;
    screen.CoinIcon = coin;
    t._coins = W::Label(row->GetTransform(), "Coins", "0", 64, {-90, 0}, {260, 100}, C::GoldDark, true,
                        TextAnchor::MiddleLeft);
    screen._X2GoldButton = W::Button(row->GetTransform(), "X2GoldButton", "x2", {215, 0}, {230, 96}, C::Green,
                                     44, MenuIcon::Film);
}

// Builds the goal panel in its first look and leaves the sprites of the other look on the screen
// object, so that switching needs no new art. It also makes the sprite that the level reward's bar
// starts with.
void BuildGoalPanel(Transform* panel, EndScreen& screen) {
    RectTransform* root = UiFactory::CreateRect("Goal", panel, {400, 170}, {660, 210});
    Transform* g = root->GetTransform();
    // The bar of the level reward and the panel of a new goal share one look.
    screen._unDoneReward = Bar("RewardBar", C::Orange, 400, 50);
    screen._blueBarDone = Bar("GoalBarDone", C::Teal, 660, 210);
    screen._iconMissionLost = MenuArt::Icon(MenuIcon::Star, 96);
    screen._iconMission = MenuArt::Icon(MenuIcon::Trophy, 96);
    Image* back = UiFactory::CreateImage("Mission", g, Color::White(), {0, 0}, {660, 210},
                                         Bar("GoalBar", C::Panel, 660, 210));
    back->raycastTarget = false;
    screen._missionPanel = back;
    // Shows the star at first; the trophy is kept in _iconMission to be swapped in.
    Image* icon =
        UiFactory::CreateImage("MissionIcon", g, C::Gold, {-260, 20}, {96, 96}, screen._iconMissionLost);
    icon->raycastTarget = false;
    screen._iconGoldMission = icon;
    screen._goalText =
        W::Label(g, "GoalText", "", 30, {50, 26}, {500, 140}, C::Paper, true, TextAnchor::MiddleLeft);
    Image* coin = UiFactory::CreateImage("Coin", g, Color::White(), {-20, -62}, {50, 50},
                                         MenuArt::Icon(MenuIcon::Coin, 50));
    coin->raycastTarget = false;
    Text* reward =
        W::Label(g, "GoalReward", "0", 40, {110, -62}, {220, 56}, C::Gold, true, TextAnchor::MiddleLeft);
    // DynamicText sits on the same object as the label, and the screen keeps that component
    // instead of the Text itself.
    screen._goalRewardText = reward->GetGameObject()->AddComponent<DynamicText>();
    screen._goalPanel = g;
}

// Takes two parents: the reward block belongs inside the panel, but the claim pop-up hangs from
// the screen's root so that its backdrop covers everything, the panel included.
void BuildRewardBlock(Transform* panel, Transform* screenRoot, EndScreen& screen) {
    Image* block = W::Panel(panel, "LevelReward", {400, -130}, {660, 300}, C::PaperShade, 36);
    block->raycastTarget = false;
    Transform* b = block->GetTransform();
    screen.RewardImage = block->GetGameObject();
    W::Label(b, "Caption", "LEVEL REWARD", 28, {0, 118}, {600, 40}, C::PanelLight);
    // Created before the icon and with the same centre, so it lies behind it; at 200 across it
    // shows around the 150 by 130 icon.
    Image* glow = UiFactory::CreateImage("Glow", b, C::Gold.WithAlpha(0.5f), {-220, 10}, {200, 200},
                                         MenuArt::Disc(200));
    glow->raycastTarget = false;
    screen._UIParticle = glow->GetGameObject();
    // Has no sprite yet. Keeping the aspect lets pictures of different proportions fit the box
    // without being stretched.
    Image* icon = UiFactory::CreateImage("RewardIcon", b, Color::White(), {-220, 10}, {150, 130});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    screen.RewardVehicleImage = icon;
    screen.RewardVehicleName = W::Label(b, "RewardName", "", 34, {90, 60}, {400, 50}, C::Ink);
    // Sprites for the two looks of the bar and its back. The block starts with _iconRewardLost
    // behind and _unDoneReward in front; the other two are held for the ready state.
    screen._iconReward = Bar("RewardBackReady", C::Gold, 400, 50);
    screen._iconRewardLost = Bar("RewardBack", C::White, 400, 50);
    screen._doneReward = Bar("RewardBarReady", C::Red, 400, 50);
    Image* back =
        UiFactory::CreateImage("BarBack", b, Color::White(), {90, -6}, {400, 50}, screen._iconRewardLost);
    // The button is there but starts out not responding to presses; the same goes for the bar in
    // front.
    back->GetGameObject()->AddComponent<Button>()->interactable = false;
    screen.BackGroundReward = back;
    Image* bar = UiFactory::CreateImage("Bar", b, Color::White(), {90, -6}, {400, 50}, screen._unDoneReward);
    // The bar has the same place and size as its back and is uncovered from one side by
    // fillAmount, from 0 to 1: at 0.25 it covers 100 of the 400 units. It starts at 0 to agree
    // with the "0%" label.
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0;
    bar->GetGameObject()->AddComponent<Button>()->interactable = false;
    screen.AmoutRewardImage = bar;
    Image* small = UiFactory::CreateImage("BarIcon", b, Color::White(), {320, -6}, {64, 64});
    small->preserveAspect = true;
    small->raycastTarget = false;
    screen.LevelRewardImage = small;
    screen.AmoutRewardTxt = W::Label(b, "Amount", "0%", 30, {90, -6}, {400, 50}, C::Ink);
    Text* hint = W::Label(b, "Hint", "WATCH AN AD TO CLAIM IT", 26, {90, -70}, {440, 40}, C::Red);
    screen._watchAdText = hint->GetGameObject();
    Button* claim =
        W::Button(b, "ClaimButton", "CLAIM", {90, -118}, {240, 70}, C::Orange, 30, MenuIcon::Film);
    claim->GetGameObject()->SetActive(false);
    screen.WatchADButon = claim;
    // The screen holds two materials to choose from: this outlined one, and null for the plain
    // look.
    screen._spriteOutline = Material::Create("RewardOutline");
    screen._spriteOutline->outlineWidth = 3;
    screen._spriteOutline->outlineColor = C::Ink;
    screen._normalMaterial = nullptr;

    // The claim pop-up, over the whole screen.
    Image* dim = UiFactory::CreateBackdrop(screenRoot, C::Night.WithAlpha(0.6f), "ClaimPopUp");
    Image* card = W::RaisedPanel(dim->GetTransform(), "Panel", {0, 0}, {640, 380}, C::Paper, 40);
    W::Label(card->GetTransform(), "Text", "YOUR LEVEL REWARD IS READY!", 40, {0, 90}, {580, 120}, C::Ink);
    screen.WatchAdOnPopUpButton = W::Button(card->GetTransform(), "WatchAdButton", "CLAIM", {0, -80},
                                            {320, 110}, C::Orange, 44, MenuIcon::Film);
    // The card's corner is at (320, 190), so this button of radius 42 sticks out 12 units beyond
    // both edges.
    screen.ClosePopUpButton =
        W::RoundButton(card->GetTransform(), "CloseButton", MenuIcon::Close, {290, 160}, 84, C::Ink);
    screen.PopUpWatchAd = dim->GetGameObject();
    // The card is kept apart from its backdrop, so it can be moved or scaled while the dimming
    // stays still.
    screen.PopUpWatchAdPanel = card->GetTransform();
    dim->GetGameObject()->SetActive(false);
}

// The buttons straddle the panel's lower edge: the panel ends at -380 and they span -335 to -465.
// Levels and menu have the same position and size, so only one of the two may be shown at a time.
// All four are left active here.
void BuildButtons(Transform* panel, EndScreen& screen) {
    screen._restartButton = W::Button(panel, "RestartButton", "RESTART", {-330, -400}, {380, 130}, C::Orange,
                                      46, MenuIcon::Restart);
    screen._toLevelSelect =
        W::Button(panel, "LevelsButton", "LEVELS", {330, -400}, {380, 130}, C::Teal, 46, MenuIcon::Star);
    // The badge arrives as a plain Component. The field stays unset if there is none, and becomes
    // null if it is not an Indicator, so users of _levelsIndicator have to allow for null.
    if (Component* badge = W::Badge(screen._toLevelSelect->GetTransform(), "Badge", {175, 55}, 64))
        screen._levelsIndicator = dynamic_cast<Indicator*>(badge);
    screen._menuButton =
        W::Button(panel, "MenuButton", "MENU", {330, -400}, {380, 130}, C::Blue, 46, MenuIcon::Back);
    screen._editorButton = W::Button(panel, "EditorButton", Sl::GetValue("Editor"), {0, -400}, {380, 130},
                                     C::Purple, 46, MenuIcon::Wrench);
}

}  // namespace

// Adds the layers in drawing order: backdrop, countdown, end screen, rate prompt, each over the
// ones before. Each starts inactive and is handed to the game, which needs them to show the end of
// a run.
void BuildEndLayer(Transform* canvas, Game& game) {
    Image* white = UiFactory::CreateBackdrop(canvas, Color(1, 1, 1, 0.86f), "White");
    white->GetGameObject()->SetActive(false);
    game._white = white;

    Text* count = W::Label(canvas, "EndCount", "3", 200, {0, 300}, {1400, 240}, C::White);
    // Lets wide text run past the box instead of wrapping onto a second line.
    count->horizontalOverflow = HorizontalWrapMode::Overflow;
    count->GetGameObject()->SetActive(false);
    game._endCountText = count;

    RectTransform* root = UiFactory::CreateRect("EndScreen", canvas);
    root->Stretch();
    auto* screen = root->GetGameObject()->AddComponent<EndScreen>();
    Image* panel = W::RaisedPanel(root->GetTransform(), "Panel", {0, -40}, {1560, 760}, C::Paper, 44);
    Transform* p = panel->GetTransform();
    // The title has a rect of its own, which the screen keeps, so the header can be moved without
    // the panel.
    RectTransform* header = UiFactory::CreateRect("Header", p, {0, 330}, {1500, 80});
    W::Label(header->GetTransform(), "Title", Sl::GetValue("DISMOUNT COMPLETED"), 56, {0, 0}, {1400, 80},
             C::Ink);
    screen->_header = header;
    // The results fill the left half, from -740 to -20, and the goal and reward blocks the right,
    // from 70 to 730; the panel itself reaches 780 to either side.
    BuildResults(p, *screen);
    BuildGoalPanel(p, *screen);
    // Has to come after the goal panel, which creates the _unDoneReward sprite that the reward bar
    // is built with. The other way round, the bar would start without its picture.
    BuildRewardBlock(p, root->GetTransform(), *screen);
    BuildButtons(p, *screen);
    auto* audio = root->GetGameObject()->AddComponent<AudioSource>();
    // Keeps the source silent when the end screen is switched on; the claim sound is stored
    // separately for the screen to play.
    audio->playOnAwake = false;
    screen->m_audio = audio;
    screen->claimClip = AudioClip::Load("Sounds/Claim");
    root->GetGameObject()->SetActive(false);
    game._endScreen = screen;

    // The rate prompt.
    Image* dim = UiFactory::CreateBackdrop(canvas, C::Night.WithAlpha(0.6f), "RateScreen");
    Image* card = W::RaisedPanel(dim->GetTransform(), "Panel", {0, 0}, {900, 440}, C::Paper, 40);
    // The text is empty here and the game holds the label, so the wording has to be filled in
    // before the prompt is shown.
    game.labelRate = W::Label(card->GetTransform(), "Label", "", 46, {0, 80}, {820, 180}, C::Ink);
    game._rateNow = W::Button(card->GetTransform(), "RateNowButton", "RATE NOW", {-200, -120}, {340, 110},
                              C::Orange, 40, MenuIcon::Star);
    game._rateLater = W::Button(card->GetTransform(), "RateLaterButton", "LATER", {200, -120}, {340, 110},
                                C::PanelLight, 40);
    // The card is a child of the backdrop, so this one switch hides the whole prompt, and
    // _rateScreen brings it all back.
    dim->GetGameObject()->SetActive(false);
    game._rateScreen = dim->GetGameObject();
}

}  // namespace zorvane::GameSceneParts
