#pragma once
// The lifetime statistics. Each is a plain stored integer "Statistics: <member name>"; the
// member names are also the text keys of their labels.
#include <array>
#include <string_view>

namespace zorvane {

enum class StatisticsName {
    StartsCount = 0,
    BestScore = 1,
    MaxBrokenBones = 2,
    BrokenBones = 3,
    BrokenHead = 4,
    BrokenSpine = 5,
    BrokenArms = 6,
    BrokenLegs = 7,
    MaxFlipsCount = 8,
    FlipsCount = 9,
    MaxAirTime = 10,
    AirTime = 11,
    BrokenVehicleParts = 12,
    MaxSpeed = 13,
    TotalDismemberments = 14,
};

inline constexpr int kStatisticsCount = 15;

// The member's name ("BestScore"); empty for a value outside the enumeration.
std::string_view StatisticsNameText(StatisticsName name);
// Every member in ascending value order.
std::array<StatisticsName, kStatisticsCount> AllStatistics();

}  // namespace zorvane
