#pragma once
// The record of one run kept beside its replay: the doll, level, pose, vehicle and props it
// used, its score, what the level's spawners drew, and when it was played. The replay scene
// rebuilds the run's set-up from it and the replay list shows and orders it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/DateTime.h"
#include "engine/serial/Decoder.h"
#include "engine/serial/Graph.h"
#include "engine/serial/Reader.h"

namespace zorvane {

class DismountData {
  public:
    // A record made now (its Time is the current local time).
    DismountData(std::string dollName, std::string levelName, int poseIndex, std::string vehicleName,
                 std::optional<std::vector<std::string>> propNames, int score);

    const zv::DateTime& Time() const { return _time; }
    // Empty means the first doll of the catalogue.
    const std::string& DollName() const { return _dollName; }
    // A built-in level's template name, or "Custom" + the custom level's name.
    const std::string& LevelName() const { return _levelName; }
    int PoseIndex() const { return _poseIndex; }
    // Empty for a run without a vehicle.
    const std::string& VehicleName() const { return _vehicleName; }
    // One entry per prop slot of the level, empty for an empty slot.
    const std::optional<std::vector<std::string>>& PropNames() const { return _propNames; }
    int Score() const { return _score; }
    // One array per spawner of the level: the template indexes it drew, in order; none when
    // the level has no spawner.
    std::optional<std::vector<std::vector<int32_t>>> SpawnedIds;

    bool operator==(const DismountData&) const = default;

    static constexpr std::string_view kStoredName = "DismountData";
    static zv::serial::MemberType StoredType();
    zv::serial::Value ToGraph(zv::serial::Graph& graph) const;
    static DismountData FromGraph(zv::serial::Decoder& decoder, const zv::serial::Value& value);
    static void AllowTypes(zv::serial::TypeAllowList& allowed);

  private:
    DismountData() = default;
    zv::DateTime _time;
    std::string _dollName;
    std::string _levelName;
    int _poseIndex = 0;
    std::string _vehicleName;
    std::optional<std::vector<std::string>> _propNames;
    int _score = 0;
};

}  // namespace zorvane
