/*
 * Fills a custom level from placed items and converts it to and from the object graph used for
 * storage. ToGraph declares a shape and then gives the values in the same order, while FromGraph
 * finds each member by name. Both use the same field-name constants, and AllowTypes lists the
 * types that a reader must accept before FromGraph can work.
 */
#include "game/data/CustomLevel.h"

#include "engine/serial/SystemCollections.h"
#include "game/data/StoredGraph.h"

namespace zorvane {

using namespace zv;

namespace {
// These names go into stored files and are looked up again on reading, so changing one stops it
// matching files already written.
const std::string kNameField = BackingField("Name");
const std::string kImageField = BackingField("Image");
const std::string kTimeField = BackingField("Time");
const std::string kZoneField = BackingField("StickmanZonePosition");
const std::string kItemsField = BackingField("LevelItemsInfo");
const std::string kValidField = BackingField("IsValid");
const std::string kCameraField = BackingField("CameraPosition");
const std::string kOrthoField = BackingField("CameraOrtho");
}  // namespace

CustomLevel::CustomLevel(std::string name) : _name(std::move(name)) {}

// Replaces both parts together: passing no image removes the one the level had.
void CustomLevel::Update(std::string name, std::optional<std::vector<uint8_t>> image) {
    _name = std::move(name);
    _image = std::move(image);
}

// Replaces the earlier items and stamps the current time. The level is valid only if neither the
// zone nor any item is intersected.
void CustomLevel::FillLevelItems(const std::vector<PlacedLevelItem>& levelItems,
                                 bool stickmanZoneIsIntersected) {
    _time = DateTime::Now();
    _levelItemsInfo.clear();
    IsValid = !stickmanZoneIsIntersected;
    _levelItemsInfo.reserve(levelItems.size());
    for (const PlacedLevelItem& item : levelItems) {
        _levelItemsInfo.emplace_back(item.name, item.position, item.eulerAngles, item.localScale, item.speed,
                                     item.isKinematic);
        // Once false, it stays false. If the second of three items is intersected, the level is
        // invalid, yet all three are still stored.
        if (IsValid && item.isIntersected) IsValid = false;
    }
}

CustomLevel CustomLevel::CopyCustomLevel() const {
    CustomLevel copy = *this;
    // The copy keeps everything else, including the image and items, but starts with a default
    // time until FillLevelItems sets one.
    copy._time = DateTime();
    return copy;
}

serial::MemberType CustomLevel::StoredType() {
    return serial::MemberType::Class(std::string(kStoredName), std::string(kGameLibrary));
}

serial::Value CustomLevel::ToGraph(serial::Graph& graph) const {
    using serial::MemberType;
    using serial::PrimitiveType;
    using serial::Value;
    const MemberType vector = CustomVector3::StoredType();
    // The names and types here and the values given to AddClass below are three parallel lists of
    // eight. A member added or moved in one has to change in the others, or values land under the
    // wrong name.
    const uint32_t shape =
        graph.AddShape({std::string(kStoredName),
                        std::string(kGameLibrary),
                        {kNameField, kImageField, kTimeField, kZoneField, kItemsField, kValidField,
                         kCameraField, kOrthoField},
                        {MemberType::String(), MemberType::PrimitiveArray(PrimitiveType::Byte),
                         MemberType::Primitive(PrimitiveType::DateTime), vector,
                         serial::SystemList::FieldType(LevelItemInfo::StoredType()),
                         MemberType::Primitive(PrimitiveType::Boolean), vector,
                         MemberType::Primitive(PrimitiveType::Single)}});
    // No image is stored as null, while an image of zero bytes is stored as an empty array, so
    // reading can tell them apart.
    const Value image =
        _image ? Value::Ref(graph.AddPrimitiveArray(PrimitiveType::Byte, *_image)) : Value::Null();
    // The item shapes are added once and shared by every item; the vector shape also serves the
    // zone and camera positions.
    const LevelItemInfo::Shapes shapes = LevelItemInfo::StoredShapes(graph);
    std::vector<Value> items;
    items.reserve(_levelItemsInfo.size());
    for (const LevelItemInfo& item : _levelItemsInfo) items.push_back(item.ToGraph(graph, shapes));
    const Value list =
        Value::Ref(serial::SystemList::Add(graph, LevelItemInfo::StoredType(), std::move(items)));
    return Value::Ref(graph.AddClass(
        shape, {graph.String(_name), image, Value::Date(_time),
                StickmanZonePosition.ToGraph(graph, shapes.vector), list, Value::Boolean(IsValid),
                CameraPosition.ToGraph(graph, shapes.vector), Value::Single(CameraOrtho)}));
}

CustomLevel CustomLevel::FromGraph(serial::Decoder& decoder, const serial::Value& value) {
    const serial::ClassView c = decoder.Class(value, kStoredName, kGameLibrary);
    // A null name in the file becomes an empty name.
    CustomLevel level(c.StringOrNull(kNameField).value_or(""));
    const serial::Value& image = c.Member(kImageField);
    if (!image.IsNull()) level._image = decoder.ByteArray(image);
    level._time = c.Date(kTimeField);
    level.StickmanZonePosition = CustomVector3::FromGraph(decoder, c.Member(kZoneField));
    // If Read gives no list, the level keeps its empty one.
    if (auto items = serial::SystemList::Read(decoder, c.Member(kItemsField), LevelItemInfo::StoredType())) {
        // The count includes null entries, so it is an upper bound.
        level._levelItemsInfo.reserve(items->size());
        // The framework's own lists may hold null entries: the level goes without them.
        for (const serial::Value& item : *items) {
            if (!item.IsNull()) level._levelItemsInfo.push_back(LevelItemInfo::FromGraph(decoder, item));
        }
    }
    level.IsValid = c.Boolean(kValidField);
    level.CameraPosition = CustomVector3::FromGraph(decoder, c.Member(kCameraField));
    level.CameraOrtho = c.Single(kOrthoField);
    return level;
}

void CustomLevel::AllowTypes(serial::TypeAllowList& allowed) {
    allowed.Add(kStoredName, kGameLibrary);
    LevelItemInfo::AllowTypes(allowed);
    // The list is a type of its own in the file, so allowing its elements is not enough.
    serial::SystemList::Allow(allowed, LevelItemInfo::StoredType());
}

}  // namespace zorvane
