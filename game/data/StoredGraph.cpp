/*
 * Connects the object-graph reader and writer to files. Read loads the bytes, then parses them
 * under the caller's limits; Write encodes fully in memory before touching the file, so a graph
 * that cannot be encoded changes nothing on disk.
 */
#include "game/data/StoredGraph.h"

#include "engine/serial/FormatError.h"
#include "engine/serial/Writer.h"
#include "engine/storage/AtomicFile.h"

namespace zorvane {

using namespace zv;

std::string BackingField(std::string_view property) {
    std::string s = "<";
    s += property;
    s += ">k__BackingField";
    return s;
}

StoredGraph StoredGraph::Read(const std::string& path, const serial::TypeAllowList& allowed,
                              std::string_view rootType, bool allowNullRoot, size_t maxBytes) {
    const auto bytes = AtomicFile::Read(path, maxBytes);
    if (!bytes) throw serial::FormatError("cannot read " + path);
    serial::ReadOptions options;
    // The options hold a pointer, so the caller's list must stay alive until the parse ends.
    options.allowed = &allowed;
    options.rootType = std::string(rootType);
    options.rootLibrary = std::string(kGameLibrary);
    options.allowNullRoot = allowNullRoot;
    options.limits.maxBytes = maxBytes;
    StoredGraph g;
    g.graph = serial::Reader::Read(*bytes, options);
    // Kept because MakeDecoder derives its budget from the file's size.
    g.fileBytes = bytes->size();
    return g;
}

std::optional<std::string> StoredGraph::Encode(const serial::Graph& graph, std::string* error) {
    try {
        return serial::Writer::Write(graph);
    } catch (const serial::FormatError& e) {
        // Other exceptions, such as a failed allocation, pass through to the caller.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

bool StoredGraph::Write(const std::string& path, const serial::Graph& graph, std::string* error) {
    const std::optional<std::string> bytes = Encode(graph, error);
    return bytes && AtomicFile::Write(path, *bytes, error);
}

}  // namespace zorvane
