// The menu's screen stack: one screen at a time by type, the history for the back buttons,
// the dim and back button behind screens that ask for them, and the shared panel background
// hidden on every step back.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/CustomizationScreen.h"
#include "game/ui/LevelsScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MenuScreensManager.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/OffBgGame.h"
#include "game/ui/StatisticsScreen.h"
#include "tests/game/ui/MenuFixture.h"

namespace zorvane::test {
namespace {

// Builds a small menu of four screens, a dim, two back buttons and a panel background, and wires
// them to the stack under test. The constructor ends with the main screen shown and its transition
// finished, so each test begins with one history entry. From there tests show screens by type, let
// 0.6 s pass for the animations, and compare the current screen, the history and the place of the
// buttons. Positions are measured from the back buttons' home, taken before the first screen is
// shown.
class ScreenStackTest : public MenuUiTest {
  protected:
    ScreenStackTest() {
        // Everything up to EndBuild is one bracket, so the stack has its screens and buttons
        // assigned before the first frame runs.
        engine->BeginBuild();
        // Starts transparent and inactive, so an alpha of 0.8 seen later has come from the stack.
        dim = zv::UiFactory::CreateBackdrop(Canvas(), {0, 0, 0, 0}, "Dim");
        dim->GetGameObject()->SetActive(false);
        // The main screen alone asks for no back button, which is why the dim goes away on the
        // return to it.
        main = Screen<MainScreen>("Main", false);
        levels = Screen<LevelsScreen>("Levels", true);
        stats = Screen<StatisticsScreen>("Stats", true);
        colours = Screen<CustomizationScreen>("Colours", true);
        panelBg = zv::UiFactory::CreateBackdrop(Canvas(), {0, 0, 0, 0.5f}, "PanelBg")->GetGameObject();
        back = MenuWidgets::RoundButton(Canvas(), "Back", MenuIcon::Back, {-500, 250}, 100, MenuColors::Ink);
        white = MenuWidgets::RoundButton(Canvas(), "WhiteBack", MenuIcon::Back, {-500, 250}, 100,
                                         MenuColors::Paper);
        zv::GameObject* menu = zv::GameObject::Create("Menu");
        menu->AddComponent<OffBgGame>()->bg = panelBg;
        stack = menu->AddComponent<MenuScreensManager>();
        // The stack finds screens in this list; a type left out of it cannot be shown.
        stack->_screens = {main, levels, stats, colours};
        stack->_whiteBack = dim;
        stack->_backButton = back;
        stack->_whiteBackButton = white;
        engine->EndBuild();
        Frames(2);
        // Has to be read before the first Show, which moves the white button 500 to the left of
        // it.
        home = stack->BackButtonPosition();
        stack->Show<MainScreen>();
        Seconds(0.6f);
    }
    template <class T>
    T* Screen(const char* name, bool showBack) {
        zv::RectTransform* rect = zv::UiFactory::CreateRect(name, Canvas());
        rect->Stretch();
        rect->GetGameObject()->AddComponent<zv::CanvasGroup>();
        T* screen = rect->GetGameObject()->AddComponent<T>();
        // Set on the new screen before the stack shows anything, as it decides whether the dim and
        // a back button come along.
        screen->_showBack = showBack;
        return screen;
    }
    std::vector<BaseMenuScreen*> History() const {
        std::vector<BaseMenuScreen*> out;
        // Unwraps the references into plain pointers, so a history can be compared with a
        // written-out list. The newest screen comes first.
        for (const auto& s : stack->History()) out.push_back(s.Get());
        return out;
    }
    static bool Shown(const zv::Component* c) { return c->GetGameObject()->ActiveSelf(); }
    float X(zv::Button* b) const { return b->GetTransform()->Position().x; }

