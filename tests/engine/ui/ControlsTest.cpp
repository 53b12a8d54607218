#include <gtest/gtest.h>
#include <utf8proc.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zv {
namespace {

using test::UiTest;

// A slider 1000 units wide: its area runs from x = -500 to 500 around the middle.
Slider* MakeSlider(Transform* parent) {
    Image* bg = UiFactory::CreateImage("Slider", parent, Color::Gray(), {0, 0}, {1000, 40});
    auto* slider = bg->GetGameObject()->AddComponent<Slider>();
    RectTransform* area = UiFactory::CreateRect("Fill Area", bg->GetTransform());
    area->Stretch();
    Image* fill = UiFactory::CreateImage("Fill", area->GetTransform(), Color::Green());
    fill->GetRectTransform()->Stretch();
    fill->raycastTarget = false;
    slider->fillRect = fill->GetRectTransform();
    return slider;
}

TEST_F(UiTest, SliderReportsOnlyRealChanges) {
    Slider* s = MakeSlider(root);
    std::vector<float> seen;
    s->onValueChanged.Add([&](float v) { seen.push_back(v); });
    s->SetMaxValue(10);
    s->SetValue(4);
    s->SetValue(4);   // no change
    s->SetValue(12);  // clamped to 10
    s->SetValue(11);  // still 10: nothing
    s->SetValueWithoutNotify(3);
    EXPECT_EQ(seen, (std::vector<float>{4, 10}));
    EXPECT_EQ(s->Value(), 3);
    // Whole numbers round half to even; a value that rounds to the same number says nothing.
    s->SetWholeNumbers(true);
    seen.clear();
    s->SetValue(2.5f);
    s->SetValue(3.4f);
    s->SetValue(3.5f);
    EXPECT_EQ(seen, (std::vector<float>{2, 3, 4}));
    // The fill follows the value.
    EXPECT_NEAR(s->fillRect->AnchorMax().x, 0.4f, 1e-5f);
}

TEST_F(UiTest, SliderFollowsPressAndDragInSteps) {
    Slider* s = MakeSlider(root);
    s->SetMaxValue(10);
    s->SetWholeNumbers(true);
    std::vector<float> seen;
    s->onValueChanged.Add([&](float v) { seen.push_back(v); });
    Press(At(-300, 0));  // 20 % along
    EXPECT_EQ(s->Value(), 2);
    MoveTo(At(-290, 0));  // 2.1: still 2, no event
    MoveTo(At(100, 0));   // 6
    Release(At(100, 0));
    EXPECT_EQ(seen, (std::vector<float>{2, 6}));
    // A listener that snaps to a step writes back once; the rewritten value reports once more.
    s->SetWholeNumbers(false);
    seen.clear();
    s->onValueChanged.Add([s](float v) { s->SetValue(Mathf::Round(v / 0.5f) * 0.5f); });
    s->SetValue(1.2f);
    EXPECT_EQ(s->Value(), 1.0f);
    s->SetValue(1.75f);
    EXPECT_EQ(s->Value(), 2.0f);
    EXPECT_EQ(seen, (std::vector<float>{1.2f, 1.0f, 1.75f, 2.0f}));
}

Toggle* MakeToggle(Transform* parent, const std::string& name, Vector2 pos, ToggleGroup* group) {
    Image* box = UiFactory::CreateImage(name, parent, Color::White(), pos, {80, 80});
    auto* t = box->GetGameObject()->AddComponent<Toggle>();
    Image* check = UiFactory::CreateImage("Checkmark", box->GetTransform(), Color::Black(), {0, 0}, {40, 40});
    check->raycastTarget = false;
    t->graphic = check;
    t->SetGroup(group);
    return t;
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    auto* group = root->GetGameObject()->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle(root, "A", {-200, 0}, group);
    Toggle* b = MakeToggle(root, "B", {0, 0}, group);
    Toggle* c = MakeToggle(root, "C", {200, 0}, group);
    std::vector<std::string> events;
    for (Toggle* t : {a, b, c}) {
        t->onValueChanged.Add([&events, t](bool on) { events.push_back(t->Name() + (on ? "+" : "-")); });
    }
    Frames(1);  // the group starts and turns its first toggle on
    EXPECT_TRUE(a->IsOn());
    events.clear();
    Click(At(200, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"A-", "C+"}));
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(c->IsOn());
    // Clicking the one that is on keeps it on.
    Click(At(200, 0));
    EXPECT_TRUE(c->IsOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{c});
    // With switching off allowed, it turns off and the group is empty.
    group->allowSwitchOff = true;
    Click(At(200, 0));
    EXPECT_FALSE(group->AnyTogglesOn());
    // The checkmark shows the state.
    Frames(10);
    EXPECT_EQ(c->graphic->CurrentTint().a, 0.0f);
    Click(At(0, 0));
    Frames(10);
    EXPECT_EQ(b->graphic->CurrentTint().a, 1.0f);
}

