/*
 * Converts a placed item to a class record in a serialized object graph and back. StoredShapes
 * adds the record layouts to a graph, ToGraph then writes items that refer to those layouts by id,
 * and FromGraph reads the members back by field name. Both directions share the field name
 * constants below, so changing one changes the stored format. Vectors are not flattened into the
 * item but left to CustomVector3, which handles its own layout and values.
 */
#include "game/data/LevelItemInfo.h"

#include "game/data/StoredGraph.h"

namespace zorvane {

using namespace zv;

namespace {
constexpr std::string_view kName = "LevelItemInfo";
const std::string kNameField = BackingField("Name");
const std::string kPositionField = BackingField("Position");
const std::string kRotationField = BackingField("Rotation");
const std::string kScaleField = BackingField("Scale");
const std::string kSpeedField = BackingField("Speed");
const std::string kKinematicField = BackingField("IsKinematic");
}  // namespace

LevelItemInfo::LevelItemInfo(std::string name, const Vector3& position, const Vector3& rotation,
                             const Vector3& scale, int speed, bool isKinematic)
    : _name(std::move(name)),
      _position(position),
      _rotation(rotation),
      _scale(scale),
      _speed(speed),
      _isKinematic(isKinematic) {}

serial::MemberType LevelItemInfo::StoredType() {
    return serial::MemberType::Class(std::string(kName), std::string(kGameLibrary));
}

LevelItemInfo::Shapes LevelItemInfo::StoredShapes(serial::Graph& graph) {
    using serial::MemberType;
    using serial::PrimitiveType;
    const MemberType vector = CustomVector3::StoredType();
    // Field names and member types are parallel lists of six, so a new field needs an entry at the
    // same place in both. Here Speed is fifth and pairs with Int32.
    const uint32_t item = graph.AddShape(
        {std::string(kName),
         std::string(kGameLibrary),
         {kNameField, kPositionField, kRotationField, kScaleField, kSpeedField, kKinematicField},
         {MemberType::String(), vector, vector, vector, MemberType::Primitive(PrimitiveType::Int32),
          MemberType::Primitive(PrimitiveType::Boolean)}});
    return {item, CustomVector3::StoredShape(graph)};
}

serial::Value LevelItemInfo::ToGraph(serial::Graph& graph, const Shapes& shapes) const {
    // The values carry no names, so they must follow the field order given in StoredShapes. The
    // shape ids must come from the same graph.
    return serial::Value::Ref(graph.AddClass(
        shapes.item, {graph.String(_name), _position.ToGraph(graph, shapes.vector),
                      _rotation.ToGraph(graph, shapes.vector), _scale.ToGraph(graph, shapes.vector),
                      serial::Value::Int32(_speed), serial::Value::Boolean(_isKinematic)}));
}

LevelItemInfo LevelItemInfo::FromGraph(serial::Decoder& decoder, const serial::Value& value) {
    const serial::ClassView c = decoder.Class(value, kName, kGameLibrary);
    LevelItemInfo item;
    // A null name is read as an empty text.
    item._name = c.StringOrNull(kNameField).value_or("");
    item._position = CustomVector3::FromGraph(decoder, c.Member(kPositionField));
    item._rotation = CustomVector3::FromGraph(decoder, c.Member(kRotationField));
    item._scale = CustomVector3::FromGraph(decoder, c.Member(kScaleField));
    item._speed = c.Int32(kSpeedField);
    item._isKinematic = c.Boolean(kKinematicField);
    return item;
}

// An item holds three vectors, so their type has to be allowed along with its own.
void LevelItemInfo::AllowTypes(serial::TypeAllowList& allowed) {
    allowed.Add(kName, kGameLibrary);
    CustomVector3::AllowTypes(allowed);
}

}  // namespace zorvane
