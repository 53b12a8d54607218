/*
 * Saves a level or a replay under a typed name and asks first when the name is taken. A free name
 * is saved at once, and `done` hears the outcome before Save returns. A taken name goes through
 * MessageBox, and `done` is called once the box has hidden.
 */
#include "game/ui/NameSaveDialog.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/data/CustomLevelsManager.h"
#include "game/data/Sl.h"
#include "game/replay/ReplayManager.h"
#include "game/ui/MessageBox.h"

namespace zorvane {

bool NameSaveDialog::WouldReplace(Kind kind, std::string_view typed, std::string_view own) {
    return kind == Kind::Level ? CustomLevelsManager::IsNameTaken(typed, own) : ReplayManager::IsNameTaken(typed, own);
}

void NameSaveDialog::Save(Kind kind, const std::string& typed, SaveAction save, DoneAction done,
                          std::string_view own) {
    // An empty save action counts as Failed, the same as one that returns false.
    const auto run = [](const SaveAction& action) { return action && action() ? Outcome::Saved : Outcome::Failed; };
    if (!WouldReplace(kind, typed, own)) {
        const Outcome outcome = run(save);
        if (done) done(outcome);
        return;
    }
    if (MessageBox::IsShowing()) {
        // The question cannot be asked now; never replace without it.
        zv::Log::Warning("Not saved under \"" + typed + "\": that name is taken and the dialog is busy");
        if (done) done(Outcome::Declined);
        return;
    }
    const std::string stored =
        kind == Kind::Level ? CustomLevelsManager::CorrectName(typed) : ReplayManager::CorrectName(typed);
    const std::string key = kind == Kind::Level ? "ReplaceLevelDialog" : "ReplaceReplayDialog";
    // Save returns before the player answers, so both callbacks share this value on the heap. It
    // starts as Declined, and only the OK action changes it; closing the box any other way
    // therefore reports Declined.
    auto outcome = std::make_shared<Outcome>(Outcome::Declined);
    MessageBox::Show(Sl::Format(Sl::GetValue(key), stored),
                     MessageBoxConfig()
                         .SetCancelButton(true)
                         .SetOkButtonText(Sl::GetValue("Replace"))
                         .SetOkAction([outcome, save, run](const std::string&) { *outcome = run(save); })
                         .SetOnHideEndAction([outcome, done](bool, const std::string&) {
                             if (done) done(*outcome);
                         }));
}

}  // namespace zorvane
