#pragma once
// Typed, bounded access to a graph that came from a file: every step checks that the object
// is of the kind and class the caller expects (so a reference that loops back, or points at
// something else, is an error rather than a loop), and the total work is bounded by a budget
// proportional to the file's size, so objects shared many times over cannot blow up memory.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/Graph.h"

namespace zv::serial {

class Decoder;

// One class object, read member by member by name.
class ClassView {
  public:
    ClassView(Decoder& decoder, const ClassShape& shape, std::span<const Value> members)
        : _d(decoder), _shape(shape), _members(members) {}

    const ClassShape& Shape() const { return _shape; }
    // The member's value; FormatError when the class has no such member.
    const Value& Member(std::string_view name) const;
    bool Has(std::string_view name) const;

    bool Boolean(std::string_view name) const;
    int32_t Int32(std::string_view name) const;
    int64_t Int64(std::string_view name) const;
    float Single(std::string_view name) const;
    double Double(std::string_view name) const;
    zv::DateTime Date(std::string_view name) const;
    std::string String(std::string_view name) const;
    std::optional<std::string> StringOrNull(std::string_view name) const;

  private:
    Decoder& _d;
    const ClassShape& _shape;
    std::span<const Value> _members;
};

class Decoder {
  public:
    Decoder(const Graph& graph, size_t budget) : _graph(graph), _budget(budget) {}
    // A budget that lets a well-formed file of this size be decoded whole.
    static size_t BudgetFor(size_t fileBytes) { return fileBytes * 4 + 65536; }

    const Graph& GetGraph() const { return _graph; }
    Value Root() const { return _graph.root == kNoNode ? Value::Null() : Value::Ref(_graph.root); }

    // The class object a value refers to, which must be of the named class (and library,
    // empty for a system class). Null is an error for the first form.
    ClassView Class(const Value& v, std::string_view name, std::string_view library);
    std::optional<ClassView> ClassOrNull(const Value& v, std::string_view name, std::string_view library);
    std::string String(const Value& v);
    std::optional<std::string> StringOrNull(const Value& v);
    const ArrayNode& Array(const Value& v);
    const ArrayNode* ArrayOrNull(const Value& v);
    // A one-dimensional, zero-based array's elements of the given kind.
    std::vector<Value> Elements(const Value& v, const MemberType& element);
    std::vector<uint8_t> ByteArray(const Value& v);

    bool Boolean(const Value& v);
    int32_t Int32(const Value& v);
    int64_t Int64(const Value& v);
    float Single(const Value& v);
    double Double(const Value& v);
    zv::DateTime Date(const Value& v);

    [[noreturn]] static void Fail(const std::string& what);

  private:
    void Charge(size_t units);
    void Expect(const Value& v, PrimitiveType type) const;

    const Graph& _graph;
    size_t _budget;
};

}  // namespace zv::serial
