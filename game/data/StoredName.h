#pragma once
// The names players type for custom levels and replays become file names only through this
// correction: every character that is not a letter or a decimal digit (in any script) or the
// plain space is dropped, and at most kMaxLength characters are kept. A name that corrects to
// nothing, or to spaces only, names no file.
//
// Different names can correct to the same file name ("a/b", "a:b" and "ab"): a save under a
// typed name asks before it replaces a stored one (see game/ui/NameSaveDialog).
#include <string>
#include <string_view>

namespace zorvane {

class StoredName {
  public:
    // The characters a name keeps, as the dialogs' text input allows.
    static constexpr size_t kMaxLength = 64;
    // And the bytes: room for the extension and the temporary mark of a save within the
    // file system's 255 bytes for a name, whatever the script (some letters take 4 bytes).
    static constexpr size_t kMaxBytes = 200;

    // "Loop-de-loop #2" gives "Loopdeloop 2"; Cyrillic letters stay. Bytes that are not
    // UTF-8 are dropped too; past kMaxLength characters or kMaxBytes bytes the rest is.
    static std::string Correct(std::string_view text);
    // Whether a corrected name may name a file: not empty and not only spaces.
    static bool IsUsable(std::string_view corrected);
};

}  // namespace zorvane