    zv::Image* dim = nullptr;
    MainScreen* main = nullptr;
    LevelsScreen* levels = nullptr;
    StatisticsScreen* stats = nullptr;
    CustomizationScreen* colours = nullptr;
    zv::GameObject* panelBg = nullptr;
    zv::Button* back = nullptr;
    zv::Button* white = nullptr;
    MenuScreensManager* stack = nullptr;
    zv::Vector3 home;
};

TEST_F(ScreenStackTest, StartsOnTheMainScreenWithBothBackButtonsParked) {
    EXPECT_EQ(stack->Current(), main);
    EXPECT_TRUE(Shown(main));
    EXPECT_FALSE(Shown(levels) || Shown(stats) || Shown(colours));
    EXPECT_FALSE(Shown(dim));
    EXPECT_FALSE(Shown(back));
    EXPECT_NEAR(X(white), home.x - 500, 0.5f);
}

TEST_F(ScreenStackTest, TheSecondScreenComesWithTheDimAndTheWhiteBackButtonAndTheButtonGoesBack) {
    // Switched on by hand so that the step back has something to hide.
    panelBg->SetActive(true);
    stack->Show<LevelsScreen>();
    Seconds(0.6f);
    EXPECT_EQ(stack->Current(), levels);
    EXPECT_FALSE(Shown(main));
    EXPECT_TRUE(Shown(dim));
    EXPECT_NEAR(dim->color.a, 0.8f, 0.01f);
    // Levels brings the white button, while statistics, opened from the main screen in the next
    // test, brings the other one.
    EXPECT_TRUE(Shown(white));
    EXPECT_FALSE(Shown(back));
    EXPECT_NEAR(X(white), home.x, 0.5f);

    Click(white->GetGameObject());  // the pointer on the back button
    Seconds(0.6f);
    EXPECT_EQ(stack->Current(), main);
    // Going back removes the entry of the screen that was left; it does not add the main screen a
    // second time.
    EXPECT_EQ(History(), (std::vector<BaseMenuScreen*>{main}));
    EXPECT_FALSE(Shown(dim));
    EXPECT_FALSE(Shown(white));
    EXPECT_FALSE(Shown(back));
    EXPECT_NEAR(X(white), home.x - 500, 0.5f);
    EXPECT_FALSE(panelBg->ActiveSelf());
}

TEST_F(ScreenStackTest, TheHistoryIsNewestFirstAndBackStopsAtTheFirstScreen) {
    stack->Show<StatisticsScreen>();
    Seconds(0.6f);
    EXPECT_TRUE(Shown(back));
    EXPECT_NEAR(X(back), home.x, 0.5f);
    stack->Show<CustomizationScreen>();
    Seconds(0.6f);
    // A second screen with a dim in a row keeps the dim and the button as they were.
    EXPECT_TRUE(Shown(back));
    EXPECT_NEAR(dim->color.a, 0.8f, 0.01f);
    // Levels would bring the white button if opened from the main screen. Here the dim is already
    // up, so the button that came with statistics stays.
    stack->Show<LevelsScreen>();
    Seconds(0.6f);
    EXPECT_TRUE(Shown(back));
    EXPECT_FALSE(Shown(white));
    EXPECT_EQ(History(), (std::vector<BaseMenuScreen*>{levels, colours, stats, main}));

    stack->Show<LevelsScreen>();      // the current one: nothing
    // Statistics is already further down the history. It is added again on top and the older entry
    // stays, which makes five entries. The check follows without a frame, so the history changes
    // at once and does not wait for the animation.
    stack->Show<StatisticsScreen>();  // again: a second entry
    EXPECT_EQ(History(), (std::vector<BaseMenuScreen*>{stats, levels, colours, stats, main}));

    std::vector<BaseMenuScreen*> visited;
    // Five entries allow four steps back, the last of them to the main screen.
    for (int i = 0; i < 4; ++i) {
        Click(back->GetGameObject());
        Seconds(0.6f);
        visited.push_back(stack->Current());
    }
    EXPECT_EQ(visited, (std::vector<BaseMenuScreen*>{levels, colours, stats, main}));
    zv::test::LogCapture log;
    // With a single entry left there is nothing to go back to: the call logs a line and the screen
    // stays.
    stack->ShowPrevious();
    EXPECT_TRUE(log.Contains("History 0"));
    EXPECT_EQ(stack->Current(), main);
}

TEST_F(ScreenStackTest, EscapeGoesBackAScreenAndOnTheFirstDoesNothing) {
    // Press and release get a frame each, and the rest of the 0.6 s lets the change of screen
    // finish before the next press.
    auto escape = [this] {
        zv::Input::QueueKey(zv::KeyCode::Escape, true);
        Frames(1);
        zv::Input::QueueKey(zv::KeyCode::Escape, false);
        Seconds(0.6f);
    };
    stack->Show<StatisticsScreen>();
    Seconds(0.6f);
    stack->Show<LevelsScreen>();
    Seconds(0.6f);
    escape();
    EXPECT_EQ(stack->Current(), stats);
    escape();
    EXPECT_EQ(stack->Current(), main);
    zv::test::LogCapture log;
    escape();
    EXPECT_EQ(stack->Current(), main);
    EXPECT_TRUE(Shown(main));
    // ShowPrevious would have logged this line here, so Escape on the first screen stops before
    // getting that far.
    EXPECT_FALSE(log.Contains("History 0"));

    // Over a dialog, Escape is the dialog's: the screen stays.
    stack->Show<LevelsScreen>();
    Seconds(0.6f);
    bool cancelled = false;
    MessageBox::Show("Sure?", MessageBoxConfig().SetCancelButton(true).SetCancelAction(
                                  [&](const std::string&) { cancelled = true; }));
    // Lets the dialog finish growing before Escape is sent to it.
    Seconds(0.6f);
    escape();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(stack->Current(), levels);
    EXPECT_FALSE(MessageBox::IsShowing());
    // With the dialog gone, the same key works on the stack again.
    escape();
    EXPECT_EQ(stack->Current(), main);
}

TEST_F(ScreenStackTest, AScreenOfATypeTheSceneDoesNotListIsNotShown) {
    // The type is given by name here. The result says whether a listed screen matched, and a miss
    // is reported by false and not by an error.
    EXPECT_FALSE(stack->Show("ReplaysScreen"));
    EXPECT_TRUE(stack->Show("StatisticsScreen"));
    EXPECT_EQ(stack->Current(), stats);
}

}  // namespace
}  // namespace zorvane::test
