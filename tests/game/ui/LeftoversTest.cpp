// The debug and leftover components: the turning image, the screenshot and HUD keys, the
// toggle logger, the older wheels (the stepped luck wheel and the free-spin wheel), the
// panel switcher and the text area's place on the screen.
#include <unistd.h>

#include <filesystem>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/UserData.h"
#include "game/run/OffUIGame.h"
#include "game/ui/DemoScript.h"
#include "game/ui/GuiManager.h"
#include "game/ui/LuckySpin.h"
#include "game/ui/LuckySpinUI.h"
#include "game/ui/RotateImage.h"
#include "game/ui/ScreenshotTheGame.h"
#include "game/ui/ToogleGroup.h"
#include "tests/game/ui/MenuFixture.h"

namespace zorvane::test {
namespace {

using namespace zv;

// Runs each leftover component on a small scene of its own, built on the shared canvas. Most tests
// follow one path: create the objects, assign the component's public fields, advance frames so
// that it starts, then queue a key or call its method and read back transforms, colours, texts or
// the log. Time passes only through Frames and Seconds, so waits of minutes are simulated. The
// luck wheel's static helpers are checked without an engine, and the wheel itself is then compared
// with them.
class Leftovers : public MenuUiTest {};

// Sixty frames make one second, so 90 degrees a second gives 90. The tolerance of 2 degrees is a
// little more than one frame's turn of 1.5, which leaves room for a first frame that does not
// count.
TEST_F(Leftovers, TheTurningImageFollowsScaledTime) {
    auto* image = UiFactory::CreateRect("Rays", Canvas())->GetGameObject()->AddComponent<RotateImage>();
    image->rotationSpeed = 90.0f;
    Frames(60);
    EXPECT_NEAR(image->GetTransform()->EulerAngles().z, 90.0f, 2.0f);
    // Frames go on while scaled time stands still. A component reading unscaled time would turn
    // another 45 degrees in these 30 frames and fail the check.
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(image->GetTransform()->EulerAngles().z, 90.0f, 2.0f);
    // The scale is set through a static call, so the test puts it back itself.
    Time::SetTimeScale(1.0f);
}

TEST_F(Leftovers, BSavesNumberedScreenshotsInTheDataFolder) {
    // mkdtemp writes the final name over the X's, so the template has to be a writable array and
    // not a pointer to a literal. The data folder is set before the first key press because the
    // pictures are written there.
    char tmpl[] = "/tmp/zv-shots-XXXXXX";
    const std::string folder = mkdtemp(tmpl);
    DataFolder::Set(folder);
    auto* shots = GameObject::Create("ScreenshotTheGame")->AddComponent<ScreenshotTheGame>();
    EXPECT_EQ(ScreenshotTheGame::instance(), shots);
    // A second one removes itself.
    GameObject::Create("Another")->AddComponent<ScreenshotTheGame>();
    // Gives the second component a frame to run; the instance must still be the first one
    // afterwards.
    Frames(1);
    EXPECT_EQ(ScreenshotTheGame::instance(), shots);
    zv::test::LogCapture log;
    // The release needs a frame of its own: without it the second B would be a key still held, not
    // a new press. Numbers start at 0, so two presses write image0 and image1 and leave the count
    // at 2, the next free number.
    for (int i = 0; i < 2; ++i) {
        Input::QueueKey(KeyCode::B, true);
        Frames(1);
        Input::QueueKey(KeyCode::B, false);
        Frames(1);
    }
    EXPECT_TRUE(std::filesystem::exists(folder + "/image0.jpg"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/image1.jpg"));
    EXPECT_GT(std::filesystem::file_size(folder + "/image0.jpg"), 100u);
    EXPECT_EQ(shots->count, 2);
    EXPECT_TRUE(log.Contains("ScreenShot"));
    std::filesystem::remove_all(folder);
}

TEST_F(Leftovers, ReleasingKHidesTheHud) {
    auto* hud = GameObject::Create("Hud")->AddComponent<OffUIGame>();
    GameObject* coin = UiFactory::CreateRect("coin", Canvas())->GetGameObject();
    GameObject* score = UiFactory::CreateRect("score", Canvas())->GetGameObject();
    Image* play = UiFactory::CreateImage("play", Canvas(), Color::White());
    // Starts with a colour that is not white, so the final check proves that the whole colour is
    // replaced and not just its alpha.
    Image* pause = UiFactory::CreateImage("pause", Canvas(), {0.2f, 0.4f, 0.6f, 1});
    hud->coin = coin;
    hud->score = score;
    hud->play = play;
    hud->pause = pause;
    Input::QueueKey(KeyCode::K, true);
    Frames(1);
    EXPECT_TRUE(coin->ActiveSelf());  // on release, not on press
    Input::QueueKey(KeyCode::K, false);
    Frames(1);
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_FALSE(score->ActiveSelf());
    EXPECT_EQ(play->color, (Color{1, 1, 1, 0}));
    EXPECT_EQ(pause->color, (Color{1, 1, 1, 0}));
}

// Only the last two log lines are compared, so anything logged before them does no harm. The size
// is asserted first because size() - 2 would wrap round on a shorter list.
TEST_F(Leftovers, TheToggleLoggerWritesTheStateThenTheName) {
    RectTransform* cell = UiFactory::CreateRect("CrazyTraps", Canvas());
    auto* toggle = cell->GetGameObject()->AddComponent<Toggle>();
    auto* group = GameObject::Create("Group")->AddComponent<ToogleGroup>();
    group->toggles = {Ref<Toggle>(toggle)};
    Frames(1);
    zv::test::LogCapture log;
    toggle->SetIsOn(true);
    const auto lines = log.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].second, "True");
    EXPECT_EQ(lines.back().second, "CrazyTraps");
}

TEST(LuckSectors, StepsSpeedUpPastHalfAndSlowNearTheEnd) {
    // 20 steps: past 10 the short wait, past 17 the longer one.
    EXPECT_FLOAT_EQ(LuckySpin::StepWait(10, 20), 0.1f);
    EXPECT_FLOAT_EQ(LuckySpin::StepWait(11, 20), 0.02f);
    EXPECT_FLOAT_EQ(LuckySpin::StepWait(17, 20), 0.02f);
    EXPECT_FLOAT_EQ(LuckySpin::StepWait(18, 20), 0.04f);
    // 25 steps: half is 12.5, rounded to even 12; 85 % is 21.25, rounded 21.
    EXPECT_FLOAT_EQ(LuckySpin::StepWait(12, 25), 0.1f);
    // This step tells the rounding rules apart: with 12.5 rounded up to 13, step 13 would not yet
    // be past half and would still wait 0.1.
    EXPECT_FLOAT_EQ(LuckySpin::StepWait(13, 25), 0.02f);
    EXPECT_FLOAT_EQ(LuckySpin::StepWait(22, 25), 0.04f);
    EXPECT_EQ(LuckySpin::SectorText(0), "You Luck 5%");
    EXPECT_EQ(LuckySpin::SectorText(45), "You Luck 10%");
    EXPECT_EQ(LuckySpin::SectorText(326.25f), "You Luck 99%");
    // The angle may come in negative; it need not be brought into 0 to 360 first.
    EXPECT_EQ(LuckySpin::SectorText(-45), "You Luck 99%");
}

TEST_F(Leftovers, TheLuckWheelStopsOnASectorAndSaysWhich) {
    // A fixed seed makes the spin repeatable. The checks still name no sector, so another seed
    // stays valid as long as the spin ends within the four seconds.
    Random::InitState(5);
    RectTransform* wheel = UiFactory::CreateRect("LuckWheel", Canvas());
    auto* spin = wheel->GetGameObject()->AddComponent<LuckySpin>();
    Text* text = UiFactory::CreateText("Win", Canvas(), "", 20);
    spin->winText = text;
    spin->SpinLucky();
    EXPECT_TRUE(spin->IsSpinning());
    Seconds(4.0f);
    EXPECT_FALSE(spin->IsSpinning());
    const float z = wheel->GetTransform()->EulerAngles().z;
    // fmod keeps the sign of its first argument, so two whole turns are added to keep a slightly
    // negative angle from giving a negative remainder.
    EXPECT_NEAR(std::fmod(z + 720.0f, LuckySpin::kStep), 0.0f, 0.01f) << z;
    EXPECT_EQ(text->GetText(), LuckySpin::SectorText(z));
}

TEST_F(Leftovers, TheFreeSpinWheelWaitsFourHundredSecondsAndPaysNothing) {
    // The wheel, prize and labels are all assigned inside the build bracket, so the component has
    // them before its first frame.
    Engine::Current().BeginBuild();
    RectTransform* wheel = UiFactory::CreateRect("Wheel", Canvas());
    // The marker is a child of the wheel and turns with it. It starts to the right of the hub, 90
    // degrees from the top, so the wheel has to turn for the prize to end up there.
    RectTransform* marker = UiFactory::CreateRect("Marker", wheel->GetTransform(), {200, 0}, {4, 4});
    Button* free = UiFactory::CreateButton("Free", Canvas(), "FREE");
    Text* label = UiFactory::CreateText("Label", Canvas(), "", 20);
    Text* time = UiFactory::CreateText("Time", Canvas(), "", 20);
    auto* ui = GameObject::Create("LuckySpinUI")->AddComponent<LuckySpinUI>();
    ui->Wheel = wheel->GetTransform();
    ui->prizePosition = {Ref<Transform>(marker->GetTransform())};
    ui->prizeSeed = {0};
    ui->freeSpinButton = free;
    ui->freeSpinLabel = label;
    ui->freeSpinTime = time;
    Engine::Current().EndBuild();
    // Twelve frames are 0.2 s, which leaves 399.8 s of the 400. The clock drops the fraction and
    // shows 399 s as 06:39.
    Frames(12);
    EXPECT_EQ(label->GetText(), "Free Spin in:");
    EXPECT_EQ(time->GetText(), "06:39");
    const int coins = App::UserData().Coins().Value();
    // A click before the wait is over must not start a spin. The coins are read before it, so the
    // later comparison covers both clicks.
    ui->FreeSpinClick();
    EXPECT_FALSE(ui->IsSpinning());

    // 24000 frames of 1/60 s are 400 s, enough for the 399.8 s still to go.
    Frames(400 * 60, 1.0f / 60.0f);
    EXPECT_EQ(label->GetText(), "Free Spin is READY!");
    EXPECT_EQ(time->GetText(), "Now");
    ui->FreeSpinClick();
    EXPECT_TRUE(ui->IsSpinning());
    Seconds(15.0f);
    EXPECT_FALSE(ui->IsSpinning());
    // The direction from the hub to the marker, which must point up within 7 degrees: the only
    // prize has stopped at the top.
    const Vector3 v = marker->GetTransform()->Position() - wheel->GetTransform()->Position();
    EXPECT_LE(Vector3::Angle(v, {0, 1, 0}), 7.0f);
    EXPECT_EQ(App::UserData().Coins().Value(), coins);
    // A finished spin starts the wait again, so the label is back to the countdown.
    EXPECT_EQ(label->GetText(), "Free Spin in:");
}

TEST_F(Leftovers, ThePanelSwitcherSlidesItsBackButton) {
    Engine::Current().BeginBuild();
    GameObject* spinPanel = UiFactory::CreateRect("Spin", Canvas())->GetGameObject();
    GameObject* mainPanel = UiFactory::CreateRect("Main", Canvas())->GetGameObject();
    Button* back = UiFactory::CreateButton("Back", Canvas(), "<", {-600, 300});
    auto* gui = GameObject::Create("GuiManager")->AddComponent<GuiManager>();
    gui->_spinPanel = spinPanel;
    gui->_panelMainScreen = mainPanel;
    gui->_backButton = back;
    Engine::Current().EndBuild();
    Frames(1);
    // Taken after a frame and before any slide, as the place that both slides are measured
    // against.
    const Vector3 home = back->GetTransform()->Position();
    // Hidden by the test itself, so that its being active later can only come from MenuToSpin.
    spinPanel->SetActive(false);
    gui->SpinToMenu();
    Seconds(0.6f);
    // The button slides 500 to the right and is inactive once it is out.
    EXPECT_FALSE(back->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(back->GetTransform()->Position().x, home.x + 500, 1.0f);
    EXPECT_TRUE(mainPanel->ActiveSelf());
    gui->MenuToSpin();
    EXPECT_TRUE(spinPanel->ActiveSelf());
    // On the way back the order is reversed: the button is active at once, before any frame, and
    // then slides home.
    EXPECT_TRUE(back->GetGameObject()->ActiveSelf());
    Seconds(0.6f);
    EXPECT_NEAR(back->GetTransform()->Position().x, home.x, 1.0f);
}

TEST_F(Leftovers, TheTextAreaSitsAHundredPixelsLeftOfTheMiddle) {
    int x = 0, y = 0, w = 0, h = 0;
    // 1281 / 2 is 640, and 100 less is 540. The odd width shows that the half pixel is dropped.
    DemoScript::Area(1281, x, y, w, h);  // integer division
    EXPECT_EQ(x, 540);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 30);
    auto* demo = GameObject::Create("Demo")->AddComponent<DemoScript>();
    Frames(2);
    // The test adds no text of its own, so the one found here was made by the component.
    Text* text = demo->GetComponentInChildren<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "Click Here");
    const Rect r = text->GetRectTransform()->WorldRect();
    // World rectangles of the interface are in screen pixels from the bottom-left.
    EXPECT_NEAR(r.x, 540, 1.5f);
    // The area counts its 50 pixels from the top, so in world coordinates its upper edge is at 720
    // - 50 = 670.
    EXPECT_NEAR(r.y + r.height, 720 - 50, 1.5f);
    EXPECT_NEAR(r.width, 200, 1.5f);
}

}  // namespace
}  // namespace zorvane::test
