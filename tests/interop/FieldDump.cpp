/*
 * Turns saved game records into JSON and lists where two such values differ. The Dump overloads
 * nest: a backup dumps its levels, replays and dismount records, and those dump their own vectors,
 * curves, events and times. Bits writes floats as bit patterns, so a comparison is exact, and
 * absent optional parts become null so that they stay distinct from empty ones. Differences then
 * compares two finished dumps and gives one line of text per differing path.
 */
#include "tests/interop/FieldDump.h"

#include <cstdio>
#include <cstring>

namespace zorvane::interop {

namespace {

// Two lowercase digits per byte, high half first: 0x1f becomes "1f". No bytes give an empty
// string.
std::string Hex(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (const uint8_t b : bytes) {
        s.push_back(kDigits[b >> 4]);
        s.push_back(kDigits[b & 15]);
    }
    return s;
}

Json Dump(const CustomVector3& v) {
    return {{"X", Bits(v.X)}, {"Y", Bits(v.Y)}, {"Z", Bits(v.Z)}};
}

Json Dump(const LevelItemInfo& item) {
    return {{"Name", item.Name()},         {"Position", Dump(item.Position())},
            {"Rotation", Dump(item.Rotation())}, {"Scale", Dump(item.Scale())},
            {"Speed", item.Speed()},       {"IsKinematic", item.IsKinematic()}};
}

Json Dump(const ReplayCurve& curve) {
    Json keys = Json::array();
    for (const ReplayKey& k : curve.Keys) keys.push_back({{"Time", Bits(k.Time)}, {"Value", Bits(k.Value)}});
    // Stays null when the curve carries no type, so the key is present either way.
    Json type = nullptr;
    if (curve.Type) type = {{"FullName", curve.Type->fullName}, {"Assembly", curve.Type->assemblyName}};
    return {{"GameObjectPath", curve.GameObjectPath},
            {"Type", type},
            {"PropertyName", curve.PropertyName},
            {"Keys", keys}};
}

Json Dump(const ReplayEvent& e) {
    // The parameter holds one alternative at a time, so at most one of the three tests below
    // succeeds; with none of them it stays null. The type name is kept as the key, so an integer 1
    // and a float 1.0 come out differently.
    Json parameter = nullptr;
    if (const float* f = std::get_if<float>(&e.MethodParameter)) parameter = {{"Single", Bits(*f)}};
    if (const int* i = std::get_if<int>(&e.MethodParameter)) parameter = {{"Int32", *i}};
    if (const std::string* s = std::get_if<std::string>(&e.MethodParameter)) parameter = {{"String", *s}};
    return {{"Time", Bits(e.Time)},
            {"GameObjectPath", e.GameObjectPath},
            {"MethodName", e.MethodName},
            {"MethodParameter", parameter}};
}

// Writes a map as an array of [key, value] arrays. The array keeps the insertion order, so two
// maps with equal entries in a different order count as different. The caller's function turns
// each value into JSON.
template <class V, class F>
Json Pairs(const InsertionOrderedMap<V>& map, F value) {
    Json out = Json::array();
    for (const auto& [key, v] : map) out.push_back(Json::array({key, value(v)}));
    return out;
}

// Shortens long values, such as image bytes in hex, for the report. Up to 120 characters stay
// whole; a text of 5000 becomes its first 100 followed by "... (5000 characters)". The length is
// read before the assignment, so it is the original one.
void Cut(std::string& s) {
    if (s.size() > 120) s = s.substr(0, 100) + "... (" + std::to_string(s.size()) + " characters)";
}

}  // namespace

// Writes the exact bits of a float as text: 1.0 gives "0x3f800000". Unlike a decimal number this
// loses no digits, tells 0 from -0, and lets a NaN compare equal to the same NaN.
Json Bits(float f) {
    uint32_t bits;
    // Copying the bytes reads the float's representation without breaking the aliasing rules, as a
    // pointer cast would.
    std::memcpy(&bits, &f, 4);
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", bits);
    return text;
}

// The kind is kept beside the ticks, so equal ticks of different kinds still differ.
Json Dump(const zv::DateTime& t) {
    return {{"ticks", t.ticks}, {"kind", static_cast<int>(t.kind)}};
}

Json Dump(const CustomLevel& level) {
    // Starts as an array so that a level with no items gives [] and not null.
    Json items = Json::array();
    for (const LevelItemInfo& item : level.LevelItemsInfo()) items.push_back(Dump(item));
    // A level without an image gives null, while an image of zero bytes gives an empty string.
    return {{"Name", level.Name()},
            {"Image", level.Image() ? Json(Hex(*level.Image())) : Json(nullptr)},
            {"Time", Dump(level.Time())},
            {"StickmanZonePosition", Dump(level.StickmanZonePosition)},
            {"LevelItemsInfo", items},
            {"IsValid", level.IsValid},
            {"CameraPosition", Dump(level.CameraPosition)},
            {"CameraOrtho", Bits(level.CameraOrtho)}};
}

Json Dump(const Replay& replay) {
    Json curves = Json::array();
    for (const ReplayCurve& c : replay.Curves()) curves.push_back(Dump(c));
    Json events = Json::array();
    for (const ReplayEvent& e : replay.Events()) events.push_back(Dump(e));
    return {{"Curves", curves},
            {"Events", events},
            {"CustomLevel", replay.CustomLevel() ? Dump(*replay.CustomLevel()) : Json(nullptr)}};
}

Json Dump(const DismountData& record) {
    // Null marks a list that is absent, as opposed to one that is present but empty; the spawned
    // ids below follow the same rule.
    Json props = nullptr;
    if (record.PropNames()) props = *record.PropNames();
    Json spawned = nullptr;
    if (record.SpawnedIds) spawned = *record.SpawnedIds;
    return {{"Time", Dump(record.Time())},
            {"DollName", record.DollName()},
            {"LevelName", record.LevelName()},
            {"PoseIndex", record.PoseIndex()},
            {"VehicleName", record.VehicleName()},
            {"PropNames", props},
            {"Score", record.Score()},
            {"SpawnedIds", spawned}};
}

Json Dump(const Backup& backup) {
    Json levels = Json::array();
    for (const CustomLevel& level : backup.Customlevels()) levels.push_back(Dump(level));
    // Each statistic is written as a pair of its enum number and its value, so renaming an
    // enumerator does not change the dump but renumbering does.
    Json statistics = Json::array();
    for (const auto& [stat, value] : backup.Statistics())
        statistics.push_back(Json::array({static_cast<int>(stat), value}));
    // In the two replay maps a key without a value keeps its entry, as [key, null], so it is not
    // mistaken for a key that is missing.
    return {{"Coins", backup.Coins()},
            {"GoalIndex", backup.GoalIndex()},
            {"GoalValue", Bits(backup.GoalValue())},
            {"PlayedTime", backup.PlayedTime()},
            {"ItemBuyStatus", Pairs(backup.ItemBuyStatus(), [](bool v) { return Json(v); })},
            {"Customlevels", levels},
            {"LevelsRecords", Pairs(backup.LevelsRecords(), [](int v) { return Json(v); })},
            {"Replays", Pairs(backup.Replays(),
                              [](const std::optional<Replay>& r) { return r ? Dump(*r) : Json(nullptr); })},
            {"ReplaysData", Pairs(backup.ReplaysData(),
                                  [](const std::optional<DismountData>& d) { return d ? Dump(*d) : Json(nullptr); })},
            {"Statistics", statistics}};
}

// Gives an empty string when the two values are equal, so a caller can test the result for
// emptiness and print it otherwise.
std::string Differences(const Json& expected, const Json& actual) {
    std::string out;
    // The diff is a JSON Patch that would turn the expected value into the actual one; only the
    // path of each operation is used, and the values are looked up again in both inputs.
    for (const Json& op : Json::diff(expected, actual)) {
        const std::string path = op.at("path").get<std::string>();
        const Json::json_pointer pointer(path);
        // A path the value does not contain is printed as (none): a member present only in the
        // expected value reads "found (none)".
        std::string want = expected.contains(pointer) ? expected.at(pointer).dump() : "(none)";
        std::string got = actual.contains(pointer) ? actual.at(pointer).dump() : "(none)";
        Cut(want);
        Cut(got);
        // The path is empty when the difference is at the root, for example an object against
        // null.
        out += "  " + (path.empty() ? std::string("(the whole value)") : path) + ": expected " + want +
               ", found " + got + "\n";
    }
    return out;
}

}  // namespace zorvane::interop
