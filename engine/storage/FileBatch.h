#pragma once
// Several files replaced together, all of them or none: each new file is first written beside
// its place (Stage); Commit then moves every file it replaces aside and every new one into
// place, which are renames only (a full disk cannot stop them). After Commit, Undo puts the
// replaced files back and Keep lets them go. A batch dropped before Commit leaves nothing.
//
//     FileBatch batch;
//     if (!batch.Stage(a, bytesA) || !batch.Stage(b, bytesB) || !batch.Commit()) return false;
//     if (!SaveWhatPointsAtThem()) { batch.Undo(); return false; }
//     batch.Keep();
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class FileBatch {
  public:
    FileBatch() = default;
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;
    // Staged files not committed are removed; committed ones not undone are kept.
    ~FileBatch();

    // Writes the bytes beside `path`; nothing is replaced yet. A file that holds these bytes
    // already is left as it is. Staging a path again replaces what was staged for it. False
    // (logged, the reason in *error) on failure.
    bool Stage(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    // Flushes the staged files to disk (once for each file system, not once a file) and puts
    // them in place. False (the reason in *error) with every file as it was when that fails.
    bool Commit(std::string* error = nullptr);
    // After Commit: the replaced files back, the new ones gone.
    void Undo();
    // After Commit: the replaced files removed for good.
    void Keep();

    size_t Size() const { return _files.size(); }

  private:
    struct File {
        std::string path;
        std::string staged;  // the new bytes, beside the place
        std::string old;     // the file it replaces, moved aside (empty: there was none)
        bool placed = false;
    };
    void Drop();
    std::vector<File> _files;
    bool _committed = false;
};

}  // namespace zv
