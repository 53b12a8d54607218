#pragma once
// Reading and writing single entries of the process-wide preference store, as the game's
// typed preferences and plain counters do. An entry that holds a value of another kind, or
// a scrambled text that does not unscramble, is damaged: it is reported once per key in the
// log and reads as absent, so the caller falls back to its default and a later write
// replaces it.
#include <optional>
#include <string>
#include <string_view>

namespace zorvane::StoredEntry {

// Plain entries, under the key itself.
std::optional<int> ReadInt(const std::string& key);
std::optional<float> ReadFloat(const std::string& key);
std::optional<std::string> ReadString(const std::string& key);
void WriteInt(const std::string& key, int value);
void WriteFloat(const std::string& key, float value);
void WriteString(const std::string& key, const std::string& value);

// Scrambled entries: the text lies under the scramble of `key`, itself scrambled.
std::optional<std::string> ReadScrambled(const std::string& key);
void WriteScrambled(const std::string& key, std::string_view text);
void DeleteScrambled(const std::string& key);

// Writes every pending change of the store to disk.
void Flush();

// Logs (once per key and process) that the entry under `key` could not be read as `what`.
void ReportDamaged(const std::string& key, std::string_view what);
// Forgets which keys were reported (tests).
void ForgetReports();

}  // namespace zorvane::StoredEntry
