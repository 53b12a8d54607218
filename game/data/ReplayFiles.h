#pragma once
// The stored replays: "<name>.rpl" (the recording) and "<name>.add" (the run's record) side
// by side in the data folder, the name corrected to letters, digits and spaces. The recorder
// and player (ReplayManager, game/replay) are built on these; the backup reads and writes
// them too.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serial/Reader.h"
#include "game/data/DismountData.h"
#include "game/data/Replay.h"
#include "game/data/StoredGraph.h"

namespace zorvane {

class ReplayFiles {
  public:
    static std::string CorrectName(std::string_view text);
    // Whether saving a replay under `typed` would replace another stored replay: the
    // corrected name is that of a replay file, and not of `own` (the name the replay is
    // stored under already; empty for a new one).
    static bool IsNameTaken(std::string_view typed, std::string_view own = {});
    static bool CheckReplayExist(std::string_view name);
    static bool CheckReplayAdditionalDataExist(std::string_view name);

    // Writes the replay and, when given, its record, both files replaced together. False,
    // with a log line, for an absent replay, a name that corrects to nothing usable, or a
    // file that could not be written (the files there before then stay as they were).
    static bool SaveReplay(std::string_view name, const zorvane::Replay* replay,
                           const DismountData* additionalData = nullptr);
    // The files SaveReplay writes (the ".rpl", then the ".add" when a record is given) and their
    // bytes, without writing them; none (logged, the reason in *error) when SaveReplay would
    // fail before writing.
    static std::optional<std::vector<StoredFile>> Encode(std::string_view name, const zorvane::Replay* replay,
                                                         const DismountData* additionalData = nullptr,
                                                         std::string* error = nullptr);
    // The stored replay; none when there is no file (nothing logged) or when the file is
    // damaged (logged, and the reason in *error).
    static std::optional<zorvane::Replay> LoadReplay(std::string_view name, std::string* error = nullptr);
    // The stored record; none when there is no file, the file holds a null record, or the
    // file is damaged or holds something else (logged, and the reason in *error).
    static std::optional<DismountData> LoadReplayAdditionalData(std::string_view name,
                                                                std::string* error = nullptr);
    // Removes both files; nothing when the ".rpl" file is missing.
    static void DeleteReplay(std::string_view name);
    // The names of the stored replays (the ".rpl" files), in name order.
    static std::vector<std::string> LoadReplaysNames();
    // Every stored replay name with its record, in name order. A replay whose record is
    // missing or damaged is logged and left out (its files stay).
    static std::vector<std::pair<std::string, DismountData>> LoadReplaysIndex();

    static const zv::serial::TypeAllowList& ReplayTypes();
    static const zv::serial::TypeAllowList& AdditionalDataTypes();

  private:
    static std::string GetPath(std::string_view correctedName, std::string_view ext);
};

}  // namespace zorvane
