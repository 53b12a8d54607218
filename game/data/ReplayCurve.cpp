/*
 * Samples one property through a getter and converts the resulting curve to and from a
 * serialization graph. AddKey fills Keys during recording, and ToGraph then writes the path, type,
 * property name and key list. FromGraph restores those four parts but no getter, so a loaded curve
 * has nothing left to sample.
 */
#include "game/data/ReplayCurve.h"

#include "game/data/StoredGraph.h"

namespace zorvane {

using namespace zv;

namespace {
const std::string kPathField = BackingField("GameObjectPath");
const std::string kTypeField = BackingField("Type");
const std::string kPropertyField = BackingField("PropertyName");
const std::string kKeysField = BackingField("Keys");
}  // namespace

// The getter is only stored here and first runs in AddKey, so whatever it refers to must live as
// long as keys are added.
ReplayCurve::ReplayCurve(std::string gameObjectPath, serial::TypeReference type, std::string propertyName,
                         std::function<float()> getter)
    : GameObjectPath(std::move(gameObjectPath)),
      Type(std::move(type)),
      PropertyName(std::move(propertyName)),
      _getter(std::move(getter)) {}

// Without a getter the key still gets its time, with the value 0. With a getter that returns 3,
// AddKey(1.5f) appends the key {1.5, 3}.
void ReplayCurve::AddKey(float time) {
    Keys.emplace_back(time, _getter ? _getter() : 0.0f);
}

serial::MemberType ReplayCurve::StoredType() {
    return serial::MemberType::Class(std::string(kStoredName), std::string(kGameLibrary));
}

serial::Value ReplayCurve::ToGraph(serial::Graph& graph) const {
    using serial::MemberType;
    using serial::Value;
    const uint32_t shape =
        graph.AddShape({std::string(kStoredName),
                        std::string(kGameLibrary),
                        {kPathField, kTypeField, kPropertyField, kKeysField},
                        {MemberType::String(), serial::SystemTypeReference::FieldType(), MemberType::String(),
                         serial::SystemList::FieldType(ReplayKey::StoredType())}});
    // A missing type is written as null rather than refused.
    const Value type = Type ? Value::Ref(serial::SystemTypeReference::Add(graph, *Type)) : Value::Null();
    // The key shape is registered once before the loop and shared by all keys of this curve.
    const uint32_t keyShape = ReplayKey::StoredShape(graph);
    std::vector<Value> keys;
    keys.reserve(Keys.size());
    for (const ReplayKey& k : Keys) keys.push_back(k.ToGraph(graph, keyShape));
    const Value list = Value::Ref(serial::SystemList::Add(graph, ReplayKey::StoredType(), std::move(keys)));
    return Value::Ref(
        graph.AddClass(shape, {graph.String(GameObjectPath), type, graph.String(PropertyName), list}));
}

ReplayCurve ReplayCurve::FromGraph(serial::Decoder& decoder, const serial::Value& value) {
    const serial::ClassView c = decoder.Class(value, kStoredName, kGameLibrary);
    ReplayCurve curve;
    // A text stored as null comes back as an empty string, here and for the property name.
    curve.GameObjectPath = c.StringOrNull(kPathField).value_or("");
    curve.Type = serial::SystemTypeReference::Read(decoder, c.Member(kTypeField));
    curve.PropertyName = c.StringOrNull(kPropertyField).value_or("");
    if (auto keys = serial::SystemList::Read(decoder, c.Member(kKeysField), ReplayKey::StoredType())) {
        curve.Keys.reserve(keys->size());
        for (const serial::Value& k : *keys) curve.Keys.push_back(ReplayKey::FromGraph(decoder, k));
    }
    return curve;
}

// ReplayKey has no AllowTypes of its own, so the curve allows the key class, its list and the type
// reference.
void ReplayCurve::AllowTypes(serial::TypeAllowList& allowed) {
    allowed.Add(kStoredName, kGameLibrary);
    allowed.Add(ReplayKey::kStoredName, kGameLibrary);
    serial::SystemList::Allow(allowed, ReplayKey::StoredType());
    serial::SystemTypeReference::Allow(allowed);
}

}  // namespace zorvane
