// The one dialog: its options, the order of its actions, one dialog at a time with no queue
// (a second request is dropped, one made from the first one's hide-end action shows), and the
// text input that keeps only letters, digits and spaces. Pressed with the simulated pointer.
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/data/StoredName.h"
#include "game/ui/MessageBox.h"
#include "tests/game/ui/MenuFixture.h"

namespace zorvane::test {
namespace {

// Opens the dialog through its static Show, lets it grow, presses its buttons and checks which
// actions ran and what text is left. One dialog object serves every request, so a test or a table
// case has to close it and let it shrink before the next Show, or that request is dropped. Options
// travel in a config object whose actions write into the test's local variables. Buttons are
// pressed by pointer, except where two presses must fall into the same frame.
class MessageBoxTest : public MenuUiTest {
  protected:
    MessageBox* Box() { return MessageBox::Instance(); }
    std::string Label(const zv::Ref<zv::Button>& b) {
        return b->GetGameObject()->GetComponentInChildren<zv::Text>(true)->GetText();
    }
    std::string Message() { return Box()->_text->GetText(); }
    // Lets the window grow (or shrink) to its end.
    void Settle() { Seconds(0.7f); }
    // Hides the fixture's Press without arguments inside this class. Click belongs to the fixture
    // and still uses that one, so this does not call itself.
    void Press(const zv::Ref<zv::Button>& b) { Click(b->GetGameObject()); }
};

TEST_F(MessageBoxTest, NoOptionsShowTheMessageWithOkAlone) {
    MessageBox::Show("Hello");
    Settle();
    // Asserted because the lines below read the dialog's widgets.
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(Message(), "Hello");
    EXPECT_TRUE(Box()->_okButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Box()->_cancelButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Box()->_additionalButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Box()->_inputField->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Label(Box()->_okButton), "OK");
    Press(Box()->_okButton);
    Settle();
    EXPECT_FALSE(MessageBox::IsShowing());
}

TEST_F(MessageBoxTest, LabelsComeFromTheRequestOrTheTemplate) {
    struct Case {
        const char* what;
        std::optional<std::string> ok, cancel, extra;
        const char* okShown;
        const char* cancelShown;
        const char* extraShown;
    };
    // An empty label counts as no label: OK and Cancel fall back to the template's words in both
    // cases. The template has no word for the additional button, so that one stays blank.
    const Case cases[] = {
        {"given", "Save", "Load", "Later", "Save", "Load", "Later"},
        {"empty", "", "", "", "OK", "Cancel", ""},
        {"absent", std::nullopt, std::nullopt, std::nullopt, "OK", "Cancel", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxConfig config;
        config.SetCancelButton(true).SetAdditionalButton(true);
        // The labels are assigned directly because the table needs to pass an absent value as well
        // as an empty one.
        config.OkButtonText = c.ok;
        config.CancelButtonText = c.cancel;
        config.AdditionalButtonText = c.extra;
        MessageBox::Show("?", config);
        Settle();
        EXPECT_EQ(Label(Box()->_okButton), c.okShown);
        EXPECT_EQ(Label(Box()->_cancelButton), c.cancelShown);
        EXPECT_EQ(Label(Box()->_additionalButton), c.extraShown);
        // Closes the dialog before the next case. Left open, it would drop the next request and go
        // on showing this case's labels.
        Press(Box()->_cancelButton);
        Settle();
    }
}

TEST_F(MessageBoxTest, APressRunsHideStartThenItsActionThenHideEndWhenShrunk) {
    std::vector<std::string> calls;
    MessageBoxConfig config;
    config.SetCancelButton(true)
        .SetAdditionalButton(true)
        .SetOnShowStartAction([&] { calls.push_back("show start"); })
        .SetOnShowEndAction([&] { calls.push_back("show end"); })
        .SetOkAction([&](const std::string&) { calls.push_back("ok"); })
        .SetAdditionalAction([&](const std::string&) { calls.push_back("extra"); })
        .SetOnHideStartAction(
            [&](bool ok, const std::string&) { calls.push_back(ok ? "hide start ok" : "hide start"); })
        .SetOnHideEndAction(
            [&](bool ok, const std::string&) { calls.push_back(ok ? "hide end ok" : "hide end"); });
    MessageBox::Show("Sure?", config);
    // The show-start action runs inside Show itself, before any frame; show-end waits until the
    // window has grown.
    EXPECT_EQ(calls, (std::vector<std::string>{"show start"}));
    Settle();
    Press(Box()->_additionalButton);
    // The additional button counts as agreement: the hide actions receive true, the same as they
    // would not for a plain cancel, and its own action runs between hide start and hide end.
    EXPECT_EQ(calls, (std::vector<std::string>{"show start", "show end", "hide start ok", "extra"}));
    // The click took three frames, far less than the shrinking, so the hide-end action has not run
    // yet.
    EXPECT_TRUE(MessageBox::IsShowing());  // still shrinking
    Settle();
    EXPECT_EQ(calls.back(), "hide end ok");
    EXPECT_FALSE(MessageBox::IsShowing());
}

TEST_F(MessageBoxTest, ASecondPressWhileShrinkingDoesNothing) {
    int oks = 0, cancels = 0;
    MessageBox::Show("?", MessageBoxConfig()
                              .SetCancelButton(true)
                              .SetOkAction([&](const std::string&) { ++oks; })
                              .SetCancelAction([&](const std::string&) { ++cancels; }));
    Settle();
    // The handlers are called directly, with no frame between them, so the second and third calls
    // surely arrive while the window shrinks. The first press wins: one ok and no cancel.
    Box()->OkClick();
    Box()->CancelClick();
    Box()->OkClick();
    Settle();
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 0);
}

TEST_F(MessageBoxTest, ARequestWhileOneShowsIsDroppedAndOneFromTheHideEndShows) {
    std::vector<std::string> shown;
    MessageBoxConfig first;
    first
        .SetOkAction([&](const std::string&) {
            // Still showing (shrinking): dropped.
            MessageBox::Show("from the ok action");
        })
        .SetOnHideEndAction([&](bool, const std::string&) { MessageBox::Show("second"); });
    MessageBox::Show("first", first);
    // No frame has passed since the first request, so the dialog counts as showing from the moment
    // Show is called.
    MessageBox::Show("dropped while growing");
    EXPECT_EQ(Message(), "first");
    Settle();
    MessageBox::Show("dropped while shown");
    EXPECT_EQ(Message(), "first");
    Press(Box()->_okButton);
    // The ok action has run by now and its request has left no trace: the old message stays until
    // the window is gone.
    EXPECT_EQ(Message(), "first");
    Settle();
    // By the time the hide-end action runs the dialog no longer counts as showing, so a Show made
    // from it is accepted. This is the way to chain two dialogs.
    EXPECT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(Message(), "second");
    Press(Box()->_okButton);
    Settle();
    EXPECT_FALSE(MessageBox::IsShowing());
}

TEST_F(MessageBoxTest, TheInputKeepsLettersDigitsAndSpaces) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Kept characters are judged by their Unicode class and not by an ASCII range, so Cyrillic,
    // Japanese and other digits pass. Only the plain space is kept: tab, line break and no-break
    // space go. A combining mark goes too while its base letter stays, so an e with a separate
    // accent becomes a bare e.
    const Case cases[] = {
        {"a-b_c!1 д", "abc1 д"},
        {"My Level 2", "My Level 2"},
        {"Ёлка_2024!", "Ёлка2024"},
        {"tab\there\nnew", "tabherenew"},
        {"no\u00a0break", "nobreak"},                    // a space other than the plain one
        {"\u0663\u0664 digits", "\u0663\u0664 digits"},  // other decimal digits
        {"e\u0301te", "ete"},                            // a combining mark
        {"\u65e5\u672c", "\u65e5\u672c"},                // letters without case
        {"$%^&*()<>/\\", ""},
        {"", ""},
    };
    // Checks the filter alone first; the part below then checks that the field applies it to typed
    // text.
    for (const Case& c : cases) EXPECT_EQ(MessageBox::FilterInput(c.typed), c.kept) << c.typed;

