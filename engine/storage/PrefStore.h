#pragma once
// The preference store: integer, float and text entries by key, kept in memory; Save
// commits the changed entries to an SQLite file in one transaction.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace zv {

class PrefStore {
public:
    using Value = std::variant<int, float, std::string>;

    PrefStore();
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Opens (creating) the store file and reads every entry; entries of an unknown kind are
    // logged and skipped. Without a file the store lives in memory only.
    //
    // Only a file that SQLite itself finds damaged (not a database, or corrupt, also when
    // that shows while the entries are read) is replaced: it is kept, with its write-ahead
    // log, under a name of its own ("<file>.damaged-<n>", never one already taken), whatever
    // can still be read of it is carried into a new store, and true is returned. Any other
    // failure (a full disk, an I/O error, a read-only file or folder, a lock held by another
    // process) leaves every file as it is: what can be read is kept in memory, nothing is
    // ever written, Problem() says why, and false is returned. An empty (zero-byte) file
    // starts a new store, with a log line.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    // Why the last Open left the store in memory only (empty when it did not).
    std::string Problem() const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // The stored value, or the default when the key is absent or holds another kind.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    std::optional<Value> Get(const std::string& key) const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the changes since the last save in one transaction; false (logged) on failure,
    // in which case the changes stay pending.
    bool Save();
    size_t PendingChanges() const;

    // What the store holds in memory, to go back to when a set of changes must not stay
    // after all (their save failed): Rewind drops every change made since the mark.
    struct Mark {
        std::map<std::string, Value> values;
        std::set<std::string> dirty;
        bool clearAll = false;
    };
    Mark MakeMark() const;
    void Rewind(Mark mark);

    // The process-wide store the game uses.
    static PrefStore& Shared();

private:
    void Set(const std::string& key, Value v);
    int Exec(const char* sql);
    // Opens the file and reads it into _values; SQLITE_OK with _db open, or the failure
    // (extended code) with _db closed and *why set.
    int OpenFile(const std::string& path, std::string* why);
    bool SaveLocked();
    mutable std::mutex _mutex;
    sqlite3* _db = nullptr;
    std::string _path;
    std::map<std::string, Value> _values;
    std::set<std::string> _dirty;
    bool _clearAll = false;
    std::string _problem;
};

// The same store through static calls, as game code reads it.
class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value) { PrefStore::Shared().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { PrefStore::Shared().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) {
        PrefStore::Shared().SetString(key, value);
    }
    static int GetInt(const std::string& key, int def = 0) { return PrefStore::Shared().GetInt(key, def); }
    static float GetFloat(const std::string& key, float def = 0.0f) { return PrefStore::Shared().GetFloat(key, def); }
    static std::string GetString(const std::string& key, const std::string& def = "") {
        return PrefStore::Shared().GetString(key, def);
    }
    static bool HasKey(const std::string& key) { return PrefStore::Shared().HasKey(key); }
    static void DeleteKey(const std::string& key) { PrefStore::Shared().DeleteKey(key); }
    static void DeleteAll() { PrefStore::Shared().DeleteAll(); }
    static bool Save() { return PrefStore::Shared().Save(); }
};

}  // namespace zv
