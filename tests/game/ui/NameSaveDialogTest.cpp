// Saving under a typed name asks before replacing a stored level or replay whose file the
// name would take, and saves at once otherwise. Pressed with the simulated pointer.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/CustomLevelsManager.h"
#include "game/replay/ReplayManager.h"
#include "game/ui/NameSaveDialog.h"
#include "tests/game/editor/StoredFileTestSupport.h"
#include "tests/game/ui/MenuFixture.h"

namespace zorvane::test {
namespace {

using Kind = NameSaveDialog::Kind;
using Outcome = NameSaveDialog::Outcome;

// Finds out when a save under a typed name goes ahead, waits for an answer or is declined, once
// for levels and once for replays. Store puts an entry named ab in place through the manager of
// the kind under test, and the fixture does this before the test body runs. Ask then calls the
// dialog with a save that counts its calls and a callback that keeps the outcome, and Press
// answers the message box.
void Store(Kind kind, const std::string& name) {
    if (kind == Kind::Level) {
        ASSERT_TRUE(CustomLevelsManager::SaveLevel(CustomLevel(name)));
    } else {
        const Replay replay;
        ASSERT_TRUE(ReplayManager::SaveReplay(name, &replay));
    }
}

class NameSaveDialogTest : public MenuUiTest, public ::testing::WithParamInterface<Kind> {
  protected:
    NameSaveDialogTest() { Store(GetParam(), "ab"); }
    // Asks to save under `typed`; the save itself only counts.
    void Ask(const std::string& typed, bool saveWorks = true, const std::string& own = {}) {
        NameSaveDialog::Save(
            GetParam(), typed,
            [this, saveWorks] {
                // The count goes up even when failure is reported, so a save that failed can be
                // told from one that was not tried.
                ++saves;
                return saveWorks;
            },
            [this](Outcome o) { outcome = o; }, own);
    }
    bool Asking() { return MessageBox::IsShowing(); }
    std::string Question() { return MessageBox::Instance()->_text->GetText(); }
    void Press(const zv::Ref<zv::Button>& b) {
        // Time passes on both sides of the click, so a box that has just opened can take the press
        // and one that closes is gone before the next check.
        Seconds(0.7f);
        Click(b->GetGameObject());
        Seconds(0.7f);
    }

    // Members are built before the constructor's body, so this object exists by the time Store
    // runs.
    TempDataFolder folder;
    int saves = 0;
    // Empty until the callback runs, and an empty optional equals no outcome, so a missing report
    // fails the comparison.
    std::optional<Outcome> outcome;
};

TEST_P(NameSaveDialogTest, AFreeNameSavesAtOnce) {
    Ask("abc");
    EXPECT_FALSE(Asking());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(outcome, Outcome::Saved);
    // The typed a/b leads to the stored ab, but ab is also passed as the own name, so no question
    // comes up. The save returns false, hence Failed.
    Ask("a/b", false, "ab");  // its own file
    EXPECT_FALSE(Asking());
    EXPECT_EQ(outcome, Outcome::Failed);
}

TEST_P(NameSaveDialogTest, ANameWhoseFileIsTakenAsksFirst) {
    struct Case {
        const char* typed;
        bool replace;
        bool saveWorks;
        Outcome outcome;
    };
    // Both a/b and a:b come down to ab. The last row agrees to replace but has a save that fails,
    // so the outcome follows the save and not just the answer.
    const Case cases[] = {
        {"a/b", false, true, Outcome::Declined},
        {"a:b", true, true, Outcome::Saved},
        {"ab", true, false, Outcome::Failed},
    };
    for (const Case& c : cases) {
        // The rows share one fixture, so what the row before left behind must go first.
        saves = 0;
        outcome.reset();
        Ask(c.typed, c.saveWorks);
        ASSERT_TRUE(Asking()) << c.typed;
        const std::string level = GetParam() == Kind::Level ? "A level" : "A replay";
        // The question shows the stored name ab and not what was typed.
        EXPECT_EQ(Question(), level + " named ab is already saved. Replace it?");
        EXPECT_EQ(MessageBox::Instance()->_okButton->GetGameObject()->GetComponentInChildren<zv::Text>()->GetText(),
                  "Replace");
        Press(c.replace ? MessageBox::Instance()->_okButton : MessageBox::Instance()->_cancelButton);
        EXPECT_FALSE(Asking());
        EXPECT_EQ(saves, c.replace ? 1 : 0) << c.typed;
        EXPECT_EQ(outcome, c.outcome) << c.typed;
    }
}

TEST_P(NameSaveDialogTest, ATakenNameIsNeverReplacedWhenTheQuestionCannotBeAsked) {
    // A box that is already up leaves no room for the question, and the save is then declined
    // without being tried.
    MessageBox::Show("Another dialog");
    Ask("a/b");
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(outcome, Outcome::Declined);
}

INSTANTIATE_TEST_SUITE_P(Both, NameSaveDialogTest, ::testing::Values(Kind::Level, Kind::Replay),
                         [](const ::testing::TestParamInfo<Kind>& param) {
                             // The suffix puts the kind in the test name, so a failure tells which
                             // of the two runs it came from.
                             return std::string(param.param == Kind::Level ? "Level" : "Replay");
                         });

}  // namespace
}  // namespace zorvane::test
