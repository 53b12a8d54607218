/*
 * Builds the whole menu scene in code: the demo behind it, one canvas with the screens, panels and
 * buttons, and the object with the menu's controllers. Each builder makes a tree of UI objects,
 * adds its screen or list component and fills that component's fields with the parts it needs.
 * BuildMenuScene calls them in drawing order, since what is made later on the canvas lies over
 * what came before. It then passes the results to the screen stack and the menu controller. The
 * canvas part is made between BeginBuild and EndBuild, so the components wake with their fields
 * already set.
 */
#include "game/scenes/MenuScene.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/Utf8.h"
#include "game/data/App.h"
#include "game/data/Help.h"
#include "game/data/Sl.h"
#include "game/editor/CustomLevelsScreen.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/Level.h"
#include "game/run/ArchivementScreeen.h"
#include "game/scenes/CustomLevelsScreenBuilder.h"
#include "game/scenes/MenuAchievements.h"
#include "game/scenes/MenuDemo.h"
#include "game/scenes/MenuFindMatch.h"
#include "game/scenes/MenuRewardScreens.h"
#include "game/scenes/PersistentUi.h"
#include "game/scenes/SandboxUnlockPopUp.h"
#include "game/services/ServiceKeys.h"
#include "game/ui/CustomCanvasScalerMatch.h"
#include "game/ui/CustomizationScreen.h"
#include "game/ui/DynamicText.h"
#include "game/ui/FindMatchScreen.h"
#include "game/ui/LevelScrollElement.h"
#include "game/ui/LevelSelectPanel.h"
#include "game/ui/LevelsScreen.h"
#include "game/ui/ListField.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MenuScreensManager.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/OffBgGame.h"
#include "game/ui/ReplayScrollElement.h"
#include "game/ui/ReplaySelectPanel.h"
#include "game/ui/ReplaysScreen.h"
#include "game/ui/SpinScreen.h"
#include "game/ui/StatisticsScreen.h"
#include "game/ui/SwipeMenu.h"
#include "game/ui/TimerScreen.h"

namespace zorvane {

using namespace zv;

namespace {

using W = MenuWidgets;
using C = MenuColors;

// Stretch fits the rect to its parent, so a screen follows the canvas size and the positions
// inside it count from the centre.
RectTransform* FullScreen(const std::string& name, Transform* parent) {
    RectTransform* rect = UiFactory::CreateRect(name, parent);
    rect->Stretch();
    return rect;
}

// Adds the parts a screen of the stack shares with the others: a CanvasGroup, put on before the
// screen component so that it is there when the screen wakes, and the flag for the back button.
// The screen comes back with its own fields still empty, and the calling builder has to fill them
// before the build ends.
template <class T>
T* AddScreen(RectTransform* rect, bool showBack) {
    rect->GetGameObject()->AddComponent<CanvasGroup>();
    T* screen = rect->GetGameObject()->AddComponent<T>();
    screen->_showBack = showBack;
    return screen;
}

// ------------------------------------------------------------------ main screen

MainScreen* BuildMainScreen(Transform* canvas) {
    // The title, the gear, the options panel and the privacy button hang on the screen's root,
    // while the tagline, the play button, the modes and the tiles hang on Buttons. The screen gets
    // Buttons as `_buttons`, so it can move or hide that group and leave the rest in place.
    RectTransform* rect = FullScreen("MainScreen", canvas);
    Transform* root = rect->GetTransform();

    Text* title = W::Label(root, "Title", "ZORVANE", 168, {0, 330}, {1400, 200}, C::Ink);
    title->horizontalOverflow = HorizontalWrapMode::Overflow;
    RectTransform* buttons = UiFactory::CreateRect("Buttons", root, {0, 0}, {1920, 1080});
    Transform* b = buttons->GetTransform();
    Text* tagline =
        W::Label(b, "Tagline", "RIDE  \u00b7  CRASH  \u00b7  BREAK", 34, {0, 212}, {1000, 50}, C::PanelLight);
    tagline->horizontalOverflow = HorizontalWrapMode::Overflow;

    Button* play = W::Clickable(W::Button(b, "PlayButton", Utf8::ToUpper(Sl::GetValue("Play")), {0, 40},
                                          {620, 190}, C::Orange, 96, MenuIcon::Play));
    // The play button is 620 by 190, so its corner is at (310, 95) and the badge sits on the top
    // right one.
    Component* badge = W::Badge(play->GetTransform(), "LevelsBadge", {300, 86});

    // The three mode groups, placed by the screen after the remote sandbox switch.
    RectTransform* modes = UiFactory::CreateRect("Modes", b, {0, -170}, {900, 160});
    // The three groups are all made at the centre of Modes and lie on one another until the screen
    // spreads them. Side by side they take 3 * 280 = 840 of the 900 there.
    auto group = [&](const std::string& name) {
        return UiFactory::CreateRect(name, modes->GetTransform(), {0, 0}, {280, 130});
    };
    RectTransform* cheatRect = group("CheatGroup");
    RectTransform* editorRect = group("EditorGroup");
    RectTransform* pvpRect = group("PvPGroup");
    Button* cheat = W::Clickable(W::Button(cheatRect->GetTransform(), "CheatModeButton", "SANDBOX", {0, 0},
                                           {276, 120}, C::Purple, 36, MenuIcon::Cube));
    // The lock is made after the sandbox button and inside the same group, so it lies over that
    // button and moves with it.
    Button* unlockCheat = BuildSandboxLock(cheatRect->GetTransform());
    Button* editor = W::Clickable(W::Button(editorRect->GetTransform(), "EditorButton", "EDITOR", {0, 0},
                                            {276, 120}, C::Teal, 36, MenuIcon::Wrench));
    Button* pvp = W::Clickable(W::Button(pvpRect->GetTransform(), "PvPButton", "ONLINE", {0, 0}, {276, 120},
                                         C::Blue, 36, MenuIcon::Globe));

    // The row of screens and rewards.
    struct Tile {
        const char* name;
        std::string caption;
        MenuIcon icon;
    };
    // The order of this list matters twice: it is the order on screen from left to right, and the
    // buttons are handed to the screen by index further down. A tile put in or moved here needs
    // the `made[...]` lines changed to match.
    const std::vector<Tile> tiles = {
        {"ReplaysButton", Utf8::ToUpper(Sl::GetValue("Replays")), MenuIcon::Film},
        {"StatisticsButton", "STATS", MenuIcon::Chart},
        {"ArchiveButton", "AWARDS", MenuIcon::Trophy},
        {"CustomizationButton", Sl::GetValue("COLORS"), MenuIcon::Palette},
        {"SpinButton", "WHEEL", MenuIcon::Wheel},
        {"OnlineBonusButton", "BONUS", MenuIcon::Clock},
        {"CoinRewardButton", "+5000", MenuIcon::Headphones},
    };
    std::vector<Button*> made;
    const float spacing = 196.0f;
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Taking 3 away centres seven tiles: the first is at -588, the fourth at 0 and the last at
        // 588. Tiles 172 wide at a step of 196 leave gaps of 24. Another number of tiles needs
        // another middle, such as 3.5 for eight.
        const float x = (static_cast<float>(i) - 3.0f) * spacing;
        made.push_back(W::Clickable(W::TileButton(b, tiles[i].name, tiles[i].caption, tiles[i].icon,
                                                  {x, -378}, {172, 172}, C::Panel)));
    }

