#pragma once
// An object graph in memory, as the binary format describes one: class objects (with their
// class's name, library, member names and member types), strings and arrays, joined by
// references. Member values and array elements are nulls, primitives or references to nodes.
// The game maps its own classes to and from this graph; the reader and writer turn it into
// bytes and back.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/DateTime.h"
#include "engine/serial/SerialTypes.h"

namespace zv::serial {

using NodeId = uint32_t;
inline constexpr NodeId kNoNode = 0xFFFF'FFFFu;

class Value {
  public:
    enum class Kind : uint8_t { Null, Primitive, Reference };

    constexpr Value() = default;
    static constexpr Value Null() { return {}; }
    static constexpr Value Ref(NodeId node) { return Value(Kind::Reference, PrimitiveType::None, node, 0); }
    // A primitive from its stored bits (the little-endian bytes of the value, zero-extended).
    static constexpr Value FromBits(PrimitiveType type, uint64_t bits) {
        return Value(Kind::Primitive, type, kNoNode, bits);
    }
    static Value Boolean(bool v) { return FromBits(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value Byte(uint8_t v) { return FromBits(PrimitiveType::Byte, v); }
    static Value SByte(int8_t v) { return FromBits(PrimitiveType::SByte, static_cast<uint8_t>(v)); }
    static Value Char(char32_t v) { return FromBits(PrimitiveType::Char, v); }
    static Value Int16(int16_t v) { return FromBits(PrimitiveType::Int16, static_cast<uint16_t>(v)); }
    static Value UInt16(uint16_t v) { return FromBits(PrimitiveType::UInt16, v); }
    static Value Int32(int32_t v) { return FromBits(PrimitiveType::Int32, static_cast<uint32_t>(v)); }
    static Value UInt32(uint32_t v) { return FromBits(PrimitiveType::UInt32, v); }
    static Value Int64(int64_t v) { return FromBits(PrimitiveType::Int64, static_cast<uint64_t>(v)); }
    static Value UInt64(uint64_t v) { return FromBits(PrimitiveType::UInt64, v); }
    static Value Single(float v);
    static Value Double(double v);
    static Value TimeSpan(int64_t ticks) {
        return FromBits(PrimitiveType::TimeSpan, static_cast<uint64_t>(ticks));
    }
    static Value Date(const zv::DateTime& v) { return FromBits(PrimitiveType::DateTime, v.ToBinary()); }

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsPrimitive() const { return _kind == Kind::Primitive; }
    bool IsReference() const { return _kind == Kind::Reference; }
    PrimitiveType Type() const { return _type; }
    // The node of a reference, or the text node of a Decimal.
    NodeId Node() const { return _node; }
    uint64_t Bits() const { return _bits; }

    // Readings of the bits; they do not check the kind (the decoder does).
    bool AsBoolean() const { return _bits != 0; }
    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(_bits)); }
    int64_t AsInt64() const { return static_cast<int64_t>(_bits); }
    float AsSingle() const;
    double AsDouble() const;
    zv::DateTime AsDateTime() const { return zv::DateTime::FromBinary(_bits); }

    bool operator==(const Value&) const = default;

  private:
    friend class Graph;
    friend class Parser;
    constexpr Value(Kind kind, PrimitiveType type, NodeId node, uint64_t bits)
        : _kind(kind), _type(type), _node(node), _bits(bits) {}
    Kind _kind = Kind::Null;
    PrimitiveType _type = PrimitiveType::None;
    NodeId _node = kNoNode;
    uint64_t _bits = 0;
};

// What every object of one class record shares: name, library and members.
struct ClassShape {
    std::string name;
    std::string library;  // the library's full name; empty for a system class
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty when the record carried no member types

    bool IsSystem() const { return library.empty(); }
    bool HasTypes() const { return memberTypes.size() == memberNames.size(); }
    // The member's position, or -1.
    int MemberIndex(std::string_view member) const;
    bool operator==(const ClassShape&) const = default;
};

// A class object. Its member values live in the graph's member pool (Graph::Members).
struct ClassNode {
    uint32_t shape : 31 = 0;
    // Written inline where it is used, as the format does for value types (structs).
    uint32_t valueType : 1 = 0;
    uint32_t firstMember = 0;  // its shape says how many
};

struct StringNode {
    std::string text;
};

struct ArrayNode {
    ArrayShape shape = ArrayShape::Single;
    std::vector<int32_t> lengths{0};   // one per dimension
    std::vector<int32_t> lowerBounds;  // one per dimension for the offset shapes, else empty
    MemberType element;
    // Fixed-size primitive elements are kept packed as their stored little-endian bytes;
    // every other array keeps one value per element.
    std::vector<uint8_t> packed;
    std::vector<Value> items;

    size_t Count() const;
    bool IsPacked() const;
    Value At(size_t index) const;
};

enum class NodeKind : uint8_t { Class, String, Array };

class Graph {
  public:
    // Adds a class shape, or finds the equal one already there.
    uint32_t AddShape(ClassShape shape);
    NodeId AddClass(uint32_t shape, std::initializer_list<Value> members, bool valueType = false);
    NodeId AddClass(uint32_t shape, const std::vector<Value>& members, bool valueType = false);
    NodeId AddString(std::string text);
    NodeId AddArray(ArrayNode array);
    // A Decimal primitive, kept as its invariant text ("-12.50").
    Value AddDecimal(std::string text);
    // A one-dimensional array of values (strings, objects, nulls) or of packed primitives.
    NodeId AddValueArray(MemberType element, std::vector<Value> items);
    NodeId AddPrimitiveArray(PrimitiveType type, std::vector<uint8_t> packedLittleEndian);
    NodeId AddPrimitiveArray(PrimitiveType type, const std::vector<Value>& items);
    Value String(std::string text) { return Value::Ref(AddString(std::move(text))); }

    size_t NodeCount() const { return _nodes.size(); }
    // The node's kind; FormatError for an id the graph does not hold.
    NodeKind KindOf(NodeId id) const;
    const ClassNode* ClassAt(NodeId id) const;
    const StringNode* StringAt(NodeId id) const;
    const ArrayNode* ArrayAt(NodeId id) const;
    ArrayNode* MutableArrayAt(NodeId id);
    std::span<const Value> Members(const ClassNode& node) const {
        return {_members.data() + node.firstMember, _shapes[node.shape].memberNames.size()};
    }
    // The member values of a class node, to change them in place.
    std::span<Value> MutableMembers(NodeId id);

    const ClassShape& Shape(uint32_t index) const { return _shapes.at(index); }
    size_t ShapeCount() const { return _shapes.size(); }
    // The text of a Decimal value, or empty.
    std::string_view DecimalText(const Value& v) const;

    NodeId root = kNoNode;  // kNoNode: a null root

  private:
    friend class Parser;
    struct Slot {
        NodeKind kind;
        uint32_t index;
    };
    NodeId AddClassNode(uint32_t shape, const Value* members, size_t count, bool valueType);

    std::vector<Slot> _nodes;
    std::vector<ClassNode> _classes;
    std::vector<StringNode> _strings;
    std::vector<ArrayNode> _arrays;
    std::vector<Value> _members;
    std::vector<ClassShape> _shapes;
};

}  // namespace zv::serial
