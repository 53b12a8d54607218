#pragma once
// Where the player's files live: $XDG_DATA_HOME/zorvane/files (default
// ~/.local/share/zorvane/files), or a folder given on the command line.
#include <string>

namespace zv {

class DataFolder {
public:
    // The folder the platform's conventions give.
    static std::string DefaultPath();
    // Sets (and creates) the data folder; false when it cannot be created.
    static bool Set(const std::string& path);
    // The current data folder (the default until Set is called), without a trailing slash.
    static const std::string& Path();
    // A path inside the data folder.
    static std::string File(const std::string& relative);
};

}  // namespace zv