    // Options: the gear, and the panel of switches it slides out.
    Button* options = W::RoundButton(root, "OptionsButton", MenuIcon::Gear, {0, 0}, 120, C::Ink);
    W::Anchor(options->GetComponent<RectTransform>(), {0, 1}, {44, -44});
    Image* panel = W::Panel(root, "OptionsPanel", {0, 0}, {136, 420}, C::Ink.WithAlpha(0.92f), 68);
    // The gear reaches from 44 to 164 below the top, so a panel starting at 184 leaves a gap of
    // 20. Their middles line up too: 44 + 60 and 36 + 68 are both 104 from the left.
    W::Anchor(panel->GetRectTransform(), {0, 1}, {36, -184});
    Transform* p = panel->GetTransform();
    Button* sound = W::RoundButton(p, "SoundButton", MenuIcon::SoundOn, {0, 128}, 104, C::Teal);
    // This counts on RoundButton naming its picture "Icon"; the result of Find is used unchecked,
    // so a change of that name has to be made here as well.
    GameObject* soundOn = sound->GetTransform()->Find("Icon")->GetGameObject();
    // The off picture lies over the on picture at the same spot. Both are left active here, and
    // the screen gets both so that it can choose which one shows.
    GameObject* soundOff =
        W::IconImage(sound->GetTransform(), "IconOff", MenuIcon::SoundOff, {0, 0}, 58)->GetGameObject();
    Button* slowmo = W::RoundButton(p, "SlowmoButton", MenuIcon::SlowMo, {0, 0}, 104, C::Blue);
    GameObject* slowOn = slowmo->GetTransform()->Find("Icon")->GetGameObject();
    Image* slowOffImage =
        W::IconImage(slowmo->GetTransform(), "IconOff", MenuIcon::SlowMo, {0, 0}, 58, C::Muted);
    // The slash is a child of the muted picture, so switching that one object shows or hides both.
    W::IconImage(slowOffImage->GetTransform(), "Slash", MenuIcon::Close, {0, 0}, 62, C::Red);
    GameObject* slowOff = slowOffImage->GetGameObject();
    Button* backup = W::RoundButton(p, "BackupButton", MenuIcon::Backup, {0, -128}, 104, C::PanelLight);
    panel->GetGameObject()->SetActive(false);

    Button* gdpr = W::RoundButton(root, "PrivacyButton", MenuIcon::Shield, {0, 0}, 96, C::Ink);
    W::Anchor(gdpr->GetComponent<RectTransform>(), {0, 0}, {44, 44});
    gdpr->GetGameObject()->SetActive(false);

