#pragma once
// The system library's generic list and dictionary, and its holder of a type reference, in
// the layout the platform's serializer gives them, so that files written here read the same
// way anywhere:
//   List`1[[T]]            _items (an array as long as the capacity, empty places null or
//                          zero), _size, _version
//   Dictionary`2[[K],[V]]  Version, Comparer (an equality comparer object), HashSize, and
//                          KeyValuePairs (an array of KeyValuePair`2 structs with key and
//                          value) when the dictionary has ever held an entry
//   UnitySerializationHolder  Data (the type's full name), UnityType (4 for an ordinary
//                          type), AssemblyName (the defining library's full name)
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serial/Decoder.h"
#include "engine/serial/Graph.h"
#include "engine/serial/Reader.h"

namespace zv::serial {

// "Name`N[[arg1, lib1],[arg2, lib2]]".
std::string GenericTypeName(std::string_view genericName, const std::vector<MemberType>& arguments);

class SystemList {
  public:
    // The stored class name of a list of this element type.
    static std::string TypeName(const MemberType& element);
    // The member type under which a class declares a list field.
    static MemberType FieldType(const MemberType& element);
    // Adds a list object; its _items array is as long as the capacity the list would have
    // grown to (4, 8, 16, ...), with the places past the count empty.
    static NodeId Add(Graph& graph, const MemberType& element, std::vector<Value> items);
    // The first _size items of a stored list of this element type; null gives nullopt.
    static std::optional<std::vector<Value>> Read(Decoder& decoder, const Value& list,
                                                  const MemberType& element);
    // The names a file holding such lists may declare.
    static void Allow(TypeAllowList& allowed, const MemberType& element);
};

class SystemDictionary {
  public:
    static std::string TypeName(const MemberType& key, const MemberType& value);
    static MemberType FieldType(const MemberType& key, const MemberType& value);
    // The comparer written for a key type ("GenericEqualityComparer`1[[K]]"; enumerations
    // take "ObjectEqualityComparer`1[[K]]", which every version of the platform can read).
    static std::string DefaultComparer(const MemberType& key, bool keyIsEnum = false);
    // Every comparer the platform writes for a key type: the default above and, for an
    // enumeration, "EnumEqualityComparer`1[[K]]", which newer versions write for one of int.
    static std::vector<std::string> Comparers(const MemberType& key, bool keyIsEnum = false);
    // Adds a dictionary with its entries in order.
    static NodeId Add(Graph& graph, const MemberType& key, const MemberType& value,
                      const std::vector<std::pair<Value, Value>>& entries, std::string comparer = {});
    static std::optional<std::vector<std::pair<Value, Value>>> Read(Decoder& decoder, const Value& dictionary,
                                                                    const MemberType& key,
                                                                    const MemberType& value);
    // The names a file holding such dictionaries may declare, with every comparer above.
    static void Allow(TypeAllowList& allowed, const MemberType& key, const MemberType& value,
                      bool keyIsEnum = false);
};

// A reference to a type (the platform's runtime type), stored through its holder class.
struct TypeReference {
    std::string fullName;
    std::string assemblyName;
    bool operator==(const TypeReference&) const = default;
};

class SystemTypeReference {
  public:
    static constexpr std::string_view kHolderName = "System.UnitySerializationHolder";
    // How a class declares a field of type "System.Type".
    static MemberType FieldType() { return MemberType::SystemClass("System.Type"); }
    static NodeId Add(Graph& graph, const TypeReference& type);
    static std::optional<TypeReference> Read(Decoder& decoder, const Value& holder);
    static void Allow(TypeAllowList& allowed);
};

}  // namespace zv::serial
