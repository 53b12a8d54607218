#pragma once
// How the game keeps its records in files: one object graph per file, the game's classes
// under the library below and property fields under "<Property>k__BackingField". Writes
// are atomic (a failed write leaves the previous file whole); reads check every type the
// file declares against the caller's list and the root against the expected class.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serial/Decoder.h"
#include "engine/serial/Graph.h"
#include "engine/serial/Reader.h"

namespace zorvane {

inline constexpr std::string_view kGameLibrary =
    "Vornlib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// "<Name>k__BackingField".
std::string BackingField(std::string_view property);

// A file as it is about to be written: where, and its bytes.
struct StoredFile {
    std::string path;
    std::string bytes;
};

struct StoredGraph {
    zv::serial::Graph graph;
    size_t fileBytes = 0;

    zv::serial::Decoder MakeDecoder() const {
        return zv::serial::Decoder(graph, zv::serial::Decoder::BudgetFor(fileBytes));
    }

    // Reads one stored graph whose root is the game's class rootType (or null, when allowed).
    // Raises zv::serial::FormatError, also for a file that is missing, unreadable or larger
    // than maxBytes.
    static StoredGraph Read(const std::string& path, const zv::serial::TypeAllowList& allowed,
                            std::string_view rootType, bool allowNullRoot = false,
                            size_t maxBytes = 256u << 20);
    // Writes the graph atomically; false (with the reason in *error) when it could not.
    static bool Write(const std::string& path, const zv::serial::Graph& graph, std::string* error = nullptr);
    // The bytes of the graph's file; none (the reason in *error) when it cannot be written down.
    static std::optional<std::string> Encode(const zv::serial::Graph& graph, std::string* error = nullptr);
};

}  // namespace zorvane
