#pragma once
// Saving a level or a replay under the name the player typed. Its file is named by the
// corrected name (letters, digits and spaces, game/data/StoredName), so different typed
// names can meet in one file ("a/b", "a:b" and "ab"): when the file is another stored level's
// or replay's, the dialog asks before replacing it.
//
// Call it from the hide-end action of the dialog that asked for the name (one dialog at a
// time), for example:
//
//     NameSaveDialog::Save(NameSaveDialog::Kind::Replay, typed,
//         [&] { return ReplayManager::SaveReplay(typed, &replay, &record); },
//         [](NameSaveDialog::Outcome outcome) { ... });
#include <functional>
#include <string>
#include <string_view>

namespace zorvane {

class NameSaveDialog {
  public:
    enum class Kind { Level, Replay };
    enum class Outcome {
        Saved,
        Failed,    // the save was made and did not succeed
        Declined,  // the player chose not to replace the stored one: nothing was saved
    };
    using SaveAction = std::function<bool()>;
    using DoneAction = std::function<void(Outcome)>;

    // Whether saving under `typed` would replace another stored level or replay than `own`
    // (the name it is stored under already; empty for a new one).
    static bool WouldReplace(Kind kind, std::string_view typed, std::string_view own = {});

    // Runs `save` at once when nothing would be replaced. Otherwise the dialog asks, with the
    // text of "ReplaceLevelDialog" or "ReplaceReplayDialog" (the stored name in place of {0}),
    // an OK button labelled with "Replace" and a cancel button; OK runs `save`. `done` gets the
    // outcome, after the dialog has shrunk when there was one (so it may open the next one).
    static void Save(Kind kind, const std::string& typed, SaveAction save, DoneAction done,
                     std::string_view own = {});
};

}  // namespace zorvane
