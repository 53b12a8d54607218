#pragma once
// The names players type for custom levels and replays become file names only through this
// correction: every character that is not a letter or a decimal digit (in any script) or the
// plain space is dropped. A name that corrects to nothing, or to spaces only, names no file.
#include <string>
#include <string_view>

namespace zorvane {

class StoredName {
  public:
    // "Loop-de-loop #2" gives "Loopdeloop 2"; Cyrillic letters stay. Bytes that are not
    // UTF-8 are dropped too.
    static std::string Correct(std::string_view text);
    // Whether a corrected name may name a file: not empty and not only spaces.
    static bool IsUsable(std::string_view corrected);
};

}  // namespace zorvane
