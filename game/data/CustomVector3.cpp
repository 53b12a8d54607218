/*
 * Writes the three floats as a class record in an object graph and reads them back by field name.
 * StoredShape declares the record's layout, and ToGraph adds one record against it.
 */
#include "game/data/CustomVector3.h"

#include "game/data/StoredGraph.h"

namespace zorvane {

using namespace zv;

namespace {
constexpr std::string_view kName = "CustomVector3";
}

serial::MemberType CustomVector3::StoredType() {
    return serial::MemberType::Class(std::string(kName), std::string(kGameLibrary));
}

// The names and types are parallel lists, and the values in ToGraph must follow the same X, Y, Z
// order.
uint32_t CustomVector3::StoredShape(serial::Graph& graph) {
    const auto single = serial::MemberType::Primitive(serial::PrimitiveType::Single);
    return graph.AddShape({std::string(kName),
                           std::string(kGameLibrary),
                           {BackingField("X"), BackingField("Y"), BackingField("Z")},
                           {single, single, single}});
}

serial::Value CustomVector3::ToGraph(serial::Graph& graph) const {
    return ToGraph(graph, StoredShape(graph));
}

// Lets a caller that writes many vectors declare the shape once and reuse it.
serial::Value CustomVector3::ToGraph(serial::Graph& graph, uint32_t shape) const {
    return serial::Value::Ref(graph.AddClass(
        shape, {serial::Value::Single(X), serial::Value::Single(Y), serial::Value::Single(Z)}, true));
}

CustomVector3 CustomVector3::FromGraph(serial::Decoder& decoder, const serial::Value& value) {
    // Function-local statics, so the field names are built on the first call only.
    static const std::string x = BackingField("X"), y = BackingField("Y"), z = BackingField("Z");
    const serial::ClassView c = decoder.Class(value, kName, kGameLibrary);
    return {c.Single(x), c.Single(y), c.Single(z)};
}

void CustomVector3::AllowTypes(serial::TypeAllowList& allowed) {
    allowed.Add(kName, kGameLibrary);
}

}  // namespace zorvane
