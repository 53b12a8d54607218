#pragma once
// The platform's own object-graph serializer, reached through a small program of ours
// (tests/interop/*.cs) that declares the game's stored classes in the library "Vornlib".
// The program is compiled with the platform's C# compiler on first use, into the build tree,
// once for all the test processes of one set of sources.
#include <optional>
#include <string>

#include "tests/interop/FieldDump.h"

namespace zorvane::interop {

class PlatformSerializer {
  public:
    // The serializer, or none with the reason in *whyNot: the runtime or the compiler is not
    // installed (the test is then skipped), or our program does not compile (a failure).
    static const PlatformSerializer* Get(std::string* whyNot, bool* missing);

    // The root of the file as the platform reads it, every field (null for a null root);
    // none with the platform's own message in *error when it refuses the file.
    std::optional<Json> Read(const std::string& kind, const std::string& file, std::string* error) const;
    // Writes a file of these values; form is "grown", "exact" or "spare" (see Program.cs).
    bool Write(const std::string& kind, const Json& fields, const std::string& file, const std::string& form,
               std::string* error) const;

  private:
    std::string _program;  // Vornlib.exe
    std::string _scratch;  // a folder of this process for the JSON files
};

// Runs a program with these arguments, its output and errors into outputFile; its exit code,
// or -1 when it could not be started.
int RunProgram(const std::vector<std::string>& argv, const std::string& outputFile);
// The full path of a program found on PATH, or empty.
std::string FindOnPath(const std::string& name);

}  // namespace zorvane::interop
