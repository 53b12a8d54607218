// The game scene's reward screens: the trial offer, try-a-hero, the mystery boxes and the
// free-coins window, in the menus' look.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/scenes/RunRewardScreens.h"
#include "game/ui/DynamicText.h"
#include "game/ui/FreeCoinsWindow.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/MysteryBox.h"
#include "game/ui/MysteryBoxScreen.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/TryHeroButtonAnimation.h"
#include "game/ui/TryHeroPopUp.h"

namespace zorvane {

using namespace zv;

namespace {

using W = MenuWidgets;
using C = MenuColors;



// A gift box of one grade, closed or with its lid up and a glow behind.
std::shared_ptr<Sprite> BoxPicture(const std::string& key, Color body, Color ribbon, bool open) {
    // The picture is described as JSON, so colours go in as hex text. The outline is a darker
    // shade of the body, which lets a new grade be added with just two colours.
    const std::string b = MenuArt::Hex(body), d = MenuArt::Hex(MenuWidgets::Darker(body)), r = MenuArt::Hex(ribbon);
    // Shapes are painted in list order, later ones on top. The glow must therefore be pushed first
    // and the ribbon after the body.
    Json shapes = Json::array();
    if (open)
        shapes.push_back({{"type", "circle"}, {"center", {0, 10}}, {"radius", 118}, {"fill", "#fff4c2"}});
    // The body reaches from y = -110 to y = 30. The closed lid starts at 42 - 23 = 19, so it
    // overlaps the body by 11 and leaves no gap.
    shapes.push_back({{"type", "rect"}, {"center", {0, -40}}, {"size", {180, 140}}, {"radius", 14}, {"fill", b},
                      {"outline", d}, {"outlineWidth", 8}});
    shapes.push_back({{"type", "rect"}, {"center", {0, -40}}, {"size", {34, 140}}, {"fill", r}});
    if (open) {
        // The raised lid is the closed one made slightly narrower, shifted left and up, and turned
        // by 18 degrees. It carries no ribbon or bow.
        shapes.push_back({{"type", "rect"}, {"center", {-30, 92}}, {"size", {200, 46}}, {"radius", 12}, {"fill", b},
                          {"outline", d}, {"outlineWidth", 8}, {"rotation", 18}});
    } else {
        shapes.push_back({{"type", "rect"}, {"center", {0, 42}}, {"size", {204, 46}}, {"radius", 12}, {"fill", b},
                          {"outline", d}, {"outlineWidth", 8}});
        shapes.push_back({{"type", "rect"}, {"center", {0, 42}}, {"size", {34, 46}}, {"fill", r}});
        // Two circles side by side form the bow. Their lowest point is 82 - 22 = 60 and the lid's
        // top is 65, so the bow sits into the lid.
        shapes.push_back({{"type", "circle"}, {"center", {-26, 82}}, {"radius", 22}, {"fill", r}});
        shapes.push_back({{"type", "circle"}, {"center", {26, 82}}, {"radius", 22}, {"fill", r}});
    }
    return MenuArt::Shapes(key, shapes, 240, 240);
}

}  // namespace

// ------------------------------------------------------------------ trial offer

RewardScreen* BuildTrialOffer(Transform* canvas) {
    // The root fills the canvas and stays active, since it carries both the trial line and the
    // offer. Only the inner PanelReward object is switched on and off, so the line can be seen
    // while the offer is closed.
    RectTransform* root = UiFactory::CreateRect("RewardScreen", canvas);
    root->Stretch();
    Transform* r = root->GetTransform();
    // The line of a running trial, on a dark strip under the goal board.
    Image* strip = W::Panel(r, "TrialStrip", {0, 0}, {1000, 56}, C::Ink.WithAlpha(0.82f), 28);
    // The strip lies over the running game, so it must let touches through.
    strip->raycastTarget = false;
    W::Anchor(strip->GetRectTransform(), {0.5f, 1}, {0, -360});
    Text* line = W::Label(strip->GetTransform(), "TrialLine", "", 32, {0, 1}, {980, 56}, C::Gold);
    // A long line runs on past the sides; wrapping would push a second row out of the strip, which
    // is just 56 high.
    line->horizontalOverflow = HorizontalWrapMode::Overflow;

    RectTransform* panelRoot = UiFactory::CreateRect("PanelReward", r);
    panelRoot->Stretch();
    // Made before the panel so that it lies behind it.
    Image* dim = UiFactory::CreateBackdrop(panelRoot->GetTransform(), C::Night.WithAlpha(0.6f), "Dim");
    (void)dim;
    Image* panel = W::RaisedPanel(panelRoot->GetTransform(), "Panel", {0, 0}, {900, 620}, C::Paper, 44);
    Transform* p = panel->GetTransform();
    W::Label(p, "Title", "FREE TRIAL", 64, {0, 240}, {800, 90}, C::Ink);
    Image* iconBack = W::Panel(p, "IconBack", {0, 70}, {300, 200}, C::PaperShade, 30);
    iconBack->raycastTarget = false;
    // No picture is given yet; the screen receives this image together with the coin and bone
    // pictures below.
    Image* icon = UiFactory::CreateImage("Icon", iconBack->GetTransform(), Color::White(), {0, 0}, {150, 150});
    icon->raycastTarget = false;
    // Pictures of other proportions are fitted and not stretched: one of 300 by 150 is drawn as
    // 150 by 75 in this square.
    icon->preserveAspect = true;
    // The label's right edge is at 60 + 140 = 200, which is 50 beyond the plate's edge at 150.
    // With right alignment, a text that is too long spills to the left across the icon.
    Text* iconLabel = W::Label(iconBack->GetTransform(), "Label", "", 56, {60, -50}, {280, 80}, C::GoldDark, true,
                               TextAnchor::MiddleRight);
    iconLabel->horizontalOverflow = HorizontalWrapMode::Overflow;
    Text* question = W::Label(p, "Question", "", 36, {0, -95}, {800, 110}, C::Ink, false);
    Button* no = W::Clickable(W::Button(p, "NoThanksButton", "NO, THANKS", {-200, -225}, {340, 110}, C::Muted, 40));
    Button* get = W::Clickable(
        W::Button(p, "GetRewardButton", "TRY IT", {200, -225}, {340, 110}, C::Green, 44, MenuIcon::Film));
    panelRoot->GetGameObject()->SetActive(false);

    // The component goes on the root and not on the hidden panel, so hiding the offer does not
    // switch off the code that runs it.
    auto* screen = root->GetGameObject()->AddComponent<RewardScreen>();
    screen->panelReward = panelRoot->GetGameObject();
    screen->noThanksButton = no;
    screen->getReward = get;
    screen->labelReward = line;
    screen->labelRewardQuestion = question;
    screen->labelText = iconLabel;
    screen->iconReward = icon;
    // Drawn at 150, the size of the icon's square, so it is shown without scaling.
    screen->coinImage = MenuArt::Icon(MenuIcon::Coin, 150);
    // A diagonal shaft with two knobs at each end. The knobs stand 8 to either side of the shaft's
    // end points, square to its direction, and having no outline and coming later they cover the
    // shaft's outline there.
    Json bone = Json::array({{{"type", "capsule"}, {"from", {-48, -48}}, {"to", {48, 48}}, {"radius", 16}, {"fill", "#f4f1e6"},
                              {"outline", MenuArt::Hex(C::Ink)}, {"outlineWidth", 5}},
                             {{"type", "circle"}, {"center", {-56, -40}}, {"radius", 20}, {"fill", "#f4f1e6"}},
                             {{"type", "circle"}, {"center", {-40, -56}}, {"radius", 20}, {"fill", "#f4f1e6"}},
                             {{"type", "circle"}, {"center", {56, 40}}, {"radius", 20}, {"fill", "#f4f1e6"}},
                             {{"type", "circle"}, {"center", {40, 56}}, {"radius", 20}, {"fill", "#f4f1e6"}}});
    screen->breakBone = MenuArt::Shapes("TrialBone", bone, 150, 150);
    return screen;
}

// ------------------------------------------------------------------ try-a-hero

TryHero BuildTryHero(Transform* canvas) {
    // The button and the pop-up are siblings under the canvas, so either can be hidden without the
    // other. The result carries both, as the caller needs the button as well as the pop-up.
    TryHero out;
    Button* button = W::Clickable(
        W::Button(canvas, "TryHeroButton", "TRY A HERO", {0, 0}, {300, 100}, C::Purple, 34, MenuIcon::Star));
    W::Anchor(button->GetComponent<RectTransform>(), {0, 0}, {40, 450});
    auto* pulse = button->GetGameObject()->AddComponent<TryHeroButtonAnimation>();

    // Unlike the other windows built here, the pop-up is left active; this function does not
    // decide whether it shows at first.
    RectTransform* root = UiFactory::CreateRect("TryHeroPopUp", canvas, {0, 0}, {760, 620});
    Transform* r = root->GetTransform();
    Image* panel = W::RaisedPanel(r, "Panel", {0, 0}, {760, 620}, C::Paper, 44);
    Transform* p = panel->GetTransform();
    W::Label(p, "Title", "TRY A HERO", 60, {0, 235}, {700, 90}, C::Ink);
    Image* iconBack = W::Panel(p, "IconBack", {0, 40}, {260, 260}, C::PaperShade, 30);
    iconBack->raycastTarget = false;
    // The star is shown until the hero image is given another picture.
    Image* icon = UiFactory::CreateImage("HeroIcon", iconBack->GetTransform(), Color::White(), {0, 0}, {220, 220},
                                         MenuArt::Icon(MenuIcon::Star, 160));
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    Text* voice = W::Label(p, "VoiceLine", "", 44, {0, -130}, {700, 70}, C::Purple);
    Button* watch = W::Clickable(W::Button(p, "WatchButton", "WATCH", {0, -230}, {360, 110}, C::Green, 44, MenuIcon::Film));
    Button* close = W::RoundButton(p, "CloseButton", MenuIcon::Close, {350, 280}, 96, C::Ink);

    auto* popUp = root->GetGameObject()->AddComponent<TryHeroPopUp>();
    popUp->_watchButton = watch;
    popUp->_closeButton = close;
    popUp->_heroIcon = icon;
    popUp->_heroVoiceLine = voice;
    // The two names are easily mixed up: _tryButton takes the button's transform, while
    // _tryHeroButton takes its animation component. Neither holds the Button itself.
    popUp->_tryButton = button->GetTransform();
    popUp->_tryHeroButton = pulse;
    out.button = button;
    out.popUp = popUp;
    return out;
}

// ------------------------------------------------------------------ mystery boxes

MysteryBoxScreen* BuildMysteryBoxScreen(Transform* canvas) {
    // The whole screen hangs under one root that ends up inactive, so the caller gets it hidden.
    // Captions, boxes and buttons need no hiding of their own for that.
    RectTransform* root = UiFactory::CreateRect("MysteryBoxScreen", canvas);
    root->Stretch();
    Transform* r = root->GetTransform();
    UiFactory::CreateBackdrop(r, C::Night.WithAlpha(0.82f), "Dim");
    W::Label(r, "Title", "MYSTERY BOX", 80, {0, 380}, {1200, 110}, C::Gold);
    // The captions of the row and of the second pick.
    auto caption = [&](const std::string& name, const std::string& text, Color colour) {
        Text* label = W::Label(r, name, text, 40, {0, 270}, {1400, 60}, colour, false);
        return label->GetGameObject();
    };
    GameObject* rare = caption("TextRareHolder", "Pick a box!", C::Paper);
    GameObject* holder = caption("TextHolder", "Watch an ad to open an epic box", C::Paper);
    GameObject* epic = caption("TextEpicHolder", "Epic boxes: pick one more!", C::Purple);
    GameObject* legendary = caption("TextLegendarayHolder", "Legendary boxes: pick one more!", C::Gold);
    GameObject* toLegendary = caption("WatchAdToGetLegendaryBoxTxt", "Watch an ad to open a LEGENDARY box!", C::Gold);
    // Only the row's own caption shows at first.
    for (GameObject* later : {holder, epic, legendary, toLegendary}) later->SetActive(false);
    Text* demo = W::Label(r, "TextDemo", "5 Epic Box", 30, {0, -250}, {800, 50}, C::Muted, false);

    MysteryBoxScreen* screen = root->GetGameObject()->AddComponent<MysteryBoxScreen>();
    // The pictures must be assigned before the loop below, which reads RareBox and OpenedRareBox
    // for the first row. Each picture has its own key. The legendary body is gold, so its ribbon
    // is red, as a gold one would not show.
    screen->RareBox = BoxPicture("BoxRare", C::Blue, C::Gold, false);
    screen->OpenedRareBox = BoxPicture("BoxRareOpen", C::Blue, C::Gold, true);
    screen->EpicBox = BoxPicture("BoxEpic", C::Purple, C::Gold, false);
    screen->OpenedEpicBox = BoxPicture("BoxEpicOpen", C::Purple, C::Gold, true);
    screen->LegendaryBox = BoxPicture("BoxLegendary", C::Gold, C::Red, false);
    screen->OpenedLegendaryBox = BoxPicture("BoxLegendaryOpen", C::Gold, C::Red, true);
    for (int i = 0; i < 3; ++i) {
        // The index is centred before scaling: 0, 1 and 2 give x = -420, 0 and 420. Boxes 300 wide
        // then leave gaps of 120.
        const float x = (static_cast<float>(i) - 1.0f) * 420.0f;
        Image* box = UiFactory::CreateImage("Box" + std::to_string(i), r, Color::White(), {x, 10}, {300, 300},
                                            screen->RareBox);
        // The button shares the object with the box image, which keeps its raycast target on
        // because it is what receives the touch.
        Button* button = W::Clickable(box->GetGameObject()->AddComponent<Button>());
        button->targetGraphic = box;
        box->GetGameObject()->AddComponent<MysteryBox>();
        // Box and OpenedBox are each appended once per pass, so the same index means the same
        // column in both lists.
        screen->Box.emplace_back(box->GetGameObject());

        // Same place and size as the closed box, so one can replace the other without a jump. It
        // takes no touches and so never blocks the button beneath it.
        Image* opened = UiFactory::CreateImage("OpenedBox" + std::to_string(i), r, Color::White(), {x, 10},
                                               {300, 300}, screen->OpenedRareBox);
        opened->raycastTarget = false;
        // The reward's icon and text are children of the opened box and appear and vanish with it.
        Image* icon = UiFactory::CreateImage("RewardIcon", opened->GetTransform(), Color::White(), {0, 40},
                                             {150, 150});
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        // The opened picture ends at y = -150, so a label centred at -170 straddles its lower
        // edge. Overflow keeps a long reward name on one row.
        Text* what = W::Label(opened->GetTransform(), "Text", "", 48, {0, -170}, {400, 70}, C::Gold);
        what->horizontalOverflow = HorizontalWrapMode::Overflow;
        screen->OpenedBox.emplace_back(opened->GetGameObject());
    }
    Button* up = W::Clickable(W::Button(r, "UpRateButton", "OPEN ANOTHER", {260, -380}, {460, 120}, C::Orange, 42,
                                     MenuIcon::Film));
    Button* back = W::Clickable(W::Button(r, "BackButton", "No, thanks", {-260, -380}, {400, 120}, C::Muted, 42));
    screen->UpRateButton = up;
    screen->BackButton = back;
    // Takes the label from inside the button so that the screen can change its words. It depends
    // on W::Button naming that child "Text" and giving it a Text component.
    screen->NoButtonText = back->GetTransform()->Find("Text")->GetGameObject()->GetComponent<Text>();
    screen->TextDemo = demo;
    screen->TextHolder = holder;
    screen->TextRareHolder = rare;
    screen->TextEpicHolder = epic;
    screen->TextLegendarayHolder = legendary;
    screen->WatchAdToGetLegendaryBoxTxt = toLegendary;
    root->GetGameObject()->SetActive(false);
    return screen;
}

// ------------------------------------------------------------------ free coins

FreeCoinsWindow* BuildFreeCoinsWindow(Transform* canvas) {
    // The backdrop is a sibling of the window, made first so that it lies behind. Because it is
    // not a child, showing or hiding the window does not affect it, and both must be switched
    // together.
    Image* black = UiFactory::CreateBackdrop(canvas, C::Night.WithAlpha(0.7f), "FreeCoinsBackdrop");
    black->GetGameObject()->SetActive(false);
    RectTransform* root = UiFactory::CreateRect("FreeCoinsWindow", canvas, {0, 0}, {760, 560});
    Transform* r = root->GetTransform();
    Image* panel = W::RaisedPanel(r, "Panel", {0, 0}, {760, 560}, C::Paper, 44);
    Transform* p = panel->GetTransform();
    W::Label(p, "Title", "FREE COINS", 64, {0, 200}, {700, 90}, C::Ink);
    Image* coin = W::IconImage(p, "Coin", MenuIcon::Coin, {-150, 30}, 150);
    Text* coins = W::Label(p, "Coins", "0", 96, {80, 30}, {340, 140}, C::GoldDark, true, TextAnchor::MiddleLeft);
    // The window is given this counter and not the plain text, so changes to the amount go through
    // DynamicText.
    auto* counter = coins->GetGameObject()->AddComponent<DynamicText>();
    Button* watch = W::Clickable(W::Button(p, "WatchButton", "WATCH", {170, -175}, {320, 110}, C::Green, 44, MenuIcon::Film));
    Button* cancel = W::Clickable(W::Button(p, "CancelButton", "LATER", {-170, -175}, {320, 110}, C::Muted, 44));
    root->GetGameObject()->SetActive(false);

    auto* window = root->GetGameObject()->AddComponent<FreeCoinsWindow>();
    window->_watchButton = watch;
    window->_cancelButton = cancel;
    window->_coinsText = counter;
    window->_coinIcon = coin;
    // Without this pointer the window could not reach its backdrop, which is outside its own tree.
    window->_black = black;
    return window;
}

}  // namespace zorvane
