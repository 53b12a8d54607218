#pragma once
// Reads the binary object-graph format into a Graph, treating every file as hostile: each
// size and count is bounded by the bytes that remain, nesting depth, record count and element
// slots are bounded, references must name objects the file holds, class names must be on the
// caller's allow-list, and the root must be of the expected class. Anything else raises
// FormatError (never a crash, never an allocation the file's size does not justify).
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/serial/Graph.h"

namespace zv::serial {

// The class names (with their libraries) a file may declare. Names are checked without
// array suffixes ("LevelItemInfo[]" as "LevelItemInfo"); the primitive types, text and
// object of the system library are always allowed.
class TypeAllowList {
  public:
    // An empty library, or the system library's full name, means a system class.
    TypeAllowList& Add(std::string_view name, std::string_view library = {});
    TypeAllowList& Add(const TypeAllowList& other);
    bool Allows(std::string_view name, std::string_view library) const;

  private:
    std::unordered_set<std::string> _types;
};

struct ReadLimits {
    size_t maxBytes = 256u << 20;
    size_t maxDepth = 64;  // value types inside value types, arrays inside arrays
    size_t maxRecords = 1u << 24;
    // Element slots that all non-packed arrays together may hold, per byte of input (runs of
    // nulls are cheap on disk, so this is what bounds them).
    size_t slotsPerByte = 8;
};

struct ReadOptions {
    const TypeAllowList* allowed = nullptr;  // nullptr: any type (tools and tests only)
    std::string rootType;                    // empty: any root
    std::string rootLibrary;                 // the root class's library; empty for a system class
    bool allowNullRoot = false;
    ReadLimits limits;
};

class Reader {
  public:
    static Graph Read(std::string_view bytes, const ReadOptions& options);
};

}  // namespace zv::serial
