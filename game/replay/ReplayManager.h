#pragma once
// The stored replays: "<name>.rpl" (the recording) and "<name>.add" (the run's record) side
// by side in the data folder, the name corrected to letters, digits and spaces. These are
// the file operations; recording and playback live with the recorder.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serial/Reader.h"
#include "game/replay/DismountData.h"
#include "game/replay/Replay.h"

namespace zorvane {

class ReplayManager {
  public:
    static std::string CorrectName(std::string_view text);
    static bool CheckReplayExist(std::string_view name);
    static bool CheckReplayAdditionalDataExist(std::string_view name);

    // Writes the replay and, when given, its record, each file atomically. False, with a
    // log line, for an absent replay, a name that corrects to nothing usable, or a file
    // that could not be written (a ".rpl" already written then stays).
    static bool SaveReplay(std::string_view name, const Replay* replay,
                           const DismountData* additionalData = nullptr);
    // The stored replay; none when there is no file (nothing logged) or when the file is
    // damaged (logged, and the reason in *error).
    static std::optional<Replay> LoadReplay(std::string_view name, std::string* error = nullptr);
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
