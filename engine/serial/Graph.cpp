/*
 * Holds an object graph in flat tables. A NodeId is a position in _nodes, whose entry gives the
 * kind and the index in the table for that kind; objects refer to each other by these ids, so
 * cycles and sharing need no ownership. The member values of all class objects lie end to end in
 * _members, and the object's shape tells how many belong to it. The Add methods append, so ids
 * stay good while pointers and spans into the tables may not survive the next Add.
 */
#include "engine/serial/Graph.h"

#include <bit>
#include <cstring>

#include "engine/serial/FormatError.h"

namespace zv::serial {

// At and AddPrimitiveArray copy the first bytes of a 64-bit integer as the element itself, which
// works only where the low byte comes first.
static_assert(std::endian::native == std::endian::little, "the stored form is little-endian");

// Keeps the exact bit pattern, so NaN payloads and -0.0 survive. 1.0f is held as 0x3F800000 with
// the upper 32 bits zero.
Value Value::Single(float v) {
    return FromBits(PrimitiveType::Single, std::bit_cast<uint32_t>(v));
}
Value Value::Double(double v) {
    return FromBits(PrimitiveType::Double, std::bit_cast<uint64_t>(v));
}
float Value::AsSingle() const {
    return std::bit_cast<float>(static_cast<uint32_t>(_bits));
}
double Value::AsDouble() const {
    return std::bit_cast<double>(_bits);
}

int ClassShape::MemberIndex(std::string_view member) const {
    for (size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == member) return static_cast<int>(i);
    }
    // Callers must test for -1 before using the result as an index.
    return -1;
}

size_t ArrayNode::Count() const {
    size_t n = 1;
    // Lengths {2, 3} give 6. A negative length counts as 0, which makes the whole product 0.
    for (const int32_t len : lengths) n *= static_cast<size_t>(len < 0 ? 0 : len);
    // Without lengths the product would still be 1, so that case is answered separately.
    return lengths.empty() ? 0 : n;
}

bool ArrayNode::IsPacked() const {
    // A primitive type without a fixed size has PrimitiveSize 0; its elements are kept as Values
    // in `items`.
    return element.kind == BinaryType::Primitive && PrimitiveSize(element.primitive) != 0;
}

Value ArrayNode::At(size_t index) const {
    if (!IsPacked()) return index < items.size() ? items[index] : Value::Null();
    const size_t size = PrimitiveSize(element.primitive);
    // Int32 element 2 needs bytes 8 to 11, so at least 12 must be present. An index past the data
    // reads as null instead of failing.
    if ((index + 1) * size > packed.size()) return Value::Null();
    uint64_t bits = 0;
    // Fills the low bytes of a zeroed word with no sign extension: an Int32 of -1 gives
    // 0x00000000FFFFFFFF. The element size must not exceed 8.
    std::memcpy(&bits, packed.data() + index * size, size);
    return Value::FromBits(element.primitive, bits);
}

uint32_t Graph::AddShape(ClassShape shape) {
    for (size_t i = 0; i < _shapes.size(); ++i) {
        // An equal shape is shared, so adding the same class twice returns the same index.
        if (_shapes[i] == shape) return static_cast<uint32_t>(i);
    }
    // Member types may be left out altogether; if given, there must be one for each name.
    if (!shape.memberTypes.empty() && shape.memberTypes.size() != shape.memberNames.size())
        throw FormatError("class " + shape.name + ": member types do not match its members");
    _shapes.push_back(std::move(shape));
    return static_cast<uint32_t>(_shapes.size() - 1);
}

NodeId Graph::AddClassNode(uint32_t shape, const Value* members, size_t count, bool valueType) {
    if (shape >= _shapes.size()) throw FormatError("unknown class shape");
    if (count != _shapes[shape].memberNames.size())
        throw FormatError("class " + _shapes[shape].name + ": wrong number of member values");
    // Taken before the insert, so it marks where this object's values begin. If the first object
    // has 2 members and the next has 3, they start at 0 and 2.
    const auto first = static_cast<uint32_t>(_members.size());
    _members.insert(_members.end(), members, members + count);
    _classes.push_back({shape, valueType ? 1u : 0u, first});
    _nodes.push_back({NodeKind::Class, static_cast<uint32_t>(_classes.size() - 1)});
    return static_cast<NodeId>(_nodes.size() - 1);
}

NodeId Graph::AddClass(uint32_t shape, std::initializer_list<Value> members, bool valueType) {
    return AddClassNode(shape, members.begin(), members.size(), valueType);
}

NodeId Graph::AddClass(uint32_t shape, const std::vector<Value>& members, bool valueType) {
    return AddClassNode(shape, members.data(), members.size(), valueType);
}