// The dialog's name filter: letters (Lu, Ll, Lt, Lm, Lo), decimal digits and the plain space.
std::string LettersDigitsSpaces(const std::string& text) {
    std::u32string out;
    for (char32_t c : Utf8::Decode(text)) {
        const auto cat = utf8proc_category(static_cast<utf8proc_int32_t>(c));
        const bool letter = cat == UTF8PROC_CATEGORY_LU || cat == UTF8PROC_CATEGORY_LL ||
                            cat == UTF8PROC_CATEGORY_LT || cat == UTF8PROC_CATEGORY_LM ||
                            cat == UTF8PROC_CATEGORY_LO;
        if (letter || cat == UTF8PROC_CATEGORY_ND || c == U' ') out.push_back(c);
    }
    return Utf8::Encode(out);
}

InputField* MakeInput(Transform* parent) {
    Image* bg = UiFactory::CreateImage("Input", parent, Color::White(), {0, 0}, {600, 80});
    auto* field = bg->GetGameObject()->AddComponent<InputField>();
    Text* text = UiFactory::CreateText("Text", bg->GetTransform(), "", 40);
    text->GetRectTransform()->Stretch(10);
    text->alignment = TextAnchor::MiddleLeft;
    Text* hint = UiFactory::CreateText("Placeholder", bg->GetTransform(), "Name", 40);
    hint->GetRectTransform()->Stretch(10);
    field->textComponent = text;
    field->placeholder = hint;
    return field;
}

TEST_F(UiTest, InputFilterWritesTheTextBackOnce) {
    InputField* field = MakeInput(root);
    int changes = 0;
    field->onValueChanged.Add([&](const std::string& t) {
        ++changes;
        field->SetText(LettersDigitsSpaces(t));
    });
    field->SetText("a-b_c!1 д");
    EXPECT_EQ(field->GetText(), "abc1 д");
    // The raw text and the filtered one: two changes, and writing back the same text adds none.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(field->textComponent->text, "abc1 д");
}

TEST_F(UiTest, InputFieldTakesTypedTextWhileFocused) {
    InputField* field = MakeInput(root);
    field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
        return c == U'!' ? 0 : c;
    };
    std::vector<std::string> ended, submitted;
    field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
    field->onSubmit.Add([&](const std::string& t) { submitted.push_back(t); });
    // Typing before the field has the focus goes nowhere.
    Input::QueueText("x");
    Frames(1);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(field->placeholder->Enabled());
    Click(At(0, 0));
    EXPECT_TRUE(field->IsFocused());
    Input::QueueText("Hi! Ёж");
    Frames(1);
    EXPECT_EQ(field->GetText(), "Hi Ёж");
    EXPECT_FALSE(field->placeholder->Enabled());
    Input::QueueKey(KeyCode::Backspace, true);
    Frames(1);
    Input::QueueKey(KeyCode::Backspace, false);
    Frames(1);
    EXPECT_EQ(field->GetText(), "Hi Ё");
    Input::QueueKey(KeyCode::Return, true);
    Frames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(submitted, std::vector<std::string>{"Hi Ё"});
    EXPECT_EQ(ended, std::vector<std::string>{"Hi Ё"});
    // Focus again, then a press elsewhere ends the edit.
    Input::QueueKey(KeyCode::Return, false);
    Click(At(0, 0));
    EXPECT_TRUE(field->IsFocused());
    Click(At(0, 400));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.size(), 2u);
    // The limit counts characters, not bytes.
    field->characterLimit = 3;
    field->SetText("ЖЖЖЖ");
    EXPECT_EQ(field->GetText(), "ЖЖЖ");
}

}  // namespace
}  // namespace zv
