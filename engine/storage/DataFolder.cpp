/*
 * Keeps the path of the data folder in one static string, which starts as the default, is replaced
 * by Set and is the base for the paths File builds.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace zv {

namespace {
std::string& Current() {
    static std::string path = DataFolder::DefaultPath();
    return path;
}
// "/srv/data//" becomes "/srv/data", while "/" alone is kept.
std::string Trimmed(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}
}  // namespace

std::string DataFolder::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute value is accepted; a relative or empty one falls through to HOME.
    if (xdg && *xdg == '/') return Trimmed(xdg) + "/zorvane/files";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/zorvane/files";
}

bool DataFolder::Set(const std::string& path) {
    // The path is stored before the folder is made, so it stays current even when this returns
    // false.
    Current() = Trimmed(path);
    if (!AtomicFile::MakeFolders(Current())) {
        Log::Error("Could not create the data folder " + Current());
        return false;
    }
    return true;
}

const std::string& DataFolder::Path() { return Current(); }

std::string DataFolder::File(const std::string& relative) { return Current() + "/" + relative; }

}  // namespace zv
