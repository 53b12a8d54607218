#pragma once
// Every stored field of the game's records as JSON, in the form the platform-side program
// (tests/interop/Program.cs) prints and takes: singles as their bits ("0x3fc00000"), dates
// as ticks and kind, bytes as hexadecimal, maps as [key, value] pairs in their order.
#include <nlohmann/json.hpp>

#include "game/data/Backup.h"
#include "game/data/CustomLevel.h"
#include "game/data/DismountData.h"
#include "game/data/Replay.h"

namespace zorvane::interop {

using Json = nlohmann::json;

Json Bits(float f);
Json Dump(const zv::DateTime& t);
Json Dump(const CustomLevel& level);
Json Dump(const Replay& replay);
Json Dump(const DismountData& record);
Json Dump(const Backup& backup);

// Where two dumps differ, one line per field: its path, the expected and the actual value
// (long values cut short). Empty when they are equal.
std::string Differences(const Json& expected, const Json& actual);

}  // namespace zorvane::interop