    // The four other screens built here with AddScreen pass true. This one passes false: the
    // stack's back button has the same corner, offset and size as the gear and would cover it.
    MainScreen* screen = AddScreen<MainScreen>(rect, false);
    screen->_titleText = title;
    screen->_buttons = b;
    screen->_playButton = play;
    screen->_levelsIndicator = badge;
    screen->_cheatModeButton = cheat;
    screen->_unlockCheatModeButton = unlockCheat;
    screen->_editorButton = editor;
    screen->_PvPButton = pvp;
    screen->_cheatRect = cheatRect;
    screen->_editorRect = editorRect;
    screen->_pvpRect = pvpRect;
    // These indexes follow the order of `tiles` above.
    screen->_replaysButton = made[0];
    screen->_statisticsButton = made[1];
    screen->_ArchiveButton = made[2];
    screen->_customizationButton = made[3];
    screen->_SpinButton = made[4];
    screen->_OnlineBonusButton = made[5];
    screen->_CoinRewardButton = made[6];
    screen->_optionsButton = options;
    screen->_optionsButtonsTransform = panel->GetRectTransform();
    screen->_soundButton = sound;
    screen->_soundOnImage = soundOn;
    screen->_soundOffImage = soundOff;
    screen->_slowmoButton = slowmo;
    screen->_slowmoOnImage = slowOn;
    screen->_slowmoOffImage = slowOff;
    screen->_backupButton = backup;
    screen->_gdprBtn = gdpr;
    return screen;
}

// ------------------------------------------------------------------ rows of tiles

// A row of tiles over the whole width, dragged sideways: the view that clips it, its scroll
// and the content the tiles go in (as wide as they need, `padding` free at both ends).
struct TileRow {
    // The view is as wide as the parent and holds the scroll; the content is what moves inside it.
    // All three belong to the scene, and a copy of this struct only points at them.
    RectTransform* view;
    ScrollRect* scroll;
    RectTransform* content;
};

// Builds the row shared by the level list and the replay list. The caller adds the tiles to the
// content; the grid puts them in one line and the fitter widens the content around them, so no
// tile needs a position of its own.
TileRow MakeTileRow(Transform* parent, float y, Vector2 cell, float spacing, int padding) {
    // The view is 40 higher than a tile, which leaves 20 above and below before the mask cuts.
    // Cards 760 high get a view of 800.
    const float height = cell.y + 40;
    RectTransform* view = UiFactory::CreateRect("View", parent, {0, y}, {0, height});
    // The anchors run from the left edge to the right, which changes the meaning of the width in
    // the size: it is now what is added to the parent's width. That is why the size is set again
    // after the anchors, with 0 for exactly as wide.
    view->SetAnchors({0, 0.5f}, {1, 0.5f});
    view->SetSizeDelta({0, height});
    view->GetGameObject()->AddComponent<RectMask2D>();
    // A transparent picture over the whole view lets a drag begin in the gaps between tiles too.
    // It is made before the content, so the tiles lie over it and get their own presses first.
    UiFactory::CreateImage("Catcher", view->GetTransform(), Color::Clear())->GetRectTransform()->Stretch();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->horizontal = true;
    RectTransform* content = UiFactory::CreateRect("Content", view->GetTransform(), {0, 0}, {1000, cell.y + 20});
    // Anchor and pivot are both at the left edge, so when the content gets wider it grows to the
    // right and the first tile stays where it was.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    auto* grid = content->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {spacing, 0};
    grid->startAxis = GridAxis::Horizontal;
    grid->constraint = GridConstraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::MiddleLeft;
    grid->paddingLeft = padding;
    grid->paddingRight = padding;
    // The 1000 given above is only a starting width. The fitter replaces it with the tiles, the
    // gaps and both paddings: three level cards take 3 * 540 + 2 * 56 + 2 * 690 = 3112.
    auto* fitter = content->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    scroll->content = content;
    return {view, scroll, content};
}

// ------------------------------------------------------------------ level list

Json Pill(float w, float h, Color c) {
    // One rectangle with a corner radius of half its height, which makes the ends round: 15 for a
    // bar 30 high.
    return Json::array({{{"type", "rect"},
                         {"center", {0, 0}},
                         {"size", {w, h}},
                         {"radius", h * 0.5f},
                         {"fill", MenuArt::Hex(c)}}});
}

// Makes the pattern card that the level list copies. Everything but the border and the press
// catcher hangs on Content, so the card can be emptied by switching one object. The parts that
// depend on a level start blank, at zero or hidden, and the card itself is returned active, so the
// caller has to hide it.
GameObject* BuildLevelCard(Transform* parent, const std::vector<std::string>& levels) {
    RectTransform* root = UiFactory::CreateRect("LevelScrollElement", parent, {0, 0}, {540, 760});
    GameObject* card = root->GetGameObject();
    card->AddComponent<CanvasGroup>();
    // The card's own button: a transparent picture over the whole card takes the press.
    Image* hit = UiFactory::CreateImage("Hit", root->GetTransform(), Color::Clear(), {0, 0}, {540, 760});
    (void)hit;
    Button* own = card->AddComponent<Button>();
    // The picture that takes the press is transparent, so a change of tint would not be seen.
    own->transition = SelectableTransition::None;

    Image* border = W::Panel(root->GetTransform(), "Border", {0, 0}, {540, 760}, C::White, 40);
    // The decorative panels and pictures of the card give up their raycast target, so that a press
    // on them falls through to the catcher behind and reaches the card's own button.
    border->raycastTarget = false;
    Transform* bt = border->GetTransform();
    RectTransform* content = UiFactory::CreateRect("Content", bt, {0, 0}, {540, 760});
    Transform* c = content->GetTransform();
    W::Panel(c, "Face", {0, 0}, {516, 736}, C::Paper, 30)->raycastTarget = false;
    Image* frame = W::Panel(c, "IconFrame", {0, 196}, {476, 280}, C::Panel, 22);
    frame->raycastTarget = false;
    Image* icon = UiFactory::CreateImage("Icon", frame->GetTransform(), Color::White(), {0, 0}, {460, 264});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    Text* name = W::Label(c, "Name", "", 44, {0, 18}, {500, 64}, C::Ink);
    // The name is shrunk from 44 down to 28 to fit its box. Wrap and Truncate hold it to the box,
    // so a name that is still too long is cut instead of running over the stars.
    name->resizeTextForBestFit = true;
    name->resizeTextMaxSize = 44;
    name->resizeTextMinSize = 28;
    name->horizontalOverflow = HorizontalWrapMode::Wrap;
    name->verticalOverflow = VerticalWrapMode::Truncate;
    std::vector<Ref<GameObject>> stars;
    for (int i = 0; i < 5; ++i) {
        // Five stars around the middle at steps of 62, from -124 to 124.
        const float x = (static_cast<float>(i) - 2.0f) * 62.0f;
        W::IconImage(c, "StarSlot" + std::to_string(i), MenuIcon::Star, {x, -44}, 54, C::PaperShade);
        // The gold star lies exactly over its grey slot. Only the gold ones go into `stars`, from
        // left to right, so showing the first three gives three out of five and the slots stay
        // visible.
        Image* star = W::IconImage(c, "Star" + std::to_string(i), MenuIcon::Star, {x, -44}, 54, C::Gold);
        star->GetGameObject()->SetActive(false);
        stars.emplace_back(star->GetGameObject());
    }
    Text* best = W::Label(c, "BestScore", "Best Score: 0", 30, {0, -100}, {480, 40}, C::PanelLight, false);
    Text* props =
        W::Label(c, "PropLocation", "Prop Location: 0", 30, {0, -140}, {480, 40}, C::PanelLight, false);

    // The reward area: icon, name, progress bar with its figure, the claim button and prompt.
    Image* area = W::Panel(c, "Reward", {0, -218}, {476, 104}, C::PaperShade, 22);
    area->raycastTarget = false;
    Transform* a = area->GetTransform();
    Image* rewardIcon = UiFactory::CreateImage("RewardIcon", a, Color::White(), {-184, 0}, {84, 84});
    rewardIcon->preserveAspect = true;
    rewardIcon->raycastTarget = false;
    Text* rewardName =
        W::Label(a, "RewardName", "", 28, {36, 24}, {330, 40}, C::Ink, true, TextAnchor::MiddleLeft);
    Image* track = W::Panel(a, "Track", {36, -18}, {330, 30}, C::White, 15);
    track->raycastTarget = false;
    // The bar stays white because its colour comes from the sprite, orange or red, which are set
    // with the card's fields below. It is filled from 0 to 1 across its full width, so progress
    // needs no change of size.
    Image* bar = UiFactory::CreateImage("Bar", track->GetTransform(), C::White, {0, 0}, {330, 30});
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0;
    bar->raycastTarget = false;
    // Made after the bar on the same track, so the figure stays readable over the filled part.
    Text* amount = W::Label(track->GetTransform(), "Amount", "0%", 24, {0, 0}, {330, 30}, C::Ink);
    Image* mark = UiFactory::CreateImage("Mark", a, Color::White(), {206, 26}, {44, 44});
    mark->raycastTarget = false;
    // The prompt has the same place and size as the reward area and is made after it, so it covers
    // the progress when shown.
    Image* prompt = W::Panel(c, "ClaimPrompt", {0, -218}, {476, 104}, C::Orange, 22);
    prompt->raycastTarget = false;
    W::Label(prompt->GetTransform(), "Text", "REWARD READY!", 30, {-70, 0}, {300, 60}, C::White);
    Button* claim = W::Button(prompt->GetTransform(), "ClaimButton", "CLAIM", {150, 0}, {150, 80}, C::Green,
                              28, MenuIcon::Film);
    // The button is hidden on its own as well as with the prompt, so both objects have to be
    // switched on before it can be pressed.
    claim->GetGameObject()->SetActive(false);
    prompt->GetGameObject()->SetActive(false);

    Button* playButton = W::Button(c, "PlayButton", Utf8::ToUpper(Sl::GetValue("Play")), {0, -318}, {300, 80},
                                   C::Orange, 40, MenuIcon::Play);

    // The lock over a level the player does not own, with its price on the coin button.
    Image* lock = W::Panel(c, "Lock", {0, 0}, {516, 736}, C::Ink.WithAlpha(0.78f), 30);
    // The lock panel lies over the rest of the content, and its raycast target is not turned off
    // as on the other panels. While it is shown, the play button under it gets no presses; the
    // coin button is its child and still does.
    Image* lockImage =
        W::IconImage(lock->GetTransform(), "LockImage", MenuIcon::Lock, {0, 120}, 150, C::White);
    Button* gold = W::Button(lock->GetTransform(), "GoldBuyButton", "0", {0, -80}, {320, 110}, C::Gold, 44,
                             MenuIcon::Coin, C::Ink);
    // Relies on the button's label being a child named "Text". The "0" on it stands until the card
    // is given a price.
    Text* price = gold->GetTransform()->Find("Text")->GetGameObject()->GetComponent<Text>();
    lock->GetGameObject()->SetActive(false);

    auto* tile = card->AddComponent<LevelScrollElement>();
    // The card gets the paths of the whole list, not of one level, so which of them it shows still
    // has to be chosen for each copy.
    tile->LevelList = levels;
    tile->_image = icon;
    tile->_text = name;
    tile->_lock = lock->GetGameObject();
    tile->_lockImage = lockImage;
    tile->_buyPrice = price;
    tile->GoldBuyButton = gold;
    tile->PlayButton = playButton;
    tile->BestScoreTXT = best;
    tile->PropLocation = props;
    tile->Stars = stars;
    tile->RewardName = rewardName;
    tile->RewardVehicleImage = rewardIcon;
    tile->UnlockRewardAmountTxt = amount;
    tile->UnlockRewardAmountImage = bar;
    tile->WatchAdBTN = claim->GetGameObject();
    tile->_watchAdToLevelRewardText = prompt->GetGameObject();
    tile->_iconRewardImage = mark;
    tile->_iconReward = MenuArt::Icon(MenuIcon::Check, 44);
    tile->_iconRewardLost = MenuArt::Icon(MenuIcon::Star, 44);
    // Both bar pictures are 330 by 30, the size of the bar itself, so one can be swapped for the
    // other without touching the layout. The orange one is in use from the start.
    tile->_redBar = MenuArt::Shapes("RewardBarReady", Pill(330, 30, C::Red), 330, 30);
    tile->_lightBar = MenuArt::Shapes("RewardBar", Pill(330, 30, C::Orange), 330, 30);
    bar->sprite = tile->_lightBar;
    tile->_content = content->GetGameObject();
    return card;
}

// As large as a level card, so it fills one place in the same row. It has no button, and its face
// takes no presses.
GameObject* BuildComingSoon(Transform* parent) {
    RectTransform* root = UiFactory::CreateRect("ComingSoon", parent, {0, 0}, {540, 760});
    root->GetGameObject()->AddComponent<CanvasGroup>();
    Image* face = W::Panel(root->GetTransform(), "Face", {0, 0}, {540, 760}, C::Panel, 40);
    face->raycastTarget = false;
    W::IconImage(face->GetTransform(), "Icon", MenuIcon::Clock, {0, 90}, 180, C::Orange);
    Text* label =
        W::Label(face->GetTransform(), "Text", Sl::GetValue("ComingSoonLevels"), 40, {0, -120}, {440, 200});
    label->horizontalOverflow = HorizontalWrapMode::Wrap;
    return root->GetGameObject();
}

LevelsScreen* BuildLevelsScreen(Transform* canvas) {
    RectTransform* rect = FullScreen("LevelsScreen", canvas);
    Transform* root = rect->GetTransform();
    Text* title = W::Label(root, "Title", Sl::GetValue("SELECTLEVEL"), 76, {0, 0}, {1100, 110});
    W::Anchor(title->GetRectTransform(), {0.5f, 1}, {0, -40});

    std::vector<std::string> levelPaths;
    // The cards get full resource paths, with the same folder that MenuDemo loads its level from:
    // a level named "A" becomes "LevelsNew/A".
    for (const std::string& n : App::LevelNames()) levelPaths.push_back("LevelsNew/" + n);

    // The carousel: a view over the whole width, a row of cards, and the scrollbar it snaps by.
    const TileRow row = MakeTileRow(root, -20, {540, 760}, 56, 690);
    // The side padding of 690 is (1920 - 540) / 2, so on a view 1920 wide the first and the last
    // card can both stop in the middle. A new card width needs a new padding.
    RectTransform* view = row.view;
    ScrollRect* scroll = row.scroll;
    RectTransform* content = row.content;
    // Without inertia the row stops as soon as it is let go, and no leftover speed works against
    // the snapping.
    scroll->inertia = false;
    scroll->decelerationRate = 0.05f;

    Image* track = W::Panel(root, "ScrollTrack", {0, -468}, {520, 14}, C::White.WithAlpha(0.18f), 7);
    // The handle is made with no size, as Stretch fits it to the track on the next line.
    Image* handle = W::Panel(track->GetTransform(), "Handle", {0, 0}, {0, 0}, C::Orange, 7);
    handle->GetRectTransform()->Stretch();
    auto* scrollbar = track->GetGameObject()->AddComponent<Scrollbar>();
    scrollbar->handleRect = handle->GetRectTransform();
    scrollbar->targetGraphic = handle;
    // This ties the row and the bar together: dragging the row moves the bar, and setting the
    // bar's value moves the row, which is what the snapping needs.
    scroll->horizontalScrollbar = scrollbar;

    // The pattern hangs on the screen's root and not on the content, so it takes no place in the
    // row and adds nothing to its width.
    GameObject* prefab = BuildLevelCard(root, levelPaths);
    prefab->SetActive(false);
    // This tile goes straight into the row before there are any cards, so it is first there. To
    // end up last it has to be placed again once the cards are in.
    GameObject* soon = BuildComingSoon(content->GetTransform());

    Button* prev = W::RoundButton(root, "PrevButton", MenuIcon::ArrowLeft, {-860, -20}, 110, C::Ink);
    Button* next = W::RoundButton(root, "NextButton", MenuIcon::ArrowRight, {860, -20}, 110, C::Ink);

    // The snapping sits on the content beside the cards it lines up, and it gets the track as an
    // object, not as a Scrollbar.
    auto* swipe = content->GetGameObject()->AddComponent<SwipeMenu>();
    swipe->scrollbar = track->GetGameObject();
    swipe->PrevBtn = prev;
    swipe->NextBtn = next;

    auto* panel = view->GetGameObject()->AddComponent<LevelSelectPanel>();
    panel->_elementPrefab = prefab;
    panel->_content = content->GetTransform();
    panel->_comingSoon = soon;

    // The screen's own balance, in the same place as the wallet's counter.
    Text* coins = W::CoinsPill(root, C::Ink, "Coin");
    // The counter is added to the very object that holds the Text, so the screen works with it and
    // not with the label.
    auto* counter = coins->GetGameObject()->AddComponent<DynamicText>();

    LevelsScreen* screen = AddScreen<LevelsScreen>(rect, true);
    screen->_levelSelectPanel = panel;
    screen->_coinsText = counter;
    return screen;
}

// ------------------------------------------------------------------ replay list

GameObject* BuildReplayTile(Transform* parent) {
    // Built like the level card: a catcher at the back, the tile's own button on the root, and all
    // that is seen under Content. Name and description stay empty until a copy is given its
    // replay.
    RectTransform* root = UiFactory::CreateRect("ReplayScrollElement", parent, {0, 0}, {460, 480});
    GameObject* tile = root->GetGameObject();
    // The tile's own button: a transparent picture over the whole tile takes the press.
    UiFactory::CreateImage("Hit", root->GetTransform(), Color::Clear(), {0, 0}, {460, 480});
    Button* own = tile->AddComponent<Button>();
    own->transition = SelectableTransition::None;
    RectTransform* content = UiFactory::CreateRect("Content", root->GetTransform(), {0, 0}, {460, 480});
    Transform* c = content->GetTransform();
    W::RaisedPanel(c, "Face", {0, 0}, {460, 480}, C::Paper, 36)->raycastTarget = false;
    Image* frame = W::Panel(c, "IconFrame", {0, 110}, {400, 200}, C::Panel, 24);
    frame->raycastTarget = false;
    W::IconImage(frame->GetTransform(), "Icon", MenuIcon::Film, {0, 0}, 150, C::Orange)->raycastTarget = false;
    Text* name = W::Label(c, "Name", "", 40, {0, -28}, {420, 60}, C::Ink);
    name->resizeTextForBestFit = true;
    name->resizeTextMaxSize = 40;
    name->resizeTextMinSize = 24;
    Text* desc =
        W::Label(c, "Description", "", 28, {0, -150}, {420, 150}, C::PanelLight, false, TextAnchor::UpperCenter);
    desc->horizontalOverflow = HorizontalWrapMode::Wrap;
    // The button is the last part made, so it lies over the catcher and takes its presses before
    // the tile does. Its top is at 200 + 43 = 243, a little above the tile's edge at 240 but
    // inside the view, which MakeTileRow makes 520 high and so cuts at 260.
    Button* remove = W::RoundButton(c, "RemoveButton", MenuIcon::Trash, {190, 200}, 86, C::Red);

    auto* element = tile->AddComponent<ReplayScrollElement>();
    element->_nameText = name;
    element->_descText = desc;
    element->_removeButton = remove;
    element->_content = content->GetGameObject();
    return tile;
}

ReplaysScreen* BuildReplaysScreen(Transform* canvas) {
    RectTransform* rect = FullScreen("ReplaysScreen", canvas);
    Transform* root = rect->GetTransform();
    Text* title = W::Label(root, "Title", Utf8::ToUpper(Sl::GetValue("Replays")), 76, {0, 0}, {1100, 110});
    W::Anchor(title->GetRectTransform(), {0.5f, 1}, {0, -40});

    // The replays do not snap to the middle, so the padding is just a margin of 120 at both ends.
    const TileRow row = MakeTileRow(root, -40, {460, 480}, 48, 120);

    // Kept outside the row and hidden, for the same reason as the level card's pattern.
    GameObject* prefab = BuildReplayTile(root);
    prefab->SetActive(false);
    auto* panel = row.view->GetGameObject()->AddComponent<ReplaySelectPanel>();
    panel->_elementPrefab = prefab;
    panel->_content = row.content->GetTransform();

    ReplaysScreen* screen = AddScreen<ReplaysScreen>(rect, true);
    screen->_replaySelectPanel = panel;
    return screen;
}

// ------------------------------------------------------------------ statistics

StatisticsScreen* BuildStatisticsScreen(Transform* canvas) {
    // The screen lays two grids over each other, one with the backgrounds and one with the texts,
    // and gives the screen component one hidden row as a pattern for the texts.
    RectTransform* rect = FullScreen("StatisticsScreen", canvas);
    Transform* root = rect->GetTransform();
    Text* title = W::Label(root, "Title", Sl::GetValue("STATISTICS"), 76, {0, 0}, {1100, 110});
    W::Anchor(title->GetRectTransform(), {0.5f, 1}, {0, -40});
    Image* panel = W::RaisedPanel(root, "Panel", {0, -40}, {1560, 830}, C::Panel, 40);
    Transform* p = panel->GetTransform();

    // The two grids line up because cell and gap add up to the same step: 720 + 40 and 660 + 100
    // are both 760. The left padding of 30 then centres a text 660 wide on a background of 720.
    // Change one of these numbers and the others have to follow.
    auto grid = [&](const std::string& name, Vector2 cell, Vector2 spacing, int paddingLeft) {
        RectTransform* r = UiFactory::CreateRect(name, p, {0, 0}, {1480, 760});
        auto* g = r->GetGameObject()->AddComponent<GridLayoutGroup>();
        g->cellSize = cell;
        g->spacing = spacing;
        g->constraint = GridConstraint::FixedColumnCount;
        g->constraintCount = 2;
        g->startAxis = GridAxis::Vertical;
        g->childAlignment = TextAnchor::UpperLeft;
        g->paddingLeft = paddingLeft;
        g->paddingTop = 14;
        return r->GetTransform();
    };
    // Row backgrounds, then the rows on the same grid (8 rows in two columns, top to bottom).
    Transform* backs = grid("RowBackgrounds", {720, 80}, {40, 14}, 0);
    // Fifteen in two columns give eight on the left and seven on the right, and eight rows need 14
    // + 8 * 80 + 7 * 14 = 752 of the 760 there. The columns fill downwards, so the ninth starts
    // the right one; its index 8 is even, which gives both columns the same shade at the top. The
    // number of statistics has to agree with this count.
    for (int i = 0; i < 15; ++i) {
        W::Panel(backs, "Row" + std::to_string(i), {0, 0}, {720, 80},
                 i % 2 == 0 ? C::PanelLight : C::PanelLight.WithAlpha(0.6f), 20)
            ->raycastTarget = false;
    }
    Transform* rows = grid("Rows", {660, 80}, {100, 14}, 30);
    Text* row = W::Label(rows, "StatRow", "", 32, {0, 0}, {660, 80}, C::Paper, false, TextAnchor::MiddleLeft);
    // The value is a child stretched over the whole row and aligned right, so name and figure
    // share one line and a copy of the row brings both.
    Text* value = W::Label(row->GetTransform(), "Value", "0", 36, {0, 0}, {660, 80}, C::Gold, true,
                           TextAnchor::MiddleRight);
    value->GetRectTransform()->Stretch();
    row->GetGameObject()->SetActive(false);

    StatisticsScreen* screen = AddScreen<StatisticsScreen>(rect, true);
    screen->_statItem = row->GetGameObject();
    return screen;
}

// ------------------------------------------------------------------ customization

struct Picker {
    // The field belongs to its game object. The toggles are in the order of the colour table, so
    // toggle 0 stands for colour 0.
    ListField* field;
    std::vector<Ref<Toggle>> toggles;
};

// Builds one colour choice: a caption, the number of the chosen colour, arrows to step through and
// a swatch for each colour in the table. The ListField joins the arrows, the number and the
// toggles, and the shared ToggleGroup keeps to one swatch at a time.
Picker BuildPicker(Transform* parent, const std::string& name, const std::string& caption, float y,
                   const App::ColorTable& colors) {
    RectTransform* rect = UiFactory::CreateRect(name, parent, {300, y}, {880, 220});
    Transform* r = rect->GetTransform();
    W::Label(r, "Caption", caption, 40, {-250, 70}, {380, 60}, C::Ink, true, TextAnchor::MiddleLeft);
    Text* value =
        W::Label(r, "Value", "1", 34, {330, 70}, {200, 60}, C::PanelLight, true, TextAnchor::MiddleRight);
    Button* prev = W::RoundButton(r, "Prev", MenuIcon::ArrowLeft, {-424, -30}, 76, C::Ink);
    Button* next = W::RoundButton(r, "Next", MenuIcon::ArrowRight, {424, -30}, 76, C::Ink);
    RectTransform* row = UiFactory::CreateRect("Swatches", r, {0, -30}, {720, 90});
    auto* group = row->GetGameObject()->AddComponent<ToggleGroup>();
    Picker picker;
    for (size_t i = 0; i < colors.size(); ++i) {
        // The row is laid out for nine colours: taking 4 away puts them from -320 to 320 at steps
        // of 80, within the 720 of the row. A table of another length needs another middle here
        // and another total in the text below.
        const float x = (static_cast<float>(i) - 4.0f) * 80.0f;
        // The cells are named from 1, as the number shown to the player is.
        RectTransform* cell =
            UiFactory::CreateRect(std::to_string(i + 1), row->GetTransform(), {x, 0}, {70, 70});
        Image* swatch = W::Panel(cell->GetTransform(), "Swatch", {0, 0}, {66, 66}, colors[i], 18);
        Image* check = W::IconImage(swatch->GetTransform(), "Check", MenuIcon::Check, {0, 0}, 40, C::Ink);
        auto* toggle = cell->GetGameObject()->AddComponent<Toggle>();
        toggle->targetGraphic = swatch;
        // The check mark is the toggle's graphic, so it shows only on the swatch that is on.
        toggle->graphic = check;
        toggle->SetGroup(group);
        picker.toggles.emplace_back(toggle);
    }
    auto* field = rect->GetGameObject()->AddComponent<ListField>();
    field->_prevButton = prev;
    field->_nextButton = next;
    field->_valueText = value;
    field->toggles = picker.toggles;
    field->TextValueProcessor = [](const std::string& v) { return v + " / 9"; };
    picker.field = field;
    return picker;
}

// Camera and level come from the demo and may be null when it could not be built; they are only
// stored here.
CustomizationScreen* BuildCustomizationScreen(Transform* canvas, Camera* camera, Transform* level) {
    RectTransform* rect = FullScreen("CustomizationScreen", canvas);
    Transform* root = rect->GetTransform();
    Text* title = W::Label(root, "Title", Sl::GetValue("COLORS"), 76, {0, 0}, {1100, 110});
    W::Anchor(title->GetRectTransform(), {0.5f, 1}, {0, -40});
    Image* panel = W::RaisedPanel(root, "Panel", {0, -40}, {1640, 800}, C::Paper, 40);
    Transform* p = panel->GetTransform();

    // The preview: the sky with the decoration strip over the ground.
    Image* frame = W::Panel(p, "Preview", {-500, 0}, {540, 640}, C::Ink, 30);
    frame->raycastTarget = false;
    Image* sky = W::Panel(frame->GetTransform(), "Sky", {0, 60}, {508, 488}, C::White, 22);
    sky->raycastTarget = false;
    RectTransform* strip = UiFactory::CreateRect("Parallax", frame->GetTransform(), {0, -80}, {508, 200});
    // The three strips step down by 40, at 40, 0 and -40, and each lies over the one before.
    for (int i = 0; i < 3; ++i) {
        Image* hills = UiFactory::CreateImage("Hills" + std::to_string(i), strip->GetTransform(), C::White,
                                              {0, 40.0f - 40.0f * static_cast<float>(i)}, {508, 150});
        hills->raycastTarget = false;
    }
    // The ground is made last and covers the foot of the hills. Its top is at -168 while the sky
    // ends at -184, so the overlap of 16 also leaves no gap between the two.
    Image* ground = W::Panel(frame->GetTransform(), "Ground", {0, -236}, {508, 136}, C::White, 22);
    ground->raycastTarget = false;

    // Both pickers sit to the right of the preview, one above the other: 220 high each, they cover
    // 60 to 280 and -260 to -40.
    Picker back = BuildPicker(p, "SkyPicker", "SKY", 170, App::BackGroundColors());
    Picker floor = BuildPicker(p, "GroundPicker", "GROUND", -150, App::GroundColors());

    CustomizationScreen* screen = AddScreen<CustomizationScreen>(rect, true);
    screen->_backGround = sky;
    screen->_ground = ground;
    screen->_parallax = strip->GetTransform();
    screen->_backGroundField = back.field;
    screen->_groundField = floor.field;
    screen->_backGroundFieldToggles = back.toggles;
    screen->_groundColorToggles = floor.toggles;
    screen->_camera = camera;
    screen->_level = level;
    return screen;
}

}  // namespace

