/*
 * Builds what an online match adds to the run's canvas: two side panels at the top and a result
 * window. Small helpers make the repeated pieces, and the two build functions store the finished
 * widgets in the fields of Game and EndScreenFake, through which the running match reaches them.
 * AddOnlineMatch calls both and then installs two hooks in game.features, so the run can make and
 * start its opponent. Presses and real texts are not set here; the labels start with placeholders.
 */
#include "game/scenes/GameMatchScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/Sl.h"
#include "game/run/EndScreenFake.h"
#include "game/run/Game.h"
#include "game/scenes/MatchRiderMarks.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MenuWidgets.h"

namespace zorvane {

using namespace zv;

namespace {

using W = MenuWidgets;
using C = MenuColors;

// The widgets of one panel as plain pointers, used just long enough for BuildMatchHud to copy them
// into the controller's fields.
struct Side {
    Button* button;
    Text* name;
    Text* score;
};

// A side's panel: the name over the running total; pressing it follows that side's doll.
Side SidePanel(Transform* parent, const std::string& id, float x, Color accent) {
    // The anchor is the middle of the canvas's top edge. With x at -250 and 250 and a width of
    // 440, the two panels leave a gap of 60 units between them.
    Button* button = W::Button(parent, id + "Panel", "", {0, 0}, {440, 124}, C::Ink.WithAlpha(0.9f), 10);
    W::Anchor(button->GetComponent<RectTransform>(), {0.5f, 1}, {x, -30});
    Transform* b = button->GetTransform();
    // Nothing laid over the panel takes raycasts, here and below, so a press on the accent or a
    // text still lands on the button.
    W::Panel(b, "Accent", {-196, 0}, {16, 92}, accent, 8)->raycastTarget = false;
    Text* name = W::Label(b, "Name", "", 34, {10, 28}, {380, 50}, C::Paper, true);
    // A long name shrinks to fit its box, from size 34 down to 20 at the smallest.
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 20;
    name->resizeTextMaxSize = 34;
    Text* score = W::Label(b, "Score", "0", 44, {10, -24}, {380, 60}, C::Gold, true);
    for (Text* t : {name, score}) t->raycastTarget = false;
    return {button, name, score};
}

// Makes a bold text in a 360 x 70 box that shows "0" until it is given a value. The names of the
// result window come from here too, so they also start as "0".
Text* Value(Transform* parent, const std::string& name, float x, float y, int size = 40,
            Color color = C::Ink) {
    return W::Label(parent, name, "0", size, {x, y}, {360, 70}, color, true);
}

// The pill is built complete and then switched off, so showing the winner takes no more than
// SetActive(true) on the object returned. At height 310 it stands above the name of its column,
// which is at 240.
GameObject* WinnerMark(Transform* parent, const std::string& name, float x) {
    Image* pill = W::Panel(parent, name, {x, 310}, {300, 70}, C::Green, 35);
    pill->raycastTarget = false;
    W::IconImage(pill->GetTransform(), "Trophy", MenuIcon::Trophy, {-96, 0}, 50, C::Gold);
    W::Label(pill->GetTransform(), "Text", "WINNER", 36, {30, 0}, {200, 60}, C::White);
    pill->GetGameObject()->SetActive(false);
    return pill->GetGameObject();
}

}  // namespace

// Each panel goes to the controller twice, as a button and as the GameObject that carries it.
// Deactivating _scoreMainCharacter or _scoreNPCCharacter therefore takes that side's button, name
// and score away as well.
void BuildMatchHud(Transform* canvas, Game& game) {
    RectTransform* root = UiFactory::CreateRect("MatchHud", canvas);
    root->Stretch();
    const Side player = SidePanel(root->GetTransform(), "Player", -250, C::Blue);
    const Side opponent = SidePanel(root->GetTransform(), "Opponent", 250, C::Red);
    // The mark is a child of the player's panel and moves and hides with it. Its height of 62 is
    // half the panel's 124, so it sits across the top edge.
    Image* you = W::Panel(player.button->GetTransform(), "YouMark", {-170, 62}, {110, 44}, C::Blue, 22);
    you->raycastTarget = false;
    W::Label(you->GetTransform(), "Text", "YOU", 26, {0, 0}, {100, 40}, C::White);
    game._changeCharacterButton = player.button;
    game._changeCharacterFakeButton = opponent.button;
    game._scoreMainCharacter = player.button->GetGameObject();
    game._scoreNPCCharacter = opponent.button->GetGameObject();
    game._iconPlayer = you->GetGameObject();
    game._nameP1 = player.name;
    game._nameP2 = opponent.name;
    game._scoreP1 = player.score;
    game._scoreP2 = opponent.score;
}

// Fills a new EndScreenFake with the widgets it shows. The component sits on the root, above both
// the dimmed backdrop and the window, so switching the root on or off covers the whole screen.
EndScreenFake* BuildEndScreenFake(Transform* canvas, Game& game) {
    RectTransform* root = UiFactory::CreateRect("EndScreenFake", canvas);
    root->Stretch();
    UiFactory::CreateBackdrop(root->GetTransform(), C::Night.WithAlpha(0.6f), "Dim");
    Image* window = W::RaisedPanel(root->GetTransform(), "Window", {0, -10}, {1320, 940}, C::Paper, 44);
    Transform* w = window->GetTransform();
    W::Label(w, "Title", "MATCH RESULT", 60, {0, 395}, {800, 90}, C::Ink);

    // Two columns, the player's on the left; the kinds of score between them.
    constexpr float kLeft = -430, kRight = 430;
    auto* screen = root->GetGameObject()->AddComponent<EndScreenFake>();
    screen->winlabelP1 = WinnerMark(w, "WinnerP1", kLeft);
    screen->winlabelP2 = WinnerMark(w, "WinnerP2", kRight);
    screen->nameP1 = Value(w, "NameP1", kLeft, 240, 44, C::Blue);
    screen->nameP2 = Value(w, "NameP2", kRight, 240, 44, C::Red);
    // A long name shrinks to one line.
    for (Text* name : {screen->nameP1.Get(), screen->nameP2.Get()}) {
        // Replaces the 360 x 70 box from Value with a wider, flatter one. Around a column centre
        // of 430 it reaches from 240 to 620, inside the window's half width of 660.
        name->GetRectTransform()->SetSizeDelta({380, 56});
        name->resizeTextForBestFit = true;
        name->resizeTextMinSize = 22;
        name->resizeTextMaxSize = 44;
    }
    W::Label(w, "Versus", "VS", 56, {0, 240}, {160, 80}, C::Orange);
    screen->totalScoreP1 = Value(w, "TotalP1", kLeft, 165, 64, C::GoldDark);
    screen->totalScoreP2 = Value(w, "TotalP2", kRight, 165, 64, C::GoldDark);
    W::Label(w, "TotalLabel", Sl::GetValue("Score"), 40, {0, 165}, {360, 70}, C::PanelLight);
    // A row names its two target fields through pointers to members, so one loop can fill all ten
    // score fields. A new kind of score needs one more entry here and its two fields in
    // EndScreenFake.
    struct Row {
        const char* key;
        Ref<Text> EndScreenFake::*p1;
        Ref<Text> EndScreenFake::*p2;
    };
    const Row rows[] = {
        {"Damage Score", &EndScreenFake::damageScoreP1, &EndScreenFake::damageScoreP2},
        {"Air Time Score", &EndScreenFake::airTimeScoreP1, &EndScreenFake::airTimeScoreP2},
        {"Flip Score", &EndScreenFake::flipScoreP1, &EndScreenFake::flipScoreP2},
        {"Bone Breaking Score", &EndScreenFake::boneBreakingP1, &EndScreenFake::boneBreakingP2},
        {"Vehicle Breaking Score", &EndScreenFake::vehicleBreakingP1, &EndScreenFake::vehicleBreakingP2},
    };
    // The rows are centred at 75, -3, -81, -159 and -237. The last one ends at -272 and the home
    // button begins at -305, so a sixth row at this spacing would run into the button.
    float y = 75;
    int i = 0;
    for (const Row& row : rows) {
        Image* band = W::Panel(w, std::string("Row") + std::to_string(i), {0, y}, {1220, 70},
                               i % 2 == 0 ? C::PaperShade : C::Paper, 20);
        band->raycastTarget = false;
        W::Label(band->GetTransform(), "Label", Sl::GetValue(row.key), 32, {0, 0}, {480, 60}, C::PanelLight);
        // The band is centred in the window, so the same column offsets put these values right
        // under the names and totals, although their parent is the band.
        screen->*row.p1 = Value(band->GetTransform(), "P1", kLeft, 0, 36);
        screen->*row.p2 = Value(band->GetTransform(), "P2", kRight, 0, 36);
        // Bands 70 high at steps of 78 leave 8 units between them.
        y -= 78;
        ++i;
    }
    Button* home = W::Button(w, "HomeButton", Sl::GetValue("ToMenu"), {0, -360}, {420, 110}, C::Orange, 44,
                             MenuIcon::Back);
    screen->_homeButton = home;
    // This is the window's transform, not the root's, so moving or scaling it leaves the backdrop
    // in place.
    screen->animatorEndScreenFake = window->GetTransform();
    root->GetGameObject()->SetActive(false);
    game._endScreenFake = root->GetGameObject();
    return screen;
}

void AddOnlineMatch(Transform* canvas, Game& game) {
    BuildMatchHud(canvas, game);
    BuildEndScreenFake(canvas, game);
    // The hooks hold a Ref instead of the reference itself, and do nothing once the controller is
    // gone.
    Ref<Game> self(&game);
    game.features.createOpponent = [self] {
        if (Game* g = self.Get()) {
            // The opponent is made first, so it already exists when the panels are wired.
            g->MakeOpponent();
            g->WireMatchHud();
        }
    };
    game.features.startOpponent = [self] {
        if (Game* g = self.Get()) g->StartOpponent();
    };
    game.GetGameObject()->AddComponent<MatchRiderMarks>()->game = self;
}

}  // namespace zorvane
