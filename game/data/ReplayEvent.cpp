/*
 * Converts one recorded method call to and from a serialization graph. The time, path and method
 * name have fixed types, while the parameter may be a float, an int, a text or nothing, so its
 * type travels with the value. ToGraph picks the stored form from the variant, and FromGraph picks
 * the variant from the stored form.
 */
#include "game/data/ReplayEvent.h"

#include "game/data/StoredGraph.h"

namespace zorvane {

using namespace zv;

namespace {
const std::string kTimeField = BackingField("Time");
const std::string kPathField = BackingField("GameObjectPath");
const std::string kMethodField = BackingField("MethodName");
const std::string kParameterField = BackingField("MethodParameter");
}  // namespace

ReplayEvent::ReplayEvent(float time, std::string gameObjectPath, std::string methodName,
                         MethodArg methodParameter)
    : Time(time),
      GameObjectPath(std::move(gameObjectPath)),
      MethodName(std::move(methodName)),
      MethodParameter(std::move(methodParameter)) {}

serial::MemberType ReplayEvent::StoredType() {
    return serial::MemberType::Class(std::string(kStoredName), std::string(kGameLibrary));
}

serial::Value ReplayEvent::ToGraph(serial::Graph& graph) const {
    using serial::MemberType;
    using serial::Value;
    // Declaring the parameter as Object lets events with different parameter types use the same
    // shape.
    const uint32_t shape =
        graph.AddShape({std::string(kStoredName),
                        std::string(kGameLibrary),
                        {kTimeField, kPathField, kMethodField, kParameterField},
                        {MemberType::Primitive(serial::PrimitiveType::Single), MemberType::String(),
                         MemberType::String(), MemberType::Object()}});
    // The parameter is an object member: a boxed number, a text, or null.
    Value parameter;
    // A variant holds one alternative at a time, so at most one of these three tests succeeds. If
    // none does, the default Value goes into the graph.
    if (const float* f = std::get_if<float>(&MethodParameter)) parameter = Value::Single(*f);
    if (const int* i = std::get_if<int>(&MethodParameter)) parameter = Value::Int32(*i);
    if (const std::string* s = std::get_if<std::string>(&MethodParameter)) parameter = graph.String(*s);
    return Value::Ref(graph.AddClass(
        shape, {Value::Single(Time), graph.String(GameObjectPath), graph.String(MethodName), parameter}));
}

ReplayEvent ReplayEvent::FromGraph(serial::Decoder& decoder, const serial::Value& value) {
    const serial::ClassView c = decoder.Class(value, kStoredName, kGameLibrary);
    ReplayEvent e;
    e.Time = c.Single(kTimeField);
    // Null texts load as empty strings, so an event is not refused for lacking a path or method
    // name.
    e.GameObjectPath = c.StringOrNull(kPathField).value_or("");
    e.MethodName = c.StringOrNull(kMethodField).value_or("");
    const serial::Value& p = c.Member(kParameterField);
    // The number type is kept exactly: a stored Single 3 returns as a float and a stored Int32 3
    // as an int. The primitive check comes first because Type is asked of primitives only.
    if (p.IsPrimitive() && p.Type() == serial::PrimitiveType::Single) {
        e.MethodParameter = p.AsSingle();
    } else if (p.IsPrimitive() && p.Type() == serial::PrimitiveType::Int32) {
        e.MethodParameter = p.AsInt32();
    } else if (!p.IsNull()) {
        // Whatever else is not null is decoded as a text. Null skips all branches and leaves the
        // parameter at its default.
        e.MethodParameter = decoder.String(p);
    }
    return e;
}

// The parameter adds no class to the list, since ToGraph writes it only as a primitive, a text or
// null.
void ReplayEvent::AllowTypes(serial::TypeAllowList& allowed) {
    allowed.Add(kStoredName, kGameLibrary);
}

}  // namespace zorvane