// The steps follow from what each one needs. App is set up first, because the demo and the screens
// read its level names and colours. The demo comes before the canvas, because the customization
// screen and the controller get its camera and level.
void BuildMenuScene() {
    App::Init();
    AddPersistentUi();
    // The demo behind the menu, with the menu camera. Its templates wake as they are made:
    // the demo reads their parts and slots to put them together.
    const MenuDemo demo = MenuDemo::Build();
    // From here to EndBuild the objects are made but do not wake yet, so fields can be set in any
    // order. The demo above stays outside, since it has to wake at once.
    Engine& engine = Engine::Current();
    engine.BeginBuild();

    // The level may be null when the demo found none to load, so the code that uses it has to
    // allow for that.
    Camera* camera = demo.camera ? demo.camera->Camera() : nullptr;
    Transform* level = demo.level.Get();

    Canvas* canvas = UiFactory::CreateCanvas("MenuCanvas", 0);
    canvas->GetGameObject()->AddComponent<CustomCanvasScalerMatch>();
    Transform* c = canvas->GetTransform();
    // Made before the screens, so it lies behind them. It starts fully transparent and switched
    // off, but once active it takes the presses meant for whatever is behind it, however faint it
    // is.
    Image* dim = UiFactory::CreateBackdrop(c, C::Night.WithAlpha(0.0f), "WhiteBack");
    dim->raycastTarget = true;
    dim->GetGameObject()->SetActive(false);

    MainScreen* main = BuildMainScreen(c);
    LevelsScreen* levelsScreen = BuildLevelsScreen(c);
    StatisticsScreen* statistics = BuildStatisticsScreen(c);
    CustomizationScreen* customization = BuildCustomizationScreen(c, camera, level);
    CustomLevelsScreen* customLevels = BuildCustomLevelsScreen(c);
    ReplaysScreen* replays = BuildReplaysScreen(c);

    // Made after the six screens above, so it dims them, and before the panels that open over it.
    // Both the main screen and OffBgGame hold this one object.
    Image* panelBg = UiFactory::CreateBackdrop(c, C::Night.WithAlpha(0.7f), "PanelBg");
    panelBg->GetGameObject()->SetActive(false);
    main->_panelBg = panelBg->GetGameObject();
    // Over the panel background, which the main screen shows behind it.
    ArchivementScreeen* achievements = BuildArchivementScreen(c);
    main->_panelFindMatch = BuildFindMatchPanel(c)->GetGameObject();
    // Over the panel background: the wheel (which the main screen opens with it) and the bonus.
    SpinScreen* spin = BuildSpinScreen(c);
    // Needs the main screen finished first, as the countdown is attached to its bonus button.
    const OnlineBonus bonus = BuildOnlineBonus(c, main->_OnlineBonusButton->GetTransform());
    main->_panelOnlineBonus = bonus.panel;
    main->_timerScreen = bonus.timer;

    // The back buttons come after the panels and so stay over them. The dark and the light one
    // share the same spot, and the stack gets both to choose from.
    Button* back = W::RoundButton(c, "BackButton", MenuIcon::Back, {0, 0}, 120, C::Ink);
    W::Anchor(back->GetComponent<RectTransform>(), {0, 1}, {44, -44});
    Button* whiteBack = W::RoundButton(c, "WhiteBackButton", MenuIcon::Back, {0, 0}, 120, C::Paper, C::Ink);
    W::Anchor(whiteBack->GetComponent<RectTransform>(), {0, 1}, {44, -44});
    // The last thing made on the canvas, so it opens over the back buttons too.
    main->_cheatModePopUp = BuildSandboxUnlockPopUp(c, main->_unlockCheatModeButton.Get());

    GameObject* menu = GameObject::Create("Menu");
    // The online match's search names the opponent through the scene's Help.
    menu->AddComponent<Help>()->connectionCheckUrl = ServiceKeys::Current().probeUrl;
    auto* offBg = menu->AddComponent<OffBgGame>();
    offBg->bg = panelBg->GetGameObject();
    auto* stack = menu->AddComponent<MenuScreensManager>();
    // The stack knows only the screens in this list, so a new screen has to be added here as well.
    // The match panel, the bonus and the sandbox pop-up are missing on purpose: the main screen
    // holds those itself.
    stack->_screens = {Ref<BaseMenuScreen>(main), Ref<BaseMenuScreen>(levelsScreen),
                       Ref<BaseMenuScreen>(statistics), Ref<BaseMenuScreen>(customization),
                       Ref<BaseMenuScreen>(customLevels), Ref<BaseMenuScreen>(achievements),
                       Ref<BaseMenuScreen>(spin), Ref<BaseMenuScreen>(replays)};
    stack->_whiteBack = dim;
    stack->_backButton = back;
    stack->_whiteBackButton = whiteBack;
    auto* controller = menu->AddComponent<MainMenu>();
    // What the demo could not build arrives here empty, and the menu then runs without it.
    controller->_level = level;
    controller->_cameraFollow = demo.camera;
    controller->_doll = demo.doll;
    controller->_vehicle = demo.vehicle;
    controller->_props = demo.props;

    // Now the canvas and the menu object wake, with all the links above in place. A field set
    // after this line would come too late for anything read on waking.
    engine.EndBuild();
    // The demo shows the course only, not its prop slots (the level finds them when it wakes).
    if (level) {
        // The prop sets were placed from these slots while the demo was built, so hiding the slots
        // now does not affect them.
        if (auto* root = level->GetGameObject()->GetComponent<Level>())
            root->SetPropPlaceholdersVisibility(false);
    }
}

}  // namespace zorvane
