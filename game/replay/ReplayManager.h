#pragma once
// The stored replays: "<name>.rpl" (the recording) and "<name>.add" (the run's record) side
// by side in the data folder, the name corrected to letters, digits and spaces. These are
// the file operations; recording and playback live with the recorder.
//
// An instance is the game scene's recorder. Recording never starts, so IsRecording stays
// false and AddEvent only logs; objects still name themselves by their path in the scene.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodArg.h"
#include "engine/serial/Reader.h"
#include "game/editor/StoredGraph.h"
#include "game/replay/DismountData.h"
#include "game/replay/Replay.h"

namespace zv {
class Transform;
}

namespace zorvane {

class CustomLevel;

class ReplayManager : public zv::Component {
    ZV_COMPONENT(ReplayManager, zv::Component)
  public:
    // --- the recorder ---
    // Asked at the push to record the run (with the custom level played, none for a built-in
    // one, the frames per second and the start time): recording does not start.
    void StartRecord(const CustomLevel* customLevel, int frameRate, float startTime);
    // The recording made, none when not recording (always).
    std::shared_ptr<Replay> StopRecord();
    // True while a recording runs (never: nothing starts one).
    bool IsRecording() const { return _isRecording; }
    // Seconds of game time since the recording started.
    float RecordTime() const { return _recordTime; }
    // While recording, notes the event; otherwise logs that it could not.
    void AddEvent(const std::string& path, const std::string& method, const zv::MethodArg& parameter);
    // The names of the object's ancestors below the topmost one and of the object itself,
    // joined by "/"; an object without a parent gives its own name.
    static std::string GetGameObjectPath(const zv::Transform* transform);

    // --- the files ---
    static std::string CorrectName(std::string_view text);
    // Whether saving a replay under `typed` would replace another stored replay: the
    // corrected name is that of a replay file, and not of `own` (the name the replay is
    // stored under already; empty for a new one).
    static bool IsNameTaken(std::string_view typed, std::string_view own = {});
    static bool CheckReplayExist(std::string_view name);
    static bool CheckReplayAdditionalDataExist(std::string_view name);

    // Writes the replay and, when given, its record, each file atomically. False, with a
    // log line, for an absent replay, a name that corrects to nothing usable, or a file
    // that could not be written (a ".rpl" already written then stays).
    static bool SaveReplay(std::string_view name, const Replay* replay,
                           const DismountData* additionalData = nullptr);
    // The files SaveReplay writes (the ".rpl", then the ".add" when a record is given) and their
    // bytes, without writing them; none (logged, the reason in *error) when SaveReplay would
    // fail before writing.
    static std::optional<std::vector<StoredFile>> Encode(std::string_view name, const Replay* replay,
                                                         const DismountData* additionalData = nullptr,
                                                         std::string* error = nullptr);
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

    bool _isRecording = false;
    float _recordTime = 0;
};

}  // namespace zorvane
