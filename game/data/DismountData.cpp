/*
 * Converts a run record to and from a class record in an object graph. ToGraph declares the shape,
 * adds the nested arrays and then adds the record that refers to them; FromGraph looks the members
 * up by the same field-name constants. The prop list and the spawner list are optional on both
 * sides, so an absent list stays distinct from an empty one.
 */
#include "game/data/DismountData.h"

#include <cstring>

#include "engine/serial/SystemCollections.h"
#include "game/data/StoredGraph.h"

namespace zorvane {

using namespace zv;

namespace {
// Shared by ToGraph and FromGraph, so each member is written and looked up under one name.
// Changing a name here would stop it matching records already stored.
const std::string kTimeField = BackingField("Time");
const std::string kDollField = BackingField("DollName");
const std::string kLevelField = BackingField("LevelName");
const std::string kPoseField = BackingField("PoseIndex");
const std::string kVehicleField = BackingField("VehicleName");
const std::string kPropsField = BackingField("PropNames");
const std::string kScoreField = BackingField("Score");
const std::string kSpawnedField = BackingField("SpawnedIds");

// The element type of the spawner list: each element is itself an array of 32-bit integers.
const serial::MemberType kIdsType = serial::MemberType::PrimitiveArray(serial::PrimitiveType::Int32);
}  // namespace

// The time is taken here, not passed in. FromGraph starts from the private default constructor
// instead and fills in the stored date.
DismountData::DismountData(std::string dollName, std::string levelName, int poseIndex,
                           std::string vehicleName, std::optional<std::vector<std::string>> propNames,
                           int score)
    : _time(DateTime::Now()),
      _dollName(std::move(dollName)),
      _levelName(std::move(levelName)),
      _poseIndex(poseIndex),
      _vehicleName(std::move(vehicleName)),
      _propNames(std::move(propNames)),
      _score(score) {}

serial::MemberType DismountData::StoredType() {
    return serial::MemberType::Class(std::string(kStoredName), std::string(kGameLibrary));
}

serial::Value DismountData::ToGraph(serial::Graph& graph) const {
    using serial::MemberType;
    using serial::PrimitiveType;
    using serial::Value;
    // Names, types and the values given to AddClass below are three parallel lists of eight; a new
    // member must go in the same position in all of them.
    const uint32_t shape = graph.AddShape(
        {std::string(kStoredName),
         std::string(kGameLibrary),
         {kTimeField, kDollField, kLevelField, kPoseField, kVehicleField, kPropsField, kScoreField,
          kSpawnedField},
         {MemberType::Primitive(PrimitiveType::DateTime), MemberType::String(), MemberType::String(),
          MemberType::Primitive(PrimitiveType::Int32), MemberType::String(), MemberType::StringArray(),
          MemberType::Primitive(PrimitiveType::Int32), serial::SystemList::FieldType(kIdsType)}});
    Value props;
    // Without a prop list, `props` keeps its default value; an empty list still gets an array,
    // with no elements.
    if (_propNames) {
        std::vector<Value> names;
        names.reserve(_propNames->size());
        for (const std::string& n : *_propNames) names.push_back(graph.String(n));
        props = Value::Ref(graph.AddValueArray(MemberType::String(), std::move(names)));
    }
    Value spawned;
    if (SpawnedIds) {
        std::vector<Value> arrays;
        arrays.reserve(SpawnedIds->size());
        for (const std::vector<int32_t>& ids : *SpawnedIds) {
            // Each id takes 4 bytes, so 3 ids make 12. An empty vector skips the copy because its
            // data pointer may be null, which memcpy does not permit even for zero bytes.
            std::vector<uint8_t> packed(ids.size() * 4);
            if (!ids.empty()) std::memcpy(packed.data(), ids.data(), packed.size());
            arrays.push_back(Value::Ref(graph.AddPrimitiveArray(PrimitiveType::Int32, std::move(packed))));
        }
        spawned = Value::Ref(serial::SystemList::Add(graph, kIdsType, std::move(arrays)));
    }
    return Value::Ref(graph.AddClass(
        shape, {Value::Date(_time), graph.String(_dollName), graph.String(_levelName),
                Value::Int32(_poseIndex), graph.String(_vehicleName), props, Value::Int32(_score), spawned}));
}

DismountData DismountData::FromGraph(serial::Decoder& decoder, const serial::Value& value) {
    const serial::ClassView c = decoder.Class(value, kStoredName, kGameLibrary);
    DismountData d;
    d._time = c.Date(kTimeField);
    // A null string reads as an empty one, here and for the other names.
    d._dollName = c.StringOrNull(kDollField).value_or("");
    d._levelName = c.StringOrNull(kLevelField).value_or("");
    d._poseIndex = c.Int32(kPoseField);
    d._vehicleName = c.StringOrNull(kVehicleField).value_or("");
    const serial::Value& props = c.Member(kPropsField);
    if (!props.IsNull()) {
        // Set before the loop, so a stored array without elements gives a present but empty list.
        d._propNames.emplace();
        for (const serial::Value& n : decoder.Elements(props, serial::MemberType::String()))
            d._propNames->push_back(decoder.StringOrNull(n).value_or(""));
    }
    d._score = c.Int32(kScoreField);
    if (auto arrays = serial::SystemList::Read(decoder, c.Member(kSpawnedField), kIdsType)) {
        d.SpawnedIds.emplace();
        d.SpawnedIds->reserve(arrays->size());
        for (const serial::Value& a : *arrays) {
            // The entry is added before the null test, so a null array becomes an empty one and
            // later spawners keep their positions.
            std::vector<int32_t>& ids = d.SpawnedIds->emplace_back();
            if (a.IsNull()) continue;
            for (const serial::Value& id :
                 decoder.Elements(a, serial::MemberType::Primitive(serial::PrimitiveType::Int32)))
                ids.push_back(id.AsInt32());
        }
    }
    return d;
}

// Allows the list of integer arrays as well as the record itself, since the record holds one.
void DismountData::AllowTypes(serial::TypeAllowList& allowed) {
    allowed.Add(kStoredName, kGameLibrary);
    serial::SystemList::Allow(allowed, kIdsType);
}

}  // namespace zorvane
