#pragma once
// Faults of the file system for tests: a small disk that fills up, a read-only one.
//
// A test that needs one runs its scenario in a child process with a mount namespace of its
// own, in which the folder is a fresh tmpfs; the file system goes away with the child, so
// nothing is left mounted whatever happens. Mounting needs root (or user namespaces): where
// the system does not allow it, the helpers say so and the test skips.
#include <functional>
#include <optional>
#include <string>

namespace zv::test {

// What a scenario found wrong; empty when it passed.
class Findings {
  public:
    void Check(bool ok, const std::string& what) {
        if (!ok) text += (text.empty() ? "" : "; ") + what;
    }
    std::string text;
};

// Runs `scenario` in a child process in which `folder` (created if missing) is a new tmpfs of
// `bytes`. nullopt when this process cannot mount one (the reason in *why); otherwise what
// the scenario found (empty: passed), or how the child died.
std::optional<std::string> OnSmallDisk(const std::string& folder, size_t bytes,
                                       const std::function<void(Findings&)>& scenario, std::string* why);

// Writes a file in `folder` until its file system is full; false when it never filled.
bool FillDisk(const std::string& folder);
// Makes the tmpfs at `folder` read-only (inside OnSmallDisk); false when it cannot.
bool MakeReadOnly(const std::string& folder);
// Makes it writable again.
bool MakeWritable(const std::string& folder);

// The bytes of a file, or empty with *exists false.
std::string FileBytes(const std::string& path, bool* exists = nullptr);

}  // namespace zv::test
