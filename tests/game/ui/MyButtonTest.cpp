// The game's button: five listener lists that fire, in the order added, only while the
// button lets the pointer act; removal by id.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/MyButton.h"
#include "tests/game/ui/MenuFixture.h"

namespace zorvane::test {
namespace {

// Puts a MyButton on the same object as an ordinary menu button and has each of its five lists
// write a word into `events`, so that one vector shows what fired and in which order. Tests change
// the button or its listeners, call Tap to run the simulated pointer over it and away, and compare
// the words. The recorders hold `this`, so they write into the fixture of the running test.
class MyButtonTest : public MenuUiTest {
  protected:
    MyButtonTest() {
        zv::Button* b = MenuWidgets::Button(Canvas(), "Push", "PUSH", {0, 0}, {300, 120}, MenuColors::Orange);
        button = b->GetGameObject()->AddComponent<MyButton>();
        Frames(2);
        button->AddOnEnterListener([this] { events.push_back("enter"); });
        button->AddOnDownListener([this] { events.push_back("down"); });
        button->AddOnUpListener([this] { events.push_back("up"); });
        button->AddOnClickListener([this] { events.push_back("click"); });
        button->AddOnExitListener([this] { events.push_back("exit"); });
    }
    // Over the button, a press and a release, then away.
    void Tap() {
        Click(button->GetGameObject());
        // Moving off brings the exit event, and it lets the next Tap enter the button afresh.
        MoveTo({5, 5});
    }
    MyButton* button = nullptr;
    std::vector<std::string> events;
};

TEST_F(MyButtonTest, ATapFiresEnterDownUpClickExit) {
    Tap();
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(MyButtonTest, NothingFiresWhileTheButtonOrAGroupAboveForbidsIt) {
    struct Case {
        const char* what;
        bool ownFlag;
        bool groupInteractable;
    };
    // Each row closes one of the two gates and leaves the other open, so either one alone must be
    // enough to silence the button.
    for (const Case c : {Case{"own flag off", false, true}, Case{"group locked", true, false}}) {
        SCOPED_TRACE(c.what);
        events.clear();
        button->SetIsEnabled(c.ownFlag);
        auto* group = Canvas()->GetGameObject()->GetComponent<zv::CanvasGroup>();
        // The second row finds the group that the first one added, so the canvas does not get
        // another.
        if (!group) group = Canvas()->GetGameObject()->AddComponent<zv::CanvasGroup>();
        group->interactable = c.groupInteractable;
        Tap();
        EXPECT_TRUE(events.empty());
        // With both gates open again the five events return, which shows that the listeners were
        // held back and not lost.
        button->SetIsEnabled(true);
        group->interactable = true;
        Tap();
        EXPECT_EQ(events.size(), 5u);
    }
}

TEST_F(MyButtonTest, ListenersFireInTheOrderAddedAndGoByTheirId) {
    std::vector<int> order;
    // The click recorder of the fixture goes, while the four other lists keep theirs.
    button->RemoveOnClickAllListeners();
    const auto first = button->AddOnClickListener([&] { order.push_back(1); });
    button->AddOnClickListener([&] { order.push_back(2); });
    button->AddOnClickListener([&] { order.push_back(3); });
    Tap();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    order.clear();
    button->RemoveOnClickListeners(first);
    Tap();
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
    // The other recorders were still in place until now, so an empty `events` after the tap shows
    // that all five lists were emptied.
    button->RemoveAllListeners();
    events.clear();
    order.clear();
    Tap();
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(MyButtonTest, ALabelIsReadAndWritten) {
    EXPECT_EQ(button->Text(), "PUSH");
    button->SetText("GO");
    EXPECT_EQ(button->Text(), "GO");
}

}  // namespace
}  // namespace zorvane::test
