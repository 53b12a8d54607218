/*
 * Builds the platform's lists, dictionaries and type references as graph nodes and reads them back
 * into plain values. Add works from the inside out: arrays, pairs and comparers enter the graph
 * first, because the object that holds them needs their ids. For lists and dictionaries, Add, Read
 * and Allow pass the element, key and value types through Declared before composing a class name,
 * so the three agree on its exact spelling. Read gives nullopt for a null object, which callers
 * must keep apart from an empty collection.
 */
#include "engine/serial/SystemCollections.h"

#include <cstring>

#include "engine/serial/FormatError.h"

namespace zv::serial {

namespace {
constexpr std::string_view kList = "System.Collections.Generic.List`1";
constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view kPair = "System.Collections.Generic.KeyValuePair`2";

size_t ListCapacity(size_t count) {
    if (count == 0) return 0;
    // Doubles from 4, so 5 items give 8 and 9 give 16. The result is never below the count, which
    // Add relies on when it fills the array.
    size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return capacity;
}

// The bucket count the platform's dictionary would have for this many entries.
int32_t HashSize(size_t count) {
    static constexpr int32_t kPrimes[] = {
        3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
        107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
        919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
        7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
        52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
        389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
        2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
    // The first prime not below the count wins, so the table has to stay in ascending order: 3
    // entries give 3 and 4 give 7.
    for (const int32_t p : kPrimes) {
        if (static_cast<size_t>(p) >= count) return p;
    }
    return static_cast<int32_t>(count | 1);
}

// An array of this element type as its own record: jagged when the elements are arrays.
ArrayNode ArrayOf(const MemberType& element, size_t length) {
    // Sets up the description alone; the caller still has to fill packed or items to the full
    // length.
    ArrayNode a;
    a.shape = element.IsArray() ? ArrayShape::Jagged : ArrayShape::Single;
    a.lengths = {static_cast<int32_t>(length)};
    a.element = element;
    return a;
}

// A list's element type, or a dictionary's key or value type, as a member type inside a
// system class (a class of the system library is a SystemClass there).
MemberType Declared(const MemberType& t) {
    // A system class may arrive as Class with an empty library. Left so, FullName would put
    // "[Name, ]" into a generic name instead of the system library's full name, and names meant to
    // be equal would differ. Types already converted pass through unchanged, so applying this
    // twice does no harm.
    if (t.kind == BinaryType::Class && (t.library.empty() || t.library == kSystemLibrary))
        return MemberType::SystemClass(t.className);
    return t;
}
}  // namespace

std::string GenericTypeName(std::string_view genericName, const std::vector<MemberType>& arguments) {
    std::string name(genericName);
    name += '[';
    for (size_t i = 0; i < arguments.size(); ++i) {
        // Even a system type carries its library inside the brackets, so an Int32 argument becomes
        // "[System.Int32, mscorlib, ...]". An argument that is itself generic brings its own
        // bracketed list along in its name.
        const auto [argName, library] = arguments[i].FullName();
        if (i) name += ',';
        name += '[';
        name += argName;
        name += ", ";
        name += library;
        name += ']';
    }
    name += ']';
    return name;
}

std::string SystemList::TypeName(const MemberType& element) {
    return GenericTypeName(kList, {element});
}

MemberType SystemList::FieldType(const MemberType& element) {
    return MemberType::SystemClass(TypeName(element));
}

NodeId SystemList::Add(Graph& graph, const MemberType& element, std::vector<Value> items) {
    const MemberType e = Declared(element);
    const size_t count = items.size();
    ArrayNode a = ArrayOf(e, ListCapacity(count));
    if (a.IsPacked()) {
        const size_t size = PrimitiveSize(e.primitive);
        // The zero fill covers the spare capacity as well: 5 items of a 4-byte kind get a capacity
        // of 8, so 32 bytes are made and the last 12 stay zero.
        a.packed.assign(a.Count() * size, 0);
        for (size_t i = 0; i < count; ++i) {
            const uint64_t bits = items[i].Bits();
            // Copies the first bytes of the 64-bit pattern, which are the low ones on a
            // little-endian host; a 2-byte kind thus keeps its low 16 bits.
            std::memcpy(a.packed.data() + i * size, &bits, size);
        }
    } else {
        // This pads and never cuts, as the capacity is at least the count. Spare places of a
        // primitive list take a zero of the element's kind, those of other lists null.
        items.resize(a.Count(),
                     e.kind == BinaryType::Primitive ? Value::FromBits(e.primitive, 0) : Value::Null());
        a.items = std::move(items);
    }
    const NodeId array = graph.AddArray(std::move(a));
    ClassShape shape;
    shape.name = TypeName(e);
    shape.memberNames = {"_items", "_size", "_version"};
    shape.memberTypes = {e.ArrayOf(), MemberType::Primitive(PrimitiveType::Int32),
                         MemberType::Primitive(PrimitiveType::Int32)};
    const uint32_t s = graph.AddShape(std::move(shape));
    // The values follow the order of memberNames. _version gets the count too, as in a new list to
    // which each item was appended once.
    return graph.AddClass(s, {Value::Ref(array), Value::Int32(static_cast<int32_t>(count)),
                              Value::Int32(static_cast<int32_t>(count))});
}

std::optional<std::vector<Value>> SystemList::Read(Decoder& decoder, const Value& list,
                                                   const MemberType& element) {
    const MemberType e = Declared(element);
    auto c = decoder.ClassOrNull(list, TypeName(e), {});
    if (!c) return std::nullopt;
    std::vector<Value> items = decoder.Elements(c->Member("_items"), e);
    const int32_t size = c->Int32("_size");
    // The resize below may only shorten. A stored _size of 9 against 8 items would otherwise add
    // values the file does not hold, and a negative one would turn into a huge length.
    if (size < 0 || static_cast<size_t>(size) > items.size())
        Decoder::Fail("a list whose count exceeds its items");
    items.resize(static_cast<size_t>(size));
    return items;
}

void SystemList::Allow(TypeAllowList& allowed, const MemberType& element) {
    // Covers the list's own name; a class used as the element has to be added by the caller.
    allowed.Add(TypeName(Declared(element)));
}

std::string SystemDictionary::TypeName(const MemberType& key, const MemberType& value) {
    return GenericTypeName(kDictionary, {key, value});
}

MemberType SystemDictionary::FieldType(const MemberType& key, const MemberType& value) {
    return MemberType::SystemClass(TypeName(Declared(key), Declared(value)));
}

std::string SystemDictionary::DefaultComparer(const MemberType& key, bool keyIsEnum) {
    return GenericTypeName(keyIsEnum ? "System.Collections.Generic.ObjectEqualityComparer`1"
                                     : "System.Collections.Generic.GenericEqualityComparer`1",
                           {Declared(key)});
}

std::vector<std::string> SystemDictionary::Comparers(const MemberType& key, bool keyIsEnum) {
    std::vector<std::string> comparers = {DefaultComparer(key, keyIsEnum)};
    if (keyIsEnum)
        comparers.push_back(GenericTypeName("System.Collections.Generic.EnumEqualityComparer`1", {Declared(key)}));
    return comparers;
}

NodeId SystemDictionary::Add(Graph& graph, const MemberType& key, const MemberType& value,
                             const std::vector<std::pair<Value, Value>>& entries, std::string comparer) {
    const MemberType k = Declared(key);
    const MemberType v = Declared(value);
    // The fallback assumes a key that is not an enumeration. For enumeration keys the caller has
    // to pass a name, such as the one DefaultComparer gives with keyIsEnum set.
    if (comparer.empty()) comparer = DefaultComparer(k);
    // The comparer is an object without members: its class name alone tells which one it is.
    const uint32_t comparerShape = graph.AddShape(ClassShape{comparer, {}, {}, {}});
    const NodeId comparerNode = graph.AddClass(comparerShape, {});

    ClassShape shape;
    shape.name = TypeName(k, v);
    shape.memberNames = {"Version", "Comparer", "HashSize"};
    shape.memberTypes = {MemberType::Primitive(PrimitiveType::Int32), MemberType::SystemClass(comparer),
                         MemberType::Primitive(PrimitiveType::Int32)};
    // With 4 entries Version is 4 and HashSize 7; with none both are 0.
    std::vector<Value> members = {Value::Int32(static_cast<int32_t>(entries.size())),
                                  Value::Ref(comparerNode),
                                  Value::Int32(entries.empty() ? 0 : HashSize(entries.size()))};
    // An empty dictionary is written without the KeyValuePairs member, a case Read tests for.
    // Names, types and values must grow together here, since they match by position.
    if (!entries.empty()) {
        const std::string pairName = GenericTypeName(kPair, {k, v});
        const uint32_t pairShape = graph.AddShape(ClassShape{pairName, {}, {"key", "value"}, {k, v}});
        // The array is exactly as long as the entries, with no spare places as in a list. The
        // pair's name ends in "]]", which is not taken for an array suffix, so the shape comes out
        // as Single.
        ArrayNode pairs = ArrayOf(MemberType::SystemClass(pairName), entries.size());
        pairs.items.reserve(entries.size());
        for (const auto& [ek, ev] : entries)
            pairs.items.push_back(Value::Ref(graph.AddClass(pairShape, {ek, ev}, true)));
        const NodeId pairsNode = graph.AddArray(std::move(pairs));
        shape.memberNames.push_back("KeyValuePairs");
        shape.memberTypes.push_back(MemberType::SystemClass(pairName + "[]"));
        members.push_back(Value::Ref(pairsNode));
    }
    const uint32_t s = graph.AddShape(std::move(shape));
    return graph.AddClass(s, std::move(members));
}

std::optional<std::vector<std::pair<Value, Value>>> SystemDictionary::Read(Decoder& decoder,
                                                                           const Value& dictionary,
                                                                           const MemberType& key,
                                                                           const MemberType& value) {
    const MemberType k = Declared(key);
    const MemberType v = Declared(value);
    auto c = decoder.ClassOrNull(dictionary, TypeName(k, v), {});
    if (!c) return std::nullopt;
    std::vector<std::pair<Value, Value>> out;
    // A missing member means no entries, so the result is an empty vector rather than nullopt.
    if (!c->Has("KeyValuePairs")) return out;
    const std::string pairName = GenericTypeName(kPair, {k, v});
    // Pairs come out in stored order, and repeated keys are neither merged nor refused; a caller
    // that needs unique keys has to check. Version, HashSize and Comparer play no part in the
    // result.
    for (const Value& p : decoder.Elements(c->Member("KeyValuePairs"), MemberType::SystemClass(pairName))) {
        const ClassView pair = decoder.Class(p, pairName, {});
        out.emplace_back(pair.Member("key"), pair.Member("value"));
    }
    return out;
}

void SystemDictionary::Allow(TypeAllowList& allowed, const MemberType& key, const MemberType& value,
                             bool keyIsEnum) {
    const MemberType k = Declared(key);
    const MemberType v = Declared(value);
    allowed.Add(TypeName(k, v));
    allowed.Add(GenericTypeName(kPair, {k, v}));
    // With keyIsEnum left false, neither of the two enumeration comparers is added, so it must
    // match the key type. Classes used as key or value are also left to the caller.
    for (const std::string& comparer : Comparers(k, keyIsEnum)) allowed.Add(comparer);
}

NodeId SystemTypeReference::Add(Graph& graph, const TypeReference& type) {
    ClassShape shape;
    shape.name = std::string(kHolderName);
    shape.memberNames = {"Data", "UnityType", "AssemblyName"};
    shape.memberTypes = {MemberType::String(), MemberType::Primitive(PrimitiveType::Int32),
                         MemberType::String()};
    const uint32_t s = graph.AddShape(std::move(shape));
    // The values stand in the order of memberNames: Data, UnityType, AssemblyName.
    return graph.AddClass(s, {graph.String(type.fullName), Value::Int32(4), graph.String(type.assemblyName)});
}

std::optional<TypeReference> SystemTypeReference::Read(Decoder& decoder, const Value& holder) {
    auto c = decoder.ClassOrNull(holder, kHolderName, {});
    if (!c) return std::nullopt;
    // Accepts just the number Add writes; Data and AssemblyName are then taken as the type's name
    // and library.
    if (c->Int32("UnityType") != 4) Decoder::Fail("a type reference that is not an ordinary type");
    return TypeReference{c->String("Data"), c->String("AssemblyName")};
}

void SystemTypeReference::Allow(TypeAllowList& allowed) {
    // Both names are needed: FieldType declares the field as "System.Type", while the object
    // stored in it is of the holder class.
    allowed.Add("System.Type");
    allowed.Add(kHolderName);
}

}  // namespace zv::serial