NodeId Graph::AddString(std::string text) {
    _strings.push_back({std::move(text)});
    _nodes.push_back({NodeKind::String, static_cast<uint32_t>(_strings.size() - 1)});
    return static_cast<NodeId>(_nodes.size() - 1);
}

NodeId Graph::AddArray(ArrayNode array) {
    _arrays.push_back(std::move(array));
    _nodes.push_back({NodeKind::Array, static_cast<uint32_t>(_arrays.size() - 1)});
    return static_cast<NodeId>(_nodes.size() - 1);
}

Value Graph::AddDecimal(std::string text) {
    const NodeId node = AddString(std::move(text));
    // The digits live in a string node of their own, and the value carries its id. Each decimal
    // thus uses up a NodeId; DecimalText follows the id back.
    return Value(Value::Kind::Primitive, PrimitiveType::Decimal, node, 0);
}

NodeId Graph::AddValueArray(MemberType element, std::vector<Value> items) {
    ArrayNode a;
    a.lengths = {static_cast<int32_t>(items.size())};
    a.element = std::move(element);
    // The length and element type must be set first, as IsPacked looks at the element. Fixed-size
    // primitives go on to be packed, other items are stored as they are.
    if (a.IsPacked()) return AddPrimitiveArray(a.element.primitive, items);
    a.items = std::move(items);
    return AddArray(std::move(a));
}

NodeId Graph::AddPrimitiveArray(PrimitiveType type, std::vector<uint8_t> packedLittleEndian) {
    const size_t size = PrimitiveSize(type);
    // Comes before the remainder below, which would otherwise divide by zero.
    if (size == 0) throw FormatError("packed arrays hold fixed-size primitives only");
    // For Int32, 12 bytes make 3 elements and 10 bytes are refused.
    if (packedLittleEndian.size() % size != 0)
        throw FormatError("packed array bytes do not fill whole elements");
    ArrayNode a;
    a.lengths = {static_cast<int32_t>(packedLittleEndian.size() / size)};
    a.element = MemberType::Primitive(type);
    a.packed = std::move(packedLittleEndian);
    return AddArray(std::move(a));
}

NodeId Graph::AddPrimitiveArray(PrimitiveType type, const std::vector<Value>& items) {
    ArrayNode a;
    a.lengths = {static_cast<int32_t>(items.size())};
    a.element = MemberType::Primitive(type);
    const size_t size = PrimitiveSize(type);
    if (size == 0) {
        a.items = items;
    } else {
        a.packed.resize(items.size() * size);
        for (size_t i = 0; i < items.size(); ++i) {
            const uint64_t bits = items[i].Bits();
            // Copies the low bytes of each item's bits without looking at its type, so the items
            // must already be values of `type`.
            std::memcpy(a.packed.data() + i * size, &bits, size);
        }
    }
    return AddArray(std::move(a));
}

NodeKind Graph::KindOf(NodeId id) const {
    if (id >= _nodes.size()) throw FormatError("a reference to a missing object");
    return _nodes[id].kind;
}

// Gives null for an unknown id as well as for a node of another kind, unlike KindOf, which throws.
// The three lookups below do the same, and the Decoder turns that null into its own error.
const ClassNode* Graph::ClassAt(NodeId id) const {
    return id < _nodes.size() && _nodes[id].kind == NodeKind::Class ? &_classes[_nodes[id].index] : nullptr;
}
const StringNode* Graph::StringAt(NodeId id) const {
    return id < _nodes.size() && _nodes[id].kind == NodeKind::String ? &_strings[_nodes[id].index] : nullptr;
}
const ArrayNode* Graph::ArrayAt(NodeId id) const {
    return id < _nodes.size() && _nodes[id].kind == NodeKind::Array ? &_arrays[_nodes[id].index] : nullptr;
}
ArrayNode* Graph::MutableArrayAt(NodeId id) {
    return id < _nodes.size() && _nodes[id].kind == NodeKind::Array ? &_arrays[_nodes[id].index] : nullptr;
}

std::span<Value> Graph::MutableMembers(NodeId id) {
    if (id >= _nodes.size() || _nodes[id].kind != NodeKind::Class) throw FormatError("not a class object");
    const ClassNode& c = _classes[_nodes[id].index];
    // The length comes from the shape, which AddClassNode checked against the number of values.
    // Adding another class object can move _members, so use the span before that.
    return {_members.data() + c.firstMember, _shapes[c.shape].memberNames.size()};
}

std::string_view Graph::DecimalText(const Value& v) const {
    if (!v.IsPrimitive() || v.Type() != PrimitiveType::Decimal) return {};
    const StringNode* s = StringAt(v.Node());
    // The view points into the string node's text and copies nothing. Values that are not decimals
    // give an empty view, with no error.
    return s ? std::string_view(s->text) : std::string_view();
}

}  // namespace zv::serial
