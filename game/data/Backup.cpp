/*
 * Converts a backup of the player's progress to an object graph and back. ToGraph describes the
 * class and adds its contents, FromGraph reads the same fields through the decoder, and AllowTypes
 * names the types such a graph may hold. The three share the field names and member types declared
 * at the top, so a stored field has to be added or changed in all of them together.
 */
#include "game/data/Backup.h"

#include "engine/serial/SystemCollections.h"
#include "game/data/StoredGraph.h"

namespace zorvane {

using namespace zv;

namespace {
using serial::MemberType;
using serial::PrimitiveType;
using serial::Value;

// Writer and reader both use these names, so changing one makes backups already written unreadable
// under the new name.
const std::string kCoinsField = BackingField("Coins");
const std::string kGoalIndexField = BackingField("GoalIndex");
const std::string kGoalValueField = BackingField("GoalValue");
const std::string kPlayedTimeField = BackingField("PlayedTime");
const std::string kItemBuyStatusField = BackingField("ItemBuyStatus");
const std::string kCustomlevelsField = BackingField("Customlevels");
const std::string kLevelsRecordsField = BackingField("LevelsRecords");
const std::string kReplaysField = BackingField("Replays");
const std::string kReplaysDataField = BackingField("ReplaysData");
const std::string kStatisticsField = BackingField("Statistics");

// An enumeration is stored as a value-type object of its own class with one member.
constexpr std::string_view kStatisticsEnum = "StatisticsName";
// The name .NET gives to the field that holds an enumeration's number.
constexpr std::string_view kEnumValue = "value__";

const MemberType kText = MemberType::String();
const MemberType kBool = MemberType::Primitive(PrimitiveType::Boolean);
const MemberType kInt = MemberType::Primitive(PrimitiveType::Int32);

MemberType StatisticsType() {
    return MemberType::Class(std::string(kStatisticsEnum), std::string(kGameLibrary));
}
// Among the dictionaries ToGraph writes, the one keyed by statistics is given its comparer
// explicitly; those keyed by text leave it out.
std::string StatisticsComparer() {
    return serial::SystemDictionary::DefaultComparer(StatisticsType(), true);
}

// A map's entries with its keys read as text; a key given twice fails the read.
template <class V, class ReadValue>
InsertionOrderedMap<V> ReadTextMap(serial::Decoder& d, const Value& map, const MemberType& valueType,
                                   const std::string& what, ReadValue readValue) {
    InsertionOrderedMap<V> out;
    const auto entries = serial::SystemDictionary::Read(d, map, kText, valueType);
    // When there is no map to read, the result is empty and the read does not fail.
    if (!entries) return out;
    for (const auto& [key, value] : *entries) {
        std::string name = d.String(key);
        // Tested before adding, because TryAdd reports a duplicate only through its result, which
        // is not looked at here.
        if (out.Contains(name)) serial::Decoder::Fail(what + " holds \"" + name + "\" twice");
        out.TryAdd(std::move(name), readValue(value));
    }
    return out;
}
}  // namespace

// Takes just the four plain numbers; the collections start empty and FromGraph fills them
// afterwards.
Backup::Backup(int coins, int goalIndex, float goalValue, int playedTime)
    : _coins(coins), _goalIndex(goalIndex), _goalValue(goalValue), _playedTime(playedTime) {}

Value Backup::ToGraph(serial::Graph& graph) const {
    using serial::SystemDictionary;
    // Taken once and used twice below, so that a field's declared type and the type of the
    // collection stored in it are the same.
    const MemberType replayType = Replay::StoredType();
    const MemberType dataType = DismountData::StoredType();
    const MemberType levelType = CustomLevel::StoredType();
    // Names and types are matched by position, ten of each, and the values passed to AddClass at
    // the end follow the same order. A new field has to go into the same place in all three lists.
    const uint32_t shape = graph.AddShape(
        {std::string(kStoredName),
         std::string(kGameLibrary),
         {kCoinsField, kGoalIndexField, kGoalValueField, kPlayedTimeField, kItemBuyStatusField,
          kCustomlevelsField, kLevelsRecordsField, kReplaysField, kReplaysDataField, kStatisticsField},
         {kInt, kInt, MemberType::Primitive(PrimitiveType::Single), kInt,
          SystemDictionary::FieldType(kText, kBool), serial::SystemList::FieldType(levelType),
          SystemDictionary::FieldType(kText, kInt), SystemDictionary::FieldType(kText, replayType),
          SystemDictionary::FieldType(kText, dataType),
          SystemDictionary::FieldType(StatisticsType(), kInt)}});

    std::vector<std::pair<Value, Value>> owned;
    owned.reserve(_itemBuyStatus.Size());
    for (const auto& [name, status] : _itemBuyStatus)
        owned.emplace_back(graph.String(name), Value::Boolean(status));

    std::vector<Value> levels;
    levels.reserve(_customlevels.size());
    for (const CustomLevel& level : _customlevels) levels.push_back(level.ToGraph(graph));

    std::vector<std::pair<Value, Value>> records;
    records.reserve(_levelsRecords.Size());
    for (const auto& [name, score] : _levelsRecords)
        records.emplace_back(graph.String(name), Value::Int32(score));

    std::vector<std::pair<Value, Value>> replays;
    replays.reserve(_replays.Size());
    // An entry without a replay is written as null under its name, so the name survives and
    // FromGraph reads it back as an empty entry. The replay records below are treated alike.
    for (const auto& [name, replay] : _replays)
        replays.emplace_back(graph.String(name), replay ? replay->ToGraph(graph) : Value::Null());

    std::vector<std::pair<Value, Value>> data;
    data.reserve(_replaysData.Size());
    for (const auto& [name, record] : _replaysData)
        data.emplace_back(graph.String(name), record ? record->ToGraph(graph) : Value::Null());

    // One shape serves all the statistics keys; it is added even when there are no statistics.
    const uint32_t enumShape = graph.AddShape(
        {std::string(kStatisticsEnum), std::string(kGameLibrary), {std::string(kEnumValue)}, {kInt}});
    std::vector<std::pair<Value, Value>> statistics;
    statistics.reserve(_statistics.size());
    for (const auto& [stat, value] : _statistics) {
        // The key is an object, not a bare number: a statistic numbered 3 becomes an object whose
        // single member holds 3, and the dictionary entry refers to it.
        const Value key =
            Value::Ref(graph.AddClass(enumShape, {Value::Int32(static_cast<int32_t>(stat))}, true));
        statistics.emplace_back(key, Value::Int32(value));
    }

    // The root goes in last because it refers to the collections, which are added while this
    // braced list is evaluated from left to right. The value returned is the reference to the
    // root.
    return Value::Ref(graph.AddClass(
        shape, {Value::Int32(_coins), Value::Int32(_goalIndex), Value::Single(_goalValue),
                Value::Int32(_playedTime), Value::Ref(SystemDictionary::Add(graph, kText, kBool, owned)),
                Value::Ref(serial::SystemList::Add(graph, levelType, std::move(levels))),
                Value::Ref(SystemDictionary::Add(graph, kText, kInt, records)),
                Value::Ref(SystemDictionary::Add(graph, kText, replayType, replays)),
                Value::Ref(SystemDictionary::Add(graph, kText, dataType, data)),
                Value::Ref(SystemDictionary::Add(graph, StatisticsType(), kInt, statistics,
                                                 StatisticsComparer()))}));
}

Backup Backup::FromGraph(serial::Decoder& decoder, const Value& value) {
    // The four numbers are read straight away for the constructor; the collections follow in the
    // order in which ToGraph lists them.
    const serial::ClassView c = decoder.Class(value, kStoredName, kGameLibrary);
    Backup b(c.Int32(kCoinsField), c.Int32(kGoalIndexField), c.Single(kGoalValueField),
             c.Int32(kPlayedTimeField));

    b._itemBuyStatus = ReadTextMap<bool>(decoder, c.Member(kItemBuyStatusField), kBool, "the ownership list",
                                         [&](const Value& v) { return decoder.Boolean(v); });

    // With no list stored, the backup simply has no custom levels.
    if (auto levels =
            serial::SystemList::Read(decoder, c.Member(kCustomlevelsField), CustomLevel::StoredType())) {
        b._customlevels.reserve(levels->size());
        for (const Value& level : *levels) b._customlevels.push_back(CustomLevel::FromGraph(decoder, level));
    }

    b._levelsRecords = ReadTextMap<int>(decoder, c.Member(kLevelsRecordsField), kInt, "the level records",
                                        [&](const Value& v) { return decoder.Int32(v); });

    b._replays =
        ReadTextMap<std::optional<Replay>>(decoder, c.Member(kReplaysField), Replay::StoredType(),
                                           "the replays", [&](const Value& v) -> std::optional<Replay> {
                                               // Null has to be caught before FromGraph, which
                                               // reads a replay object. The entry keeps its name
                                               // and holds no replay.
                                               if (v.IsNull()) return std::nullopt;
                                               return Replay::FromGraph(decoder, v);
                                           });

    b._replaysData = ReadTextMap<std::optional<DismountData>>(
        decoder, c.Member(kReplaysDataField), DismountData::StoredType(), "the replay records",
        [&](const Value& v) -> std::optional<DismountData> {
            // The counterpart of the null that ToGraph writes for a missing record.
            if (v.IsNull()) return std::nullopt;
            return DismountData::FromGraph(decoder, v);
        });

    if (auto statistics =
            serial::SystemDictionary::Read(decoder, c.Member(kStatisticsField), StatisticsType(), kInt)) {
        for (const auto& [key, v] : *statistics) {
            // Unwraps the number from the key object that ToGraph made around it.
            const int raw = decoder.Class(key, kStatisticsEnum, kGameLibrary).Int32(kEnumValue);
            const auto stat = static_cast<StatisticsName>(raw);
            // The statistics are a plain list of pairs that does not refuse duplicates itself, so
            // each new key is compared with those already read. Keys 3, 5, 3 fail at the third.
            for (const auto& entry : b._statistics) {
                if (entry.first == stat)
                    serial::Decoder::Fail("the statistics hold " + std::to_string(raw) + " twice");
            }
            // Whether the number names a statistic is the restore's question, not the format's.
            b._statistics.emplace_back(stat, decoder.Int32(v));
        }
    }
    return b;
}

// Has to cover every type that ToGraph can put into the graph, or a reader held to this list
// refuses backups the game wrote itself. A field of a new type needs its entry here as well.
void Backup::AllowTypes(serial::TypeAllowList& allowed) {
    using serial::SystemDictionary;
    allowed.Add(kStoredName, kGameLibrary);
    allowed.Add(kStatisticsEnum, kGameLibrary);
    SystemDictionary::Allow(allowed, kText, kBool);
    // Covers the level records; the ownership list above differs only in its value type.
    SystemDictionary::Allow(allowed, kText, kInt);
    SystemDictionary::Allow(allowed, kText, Replay::StoredType());
    SystemDictionary::Allow(allowed, kText, DismountData::StoredType());
    SystemDictionary::Allow(allowed, StatisticsType(), kInt, true);
    serial::SystemList::Allow(allowed, CustomLevel::StoredType());
    // The nested classes add their own types, so what they store is listed in one place, beside
    // their own code.
    CustomLevel::AllowTypes(allowed);
    Replay::AllowTypes(allowed);
    DismountData::AllowTypes(allowed);
}

}  // namespace zorvane
