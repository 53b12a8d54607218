/*
 * Turns a run's recording into a serialization graph and rebuilds it from one. ToGraph converts
 * the curves and events first, wraps each set in a list node, and ties both lists and the level
 * together in one class node. FromGraph reads the same three members by name, so the field
 * constants below bind the two directions: a changed name would no longer match recordings already
 * stored.
 */
#include "game/data/Replay.h"

#include "game/data/StoredGraph.h"

namespace zorvane {

using namespace zv;

namespace {
const std::string kCurvesField = BackingField("Curves");
const std::string kEventsField = BackingField("Events");
const std::string kLevelField = BackingField("CustomLevel");
}  // namespace

Replay::Replay(const zorvane::CustomLevel* customLevel) {
    if (customLevel) {
        _customLevel = customLevel->CopyCustomLevel();
        _customLevel->Update(customLevel->Name(), std::nullopt);
    }
}

serial::MemberType Replay::StoredType() {
    return serial::MemberType::Class(std::string(kStoredName), std::string(kGameLibrary));
}

serial::Value Replay::ToGraph(serial::Graph& graph) const {
    using serial::Value;
    // Names, types and the values given to AddClass below are matched by position, so all three
    // must keep the order curves, events, level.
    const uint32_t shape = graph.AddShape(
        {std::string(kStoredName),
         std::string(kGameLibrary),
         {kCurvesField, kEventsField, kLevelField},
         {serial::SystemList::FieldType(ReplayCurve::StoredType()),
          serial::SystemList::FieldType(ReplayEvent::StoredType()), zorvane::CustomLevel::StoredType()}});
    std::vector<Value> curves;
    curves.reserve(_curves.size());
    for (const ReplayCurve& c : _curves) curves.push_back(c.ToGraph(graph));
    std::vector<Value> events;
    events.reserve(_events.size());
    for (const ReplayEvent& e : _events) events.push_back(e.ToGraph(graph));
    const Value curveList =
        Value::Ref(serial::SystemList::Add(graph, ReplayCurve::StoredType(), std::move(curves)));
    const Value eventList =
        Value::Ref(serial::SystemList::Add(graph, ReplayEvent::StoredType(), std::move(events)));
    // A run without a custom level stores null here, which FromGraph turns back into an empty
    // optional.
    const Value level = _customLevel ? _customLevel->ToGraph(graph) : Value::Null();
    return Value::Ref(graph.AddClass(shape, {curveList, eventList, level}));
}

Replay Replay::FromGraph(serial::Decoder& decoder, const serial::Value& value) {
    const serial::ClassView c = decoder.Class(value, kStoredName, kGameLibrary);
    Replay replay;
    // When the read gives no list, the vector stays empty and loading goes on.
    if (auto curves = serial::SystemList::Read(decoder, c.Member(kCurvesField), ReplayCurve::StoredType())) {
        replay._curves.reserve(curves->size());
        for (const serial::Value& v : *curves) replay._curves.push_back(ReplayCurve::FromGraph(decoder, v));
    }
    if (auto events = serial::SystemList::Read(decoder, c.Member(kEventsField), ReplayEvent::StoredType())) {
        replay._events.reserve(events->size());
        for (const serial::Value& v : *events) replay._events.push_back(ReplayEvent::FromGraph(decoder, v));
    }
    const serial::Value& level = c.Member(kLevelField);
    if (!level.IsNull()) replay._customLevel = zorvane::CustomLevel::FromGraph(decoder, level);
    return replay;
}

// The lists are types of their own in the graph, so they are allowed beside their element types. A
// type added to ToGraph must be added here too.
void Replay::AllowTypes(serial::TypeAllowList& allowed) {
    allowed.Add(kStoredName, kGameLibrary);
    ReplayCurve::AllowTypes(allowed);
    ReplayEvent::AllowTypes(allowed);
    serial::SystemList::Allow(allowed, ReplayCurve::StoredType());
    serial::SystemList::Allow(allowed, ReplayEvent::StoredType());
    zorvane::CustomLevel::AllowTypes(allowed);
}

}  // namespace zorvane
