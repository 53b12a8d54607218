/*
 * Converts between statistics, their numbers and their names by treating the enumeration as the
 * gapless range 0 to 14.
 */
#include "game/data/StatisticsName.h"

namespace zorvane {

namespace {
// Indexed by enumerator value, so the order must match the enumeration; a new member needs its
// name at the same position and a larger kStatisticsCount.
constexpr std::array<std::string_view, kStatisticsCount> kNames = {
    "StartsCount", "BestScore",  "MaxBrokenBones",     "BrokenBones",   "BrokenHead",
    "BrokenSpine", "BrokenArms", "BrokenLegs",         "MaxFlipsCount", "FlipsCount",
    "MaxAirTime",  "AirTime",    "BrokenVehicleParts", "MaxSpeed",      "TotalDismemberments",
};
}  // namespace

std::string_view StatisticsNameText(StatisticsName name) {
    const int i = static_cast<int>(name);
    return i >= 0 && i < kStatisticsCount ? kNames[static_cast<size_t>(i)] : std::string_view();
}

std::array<StatisticsName, kStatisticsCount> AllStatistics() {
    std::array<StatisticsName, kStatisticsCount> all{};
    for (int i = 0; i < kStatisticsCount; ++i) all[static_cast<size_t>(i)] = static_cast<StatisticsName>(i);
    return all;
}

}  // namespace zorvane
