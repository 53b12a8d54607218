/*
 * Converts a single time and value sample to and from its graph form, using a shape that the
 * caller registers beforehand.
 */
#include "game/data/ReplayKey.h"

#include "game/data/StoredGraph.h"

namespace zorvane {

using namespace zv;

serial::MemberType ReplayKey::StoredType() {
    return serial::MemberType::Class(std::string(kStoredName), std::string(kGameLibrary));
}

// Kept apart from ToGraph so that a curve with 500 keys registers the shape once, not 500 times.
uint32_t ReplayKey::StoredShape(serial::Graph& graph) {
    const auto single = serial::MemberType::Primitive(serial::PrimitiveType::Single);
    // Plain public fields, so the stored names carry no backing-field decoration.
    return graph.AddShape(
        {std::string(kStoredName), std::string(kGameLibrary), {"Time", "Value"}, {single, single}});
}

serial::Value ReplayKey::ToGraph(serial::Graph& graph, uint32_t shape) const {
    // The final true is passed for keys alone, as value types; replays, curves and events leave it
    // out.
    return serial::Value::Ref(
        graph.AddClass(shape, {serial::Value::Single(Time), serial::Value::Single(Value)}, true));
}

ReplayKey ReplayKey::FromGraph(serial::Decoder& decoder, const serial::Value& value) {
    const serial::ClassView c = decoder.Class(value, kStoredName, kGameLibrary);
    return {c.Single("Time"), c.Single("Value")};
}

}  // namespace zorvane
