// The small widgets: the slider's steps (with a real drag), the stepper over a range, the
// counting label and the canvas scaler's match by the screen's shape.
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/CustomCanvasScalerMatch.h"
#include "game/ui/DynamicText.h"
#include "game/ui/ListField.h"
#include "game/ui/SliderStep.h"
#include "game/ui/Timer.h"
#include "tests/game/ui/MenuFixture.h"

namespace zorvane::test {
namespace {

using Widgets = MenuUiTest;

// A value exactly between two steps goes to the even multiple: 1.25 is 2.5 steps of 0.5 and drops
// to 2 steps (1.0), while 1.75 is 3.5 steps and rises to 4 (2.0).
TEST_F(Widgets, TheSliderStepRoundsToTheNearestStepHalvesToEven) {
    struct Case {
        float step, value, snapped;
    };
    const Case cases[] = {{0.5f, 1.2f, 1.0f},  {0.5f, 1.25f, 1.0f},  {0.5f, 1.75f, 2.0f}, {0.5f, 0.24f, 0.0f},
                          {0.1f, 0.37f, 0.4f}, {0.25f, 0.3f, 0.25f}, {1.0f, 2.5f, 2.0f},  {1.0f, 3.5f, 4.0f}};
    for (const Case& c : cases) EXPECT_NEAR(SliderStep::Snap(c.value, c.step), c.snapped, 1e-5f) << c.value;
}

TEST_F(Widgets, ADraggedSliderLandsOnSteps) {
    zv::Image* track = zv::UiFactory::CreateImage("Track", Canvas(), zv::Color::White(), {0, 0}, {800, 60});
    auto* slider = track->GetGameObject()->AddComponent<zv::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(2);
    auto* step = track->GetGameObject()->AddComponent<SliderStep>();
    step->slider = slider;
    step->stepSize = 0.5f;
    Frames(2);
    // The pointer positions below are fractions of this world rectangle, so they stay right if the
    // canvas scales the track.
    const zv::Rect r = track->GetRectTransform()->WorldRect();
    // Press at 30 % of the way (0.6) and drag to 62 % (1.24).
    MoveTo({r.x + r.width * 0.3f, r.y + r.height * 0.5f});
    Press();
    // 0.6 is 1.2 steps, so the press alone already snaps the value to one step.
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-5f);
    MoveTo({r.x + r.width * 0.62f, r.y + r.height * 0.5f});
    // 1.24 is 2.48 steps, just under the halfway point, so it snaps down to two steps.
    EXPECT_NEAR(slider->Value(), 1.0f, 1e-5f);
    Release();
    // Letting go must not bring back the raw 1.24.
    EXPECT_NEAR(slider->Value(), 1.0f, 1e-5f);
}

// Builds a picker by hand: a label between two buttons, all wired to one ListField. The references
// are assigned between BeginBuild and EndBuild, so they are in place when the build ends. The
// listener added afterwards records each reported value in order, which lets a test check repeated
// reports as well as the final value.
class ListFieldTest : public MenuUiTest {
  protected:
    ListFieldTest() {
        engine->BeginBuild();
        zv::RectTransform* rect = zv::UiFactory::CreateRect("Picker", Canvas(), {0, 0}, {600, 100});
        label = zv::UiFactory::CreateText("Value", rect->GetTransform(), "", 40);
        prev = zv::UiFactory::CreateButton("Prev", rect->GetTransform(), "<", {-250, 0}, {80, 80});
        next = zv::UiFactory::CreateButton("Next", rect->GetTransform(), ">", {250, 0}, {80, 80});
        field = rect->GetGameObject()->AddComponent<ListField>();
        field->_prevButton = prev;
        field->_nextButton = next;
        field->_valueText = label;
        engine->EndBuild();
        field->ValueChanged.Add([this](int v) { reported.push_back(v); });
    }
    ListField* field = nullptr;
    zv::Text* label = nullptr;
    zv::Button* prev = nullptr;
    zv::Button* next = nullptr;
    std::vector<int> reported;
};

TEST_F(ListFieldTest, NextAtTheEndStaysAndReportsAgainUnlessItLoops) {
    field->SetMinValue(1);
    field->SetMaxValue(9);
    field->SetValue(9);
    // Drops the reports made by the setup calls, so the check below sees just the one from Next.
    reported.clear();
    field->Next();
    EXPECT_EQ(field->Value(), 9);
    // The value stays at 9, yet listeners are still told, so a listener must not take a report as
    // proof of a change.
    EXPECT_EQ(reported, (std::vector<int>{9}));
    EXPECT_FALSE(next->Interactable());
    EXPECT_TRUE(prev->Interactable());
    field->SetIsLoop(true);
    field->Next();
    // With looping on, a step past the maximum wraps to the minimum.
    EXPECT_EQ(field->Value(), 1);
    // Looping is switched off before the value is set to the minimum, since the lower button is
    // expected to be disabled only at an end that does not wrap.
    field->SetIsLoop(false);
    field->SetValue(1);
    EXPECT_FALSE(prev->Interactable());
}

TEST_F(ListFieldTest, TextValuesCoverTheFirstValuesAndDigitsTheRest) {
    field->SetMinValue(1);
    field->SetMaxValue(5);
    field->SetTextValues({"Low", "Mid", "High"});
    // The range holds five values but only three texts, so 4 and 5 fall back to their digits. The
    // array is indexed by v - 1 because the range starts at 1.
    const char* shown[] = {"Low", "Mid", "High", "4", "5"};
    for (int v = 1; v <= 5; ++v) {
        field->SetValue(v);
        EXPECT_EQ(label->GetText(), shown[v - 1]);
    }
    // The processor changes what the label shows and leaves TextValue as the plain text. The value
    // is set again afterwards so that the label is written with the processor in place.
    field->TextValueProcessor = [](const std::string& t) { return "[" + t + "]"; };
    field->SetValue(2);
    EXPECT_EQ(field->TextValue(), "Mid");
    EXPECT_EQ(label->GetText(), "[Mid]");
}

TEST_F(ListFieldTest, TheButtonsStepWithThePointerAndColoursFollowTheRange) {
    field->SetMinValue(1);
    field->SetMaxValue(3);
    field->SetIsUseColors(true);
    field->SetMinColor({1, 0, 0, 1});
    field->SetMaxColor({0, 0, 1, 1});
    field->SetValue(1);
    Frames(2);
    Click(next->GetGameObject());
    EXPECT_EQ(field->Value(), 2);
    // 2 lies halfway between 1 and 3, so the label is an even mix of red and blue: 0.5 of each.
    EXPECT_NEAR(label->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(label->color.b, 0.5f, 1e-4f);
    Click(next->GetGameObject());
    // The click before this one reached 3, the maximum, so this one must change nothing.
    Click(next->GetGameObject());  // disabled at the end
    EXPECT_EQ(field->Value(), 3);
    Click(prev->GetGameObject());
    EXPECT_EQ(field->Value(), 2);
}

TEST_F(Widgets, TheCounterCountsFromWhatItShowsAndClearShowsAtOnce) {
    zv::Text* label = zv::UiFactory::CreateText("Coins", Canvas(), "", 40);
    auto* counter = label->GetGameObject()->AddComponent<DynamicText>();
    // Adding the component is enough to replace the empty text with 0; no value has been set and
    // no frame has run.
    EXPECT_EQ(label->GetText(), "0");
    counter->SetValue(1000);
    Seconds(0.1f);
    // Kept as the upper bound for the check after the change of direction: a count that restarted
    // from 1000 would exceed it.
    const int partWay = counter->CurrentValue();
    EXPECT_GT(partWay, 0);
    EXPECT_LT(partWay, 1000);
    counter->SetValue(0);  // counts down from the value shown now
    Frames(1);
    // Equality is allowed because a single frame may be too short to move the whole number shown.
    EXPECT_LE(counter->CurrentValue(), partWay);
    Seconds(1.1f);
    EXPECT_EQ(label->GetText(), "0");
    counter->Clear(250);
    // No frame runs between Clear and this check, so the label must be written inside the call
    // itself.
    EXPECT_EQ(label->GetText(), "250");
    EXPECT_EQ(counter->Value(), 250);
    // The pulse ends at the label's own scale.
    counter->SetValue(300);
    // Long enough for both the count from 250 to 300 and the pulse to finish.
    Seconds(1.2f);
    EXPECT_NEAR(label->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(label->GetText(), "300");
}

TEST_F(Widgets, TheCanvasMatchFollowsTheScreensShape) {
    CustomCanvasScalerMatch match;
    struct Case {
        int w, h;
        float match;
    };
    // 2400 x 1080 is about 2.22 wide to high and gives 1, while 1920 x 1440 is 1.33 and gives 0.
    // The last two are both 16:9 and return the 0.3 passed in, whatever their pixel size.
    for (const Case c :
         {Case{2400, 1080, 1.0f}, Case{1920, 1440, 0.0f}, Case{1920, 1080, 0.3f}, Case{1280, 720, 0.3f}})
        EXPECT_FLOAT_EQ(match.MatchFor(static_cast<float>(c.w) / static_cast<float>(c.h), 0.3f), c.match)
            << c.w;
}

TEST_F(Widgets, TheCountdownReadsHoursMinutesAndSeconds) {
    // A full day stays at 24 hours and does not wrap to zero.
    EXPECT_EQ(Timer::FormatCountdown(86400.0f), "24 : 00 : 00");
    // 3725.9 s is 1 h, 2 min and 5.9 s; the fraction is cut off, so the display reads 05 and not
    // 06.
    EXPECT_EQ(Timer::FormatCountdown(3725.9f), "01 : 02 : 05");
    EXPECT_EQ(Timer::FormatCountdown(59.99f), "00 : 00 : 59");
}

}  // namespace
}  // namespace zorvane::test