    std::string entered;
    MessageBox::Show("Name?", MessageBoxConfig().SetInputField(true).SetOkAction(
                                  [&](const std::string& text) { entered = text; }));
    Settle();
    zv::InputField* input = Box()->_inputField.Get();
    ASSERT_TRUE(input->GetGameObject()->ActiveSelf());
    // The field is clicked before typing so that the text goes to it.
    Click(input->GetGameObject());
    zv::Input::QueueText("a-b_c!1 д");
    Frames(2);
    EXPECT_EQ(input->GetText(), "abc1 д");
    Press(Box()->_okButton);
    // The ok action receives the filtered text, so callers never see the characters that were
    // dropped.
    EXPECT_EQ(entered, "abc1 д");
}

TEST_F(MessageBoxTest, EscapePressesCancelOrTheOnlyButtonOrOkWhenAsked) {
    struct Case {
        bool cancelButton;
        bool escapeIsOk;
        const char* pressed;
    };
    // Escape cancels if there is a Cancel button and otherwise presses OK. Asking for OK overrides
    // this even with Cancel present, as the third case shows.
    const Case cases[] = {{true, false, "cancel"}, {false, false, "ok"}, {true, true, "ok"}};
    for (const Case& c : cases) {
        // Declared inside the loop, so each case starts empty and cannot pass on the answer of the
        // one before.
        std::string pressed;
        MessageBox::Show("Leave?", MessageBoxConfig()
                                       .SetCancelButton(c.cancelButton)
                                       .SetEscapePressesOk(c.escapeIsOk)
                                       .SetOkAction([&](const std::string&) { pressed = "ok"; })
                                       .SetCancelAction([&](const std::string&) { pressed = "cancel"; }));
        Settle();
        zv::Input::QueueKey(zv::KeyCode::Escape, true);
        Frames(1);
        zv::Input::QueueKey(zv::KeyCode::Escape, false);
        Frames(1);
        EXPECT_EQ(pressed, c.pressed);
        // The next case needs the dialog fully gone, or its Show would be dropped.
        Settle();
        EXPECT_FALSE(MessageBox::IsShowing());
    }
}

// A typed name is held to what a stored name keeps, so a file name never fails for its length.
TEST_F(MessageBoxTest, TheInputTakesAtMostTheCharactersOfAStoredName) {
    MessageBox::Show("Name?", MessageBoxConfig().SetInputField(true));
    Settle();
    zv::InputField* input = Box()->_inputField.Get();
    Click(input->GetGameObject());
    std::string typed;
    // The letter takes two bytes in UTF-8, so 70 of them are 140 bytes, and a limit counted in
    // bytes would keep too few characters. The 70 has to stay above StoredName::kMaxLength, or the
    // typing would never reach the limit.
    for (int i = 0; i < 70; ++i) typed += "ж";
    zv::Input::QueueText(typed);
    Frames(2);
    EXPECT_EQ(zv::Utf8::Length(input->GetText()), StoredName::kMaxLength);
}

}  // namespace
}  // namespace zorvane::test
