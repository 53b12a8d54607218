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

    // Opens (creating) the store file and reads every entry. A file that is not a store is
    // set aside as "<file>.damaged" and a new one started; entries of an unknown kind are
    // logged and skipped. Without a file the store lives in memory only.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return _db != nullptr; }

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

    // The process-wide store the game uses.
    static PrefStore& Shared();

private:
    void Set(const std::string& key, Value v);
    bool Exec(const char* sql);
    mutable std::mutex _mutex;
    sqlite3* _db = nullptr;
    std::string _path;
    std::map<std::string, Value> _values;
    std::set<std::string> _dirty;
    bool _clearAll = false;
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
