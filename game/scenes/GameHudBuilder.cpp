// The run's heads-up display: the score at the top, the goal board under it, pause at the top
// left, the play button with its power bar at the bottom right (or the pedals in manual mode)
// with the manual/auto toggle and the tip above it, eject at the left.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/Sl.h"
#include "game/run/Game.h"
#include "game/run/GoalPanel.h"
#include "game/run/PowerBar.h"
#include "game/run/ScorePanel.h"
#include "game/scenes/GameSceneParts.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/MyButton.h"

namespace zorvane::GameSceneParts {

using namespace zv;

namespace {

using W = MenuWidgets;
using C = MenuColors;

// Pins a widget to a point of its parent, with (0, 0) the bottom left and (1, 1) the top right,
// and returns the same pointer so that the call can wrap the one that creates the widget. That is
// why widgets wrapped in it are created at {0, 0}: their real place is the offset given here.
// Offsets point inward, so those at the right edge have a negative x.
template <class T>
T* Anchored(T* widget, Vector2 anchor, Vector2 offset) {
    W::Anchor(widget->GetGameObject()->template GetComponent<RectTransform>(), anchor, offset);
    return widget;
}

// Adds a MyButton next to the ordinary Button and returns it. Play, gas, brake and eject go
// through here; pause and the mode toggle stay ordinary buttons.
MyButton* Hold(Button* button) {
    return button->GetGameObject()->AddComponent<MyButton>();
}

void BuildScore(Transform* canvas, Game& game) {
    Image* pill = Anchored(W::Panel(canvas, "ScorePanel", {0, 0}, {560, 128}, C::Ink.WithAlpha(0.82f), 40),
                           {0.5f, 1}, {0, -34});
    // The pill is only for reading, so the pointer passes through it to what lies behind.
    pill->raycastTarget = false;
    // The caption comes from the text table, so the label is as long as the translation makes it;
    // the ScorePanel receives both labels before the game gets the panel.
    Text* score = W::Label(pill->GetTransform(), "Score", Sl::GetValue("Score") + ": 0", 52, {0, 20},
                           {540, 70}, C::Paper);
    Text* best = W::Label(pill->GetTransform(), "Best", Sl::GetValue("Best") + ": 0", 30, {0, -34}, {540, 44},
                          C::Gold);
    auto* panel = pill->GetGameObject()->AddComponent<ScorePanel>();
    panel->SetLabels(score, best);
    game.SetScorePanel(panel);
}

// Builds the goal board hidden and gives the game its GoalPanel, which holds the two texts that
// change: the goal and its reward.
void BuildGoal(Transform* canvas, Game& game) {
    Image* board =
        Anchored(W::RaisedPanel(canvas, "GoalPanel", {0, 0}, {980, 150}, C::Paper, 36), {0.5f, 1}, {0, -190});
    board->raycastTarget = false;
    Transform* b = board->GetTransform();
    W::IconImage(b, "Flag", MenuIcon::Trophy, {-420, 0}, 84, C::Orange);
    // The box starts at -20 - 350 = -370, just right of the flag, which ends at -378. Left
    // alignment keeps the text beside the flag however short it is.
    Text* text = W::Label(b, "Text", "", 32, {-20, 0}, {700, 136}, C::Ink, true, TextAnchor::MiddleLeft);
    Image* coin = UiFactory::CreateImage("Coin", b, Color::White(), {355, 0}, {60, 60},
                                         MenuArt::Icon(MenuIcon::Coin, 60));
    coin->raycastTarget = false;
    Text* reward =
        W::Label(b, "Reward", "0", 40, {435, 0}, {120, 60}, C::GoldDark, true, TextAnchor::MiddleLeft);
    auto* panel = board->GetGameObject()->AddComponent<GoalPanel>();
    panel->_text = text;
    panel->_rewardText = reward;
    board->GetGameObject()->SetActive(false);
    game._goalPanel = panel;
    // The shadow of the board goes with it.
    if (Transform* shadow = canvas->Find("GoalPanelShadow")) shadow->SetParent(b, true);
    // The shadow becomes the first child so that the flag, the texts and the coin, which come
    // after it, are drawn over it. The search is under the board now, because the step above moved
    // it there; without a shadow nothing happens.
    if (Transform* shadow = b->Find("GoalPanelShadow")) shadow->SetAsFirstSibling();
}

// Builds the controls of both driving modes in the same corner and leaves them all active. Play
// and gas have the same anchor and offset and so cover each other; the code that switches modes
// has to hide the set that is not in use.
void BuildPlay(Transform* canvas, Game& game) {
    // The power bar, left of the play button: it fills from the bottom as the push grows, under
    // a frame that shows how far it can go.
    Image* fill = UiFactory::CreateImage("PowerBar", canvas, C::Orange, {0, 0}, {56, 270});
    W::Anchor(fill->GetRectTransform(), {1, 0}, {-400, 46});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Vertical;
    // Origin 0 is the lower end, so a fill of 0.5 shows the bottom 135 of the 270 units.
    fill->fillOrigin = 0;
    fill->raycastTarget = false;
    // With no fill, only the outline is drawn and the bar stays visible through the frame.
    const Json frameShape = Json::array({{{"type", "rect"},
                                          {"center", {0, 0}},
                                          {"size", {56, 270}},
                                          {"radius", 12},
                                          {"fill", nullptr},
                                          {"outline", "#ffffffff"},
                                          {"outlineWidth", 6}}});
    // A child of the bar, so it moves and hides with it, yet it is an image of its own and stays
    // whole while the bar is partly filled.
    Image* frame = UiFactory::CreateImage("Frame", fill->GetTransform(), Color::White(), {0, 0}, {56, 270},
                                          MenuArt::Shapes("PowerBarFrame", frameShape, 56, 270));
    frame->raycastTarget = false;
    game._powerBar = fill->GetGameObject()->AddComponent<PowerBar>();

    Button* play = Anchored(W::Button(canvas, "PlayButton", Sl::GetValue("START"), {0, 0}, {330, 170},
                                      C::Orange, 56, MenuIcon::Play),
                            {1, 0}, {-40, 46});
    game._playButton = Hold(play);
    // The replay mark is an icon on the play button, kept by the game as an object that can be
    // shown or hidden without touching the button.
    Image* restart =
        W::IconImage(play->GetTransform(), "Restart", MenuIcon::Restart, {128, 56}, 56, C::White);
    game._replaySprite = restart->GetGameObject();

    Button* gas =
        Anchored(W::Button(canvas, "GasButton", "GAS", {0, 0}, {220, 200}, C::Green, 50), {1, 0}, {-40, 46});
    game._accelerateButton = Hold(gas);
    // Brake lies 250 units further in than gas; as both are 220 wide, a gap of 30 remains between
    // the pedals.
    Button* brake = Anchored(W::Button(canvas, "BrakeButton", "BRAKE", {0, 0}, {220, 200}, C::Red, 46),
                             {1, 0}, {-290, 46});
    game._stopButton = Hold(brake);

    Button* mode = Anchored(W::Button(canvas, "ChangeModeButton", "", {0, 0}, {190, 96}, C::Teal, 30), {1, 0},
                            {-40, 250});
    // Both mode labels lie on the same spot of a button that has no caption of its own. The game
    // holds each as an object, and only one should be visible at a time or the words overlap.
    Text* autoLabel = W::Label(mode->GetTransform(), "AutoImage", "AUTO", 34, {0, 2}, {180, 90}, C::White);
    Text* manualLabel =
        W::Label(mode->GetTransform(), "ManualImage", "MANUAL", 34, {0, 2}, {180, 90}, C::White);
    game._changeModeButton = mode;
    game._autoModeImage = autoLabel->GetGameObject();
    game._manualModeImage = manualLabel->GetGameObject();

    // Right alignment holds the end of the text in place, so a longer tip grows toward the middle
    // of the screen.
    Text* tip = W::Label(canvas, "Tip", "HOLD TO CHARGE, RELEASE TO PUSH", 34, {0, 0}, {620, 60}, C::White,
                         true, TextAnchor::MiddleRight);
    W::Anchor(tip->GetRectTransform(), {1, 0}, {-250, 268});
    game._tipText = tip;

    Button* eject = Anchored(
        W::Button(canvas, "EjectButton", "EJECT", {0, 0}, {240, 120}, C::Purple, 40, MenuIcon::Eject), {0, 0},
        {40, 300});
    game._ejectButton = Hold(eject);
}

}  // namespace

// Fills the canvas with the run's controls and stores each in the game, which works with them
// through these fields. Later widgets are drawn over earlier ones, so the order of the calls
// matters where they overlap.
void BuildHud(Transform* canvas, Game& game) {
    BuildScore(canvas, game);
    BuildGoal(canvas, game);
    BuildPlay(canvas, game);

    Button* pause = Anchored(W::RoundButton(canvas, "PauseButton", MenuIcon::Pause, {0, 0}, 120, C::Ink),
                             {0, 1}, {44, -44});
    game._pauseButton = pause;

    Text* title =
        W::Label(canvas, "PropsTitle", "TAP A SLOT TO PLACE A PROP", 48, {0, 0}, {1100, 80}, C::White);
    // The same anchor and offset as the goal board, so the two would cover each other if shown
    // together; both start hidden.
    W::Anchor(title->GetRectTransform(), {0.5f, 1}, {0, -190});
    title->GetGameObject()->SetActive(false);
    game._propsTitle = title->GetTransform();

    Image* box = W::IconImage(canvas, "MysteryBoxMarker", MenuIcon::Cube, {0, 0}, 90, C::Gold);
    W::Anchor(box->GetRectTransform(), {0, 1}, {200, -60});
    // Hidden until the game switches it on through _mysteryBox.
    box->GetGameObject()->SetActive(false);
    game._mysteryBox = box->GetGameObject();
}

}  // namespace zorvane::GameSceneParts
