#pragma once
// Everything the backup file carries of the player's progress: coins, the goal position and
// progress, the play time, ownership per item, the custom levels, level records, the stored
// replays with their run records, and the lifetime statistics. One object graph with a
// `Backup` at its root; the maps keep the order in which their entries were added.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serial/Decoder.h"
#include "engine/serial/Graph.h"
#include "engine/serial/Reader.h"
#include "game/data/CustomLevel.h"
#include "game/data/DismountData.h"
#include "game/data/InsertionOrderedMap.h"
#include "game/data/Replay.h"
#include "game/data/StatisticsName.h"

namespace zorvane {

class Backup {
  public:
    using StatisticsMap = std::vector<std::pair<StatisticsName, int>>;

    // The four numbers; the collections start empty.
    Backup(int coins, int goalIndex, float goalValue, int playedTime);

    int Coins() const { return _coins; }
    int GoalIndex() const { return _goalIndex; }
    float GoalValue() const { return _goalValue; }
    int PlayedTime() const { return _playedTime; }

    // Item name -> owned.
    InsertionOrderedMap<bool>& ItemBuyStatus() { return _itemBuyStatus; }
    const InsertionOrderedMap<bool>& ItemBuyStatus() const { return _itemBuyStatus; }
    std::vector<CustomLevel>& Customlevels() { return _customlevels; }
    const std::vector<CustomLevel>& Customlevels() const { return _customlevels; }
    // Record name ("<level>" or "Custom<name>") -> best score.
    InsertionOrderedMap<int>& LevelsRecords() { return _levelsRecords; }
    const InsertionOrderedMap<int>& LevelsRecords() const { return _levelsRecords; }
    // Replay name -> recording; none when the replay's file was missing or unreadable.
    InsertionOrderedMap<std::optional<Replay>>& Replays() { return _replays; }
    const InsertionOrderedMap<std::optional<Replay>>& Replays() const { return _replays; }
    // Replay name -> run record; none when the replay had no record.
    InsertionOrderedMap<std::optional<DismountData>>& ReplaysData() { return _replaysData; }
    const InsertionOrderedMap<std::optional<DismountData>>& ReplaysData() const { return _replaysData; }
    StatisticsMap& Statistics() { return _statistics; }
    const StatisticsMap& Statistics() const { return _statistics; }

    static constexpr std::string_view kStoredName = "Backup";
    zv::serial::Value ToGraph(zv::serial::Graph& graph) const;
    // Raises zv::serial::FormatError for a graph that is not a backup, and for a map that
    // holds a key twice (the platform's map refuses that when it reads one).
    static Backup FromGraph(zv::serial::Decoder& decoder, const zv::serial::Value& value);
    // Every type a backup file may declare.
    static void AllowTypes(zv::serial::TypeAllowList& allowed);

  private:
    int _coins = 0;
    int _goalIndex = 0;
    float _goalValue = 0;
    int _playedTime = 0;
    InsertionOrderedMap<bool> _itemBuyStatus;
    std::vector<CustomLevel> _customlevels;
    InsertionOrderedMap<int> _levelsRecords;
    InsertionOrderedMap<std::optional<Replay>> _replays;
    InsertionOrderedMap<std::optional<DismountData>> _replaysData;
    StatisticsMap _statistics;
};

}  // namespace zorvane
