#include "engine/storage/PrefStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"

namespace zv {

namespace {
// Kinds as stored in the file.
constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kText = 2;

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
    }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};
}  // namespace

PrefStore::PrefStore() = default;
PrefStore::~PrefStore() { Close(); }

PrefStore& PrefStore::Shared() {
    static PrefStore store;
    return store;
}

bool PrefStore::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error(std::string("Preference store: ") + (err ? err : "error") + " in " + sql);
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool PrefStore::Open(const std::string& path) {
    std::lock_guard lock(_mutex);
    if (_db) {
        sqlite3_close(_db);
        _db = nullptr;
    }
    _path = path;
    _values.clear();
    _dirty.clear();
    _clearAll = false;

    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            Log::Error("Preference store could not open " + path + ": " + (_db ? sqlite3_errmsg(_db) : "?"));
            sqlite3_close(_db);
            _db = nullptr;
            return false;
        }
        sqlite3_busy_timeout(_db, 2000);
        // WAL with NORMAL sync: a commit survives the process being killed at once (the log is
        // in the system's hands); only a power cut can lose the last commits, never corrupt the file.
        const bool ok = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
                        Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                             "value) WITHOUT ROWID");
        if (ok) break;
        // Not a store: keep the old file for the player, start afresh.
        sqlite3_close(_db);
        _db = nullptr;
        const std::string aside = path + ".damaged";
        std::remove(aside.c_str());
        std::rename(path.c_str(), aside.c_str());
        std::remove((path + "-wal").c_str());
        std::remove((path + "-shm").c_str());
        Log::Error("Preference store " + path + " was damaged; kept it as " + aside + " and started a new one");
        if (attempt == 1) return false;
    }

    Statement q(_db, "SELECT key, kind, value FROM prefs");
    if (!q) {
        Log::Error(std::string("Preference store could not be read: ") + sqlite3_errmsg(_db));
        return true;
    }
    int rc;
    while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(q.s, 0);
        if (!k) continue;
        const std::string key(reinterpret_cast<const char*>(k));
        const int kind = sqlite3_column_int(q.s, 1);
        const int type = sqlite3_column_type(q.s, 2);
        if (kind == kInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(q.s, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                _values[key] = static_cast<int>(v);
                continue;
            }
        } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            const double v = sqlite3_column_double(q.s, 2);
            if (std::isfinite(v)) {
                _values[key] = static_cast<float>(v);
                continue;
            }
        } else if (kind == kText && type == SQLITE_TEXT) {
            const unsigned char* t = sqlite3_column_text(q.s, 2);
            _values[key] = std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(q.s, 2));
            continue;
        }
        Log::Warning("Preference '" + key + "' holds a value of an unknown kind; it reads as its default");
    }
    if (rc != SQLITE_DONE) Log::Error(std::string("Preference store read stopped: ") + sqlite3_errmsg(_db));
    return true;
}

void PrefStore::Close() {
    std::lock_guard lock(_mutex);
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

void PrefStore::Set(const std::string& key, Value v) {
    std::lock_guard lock(_mutex);
    _values[key] = std::move(v);
    _dirty.insert(key);
}

void PrefStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PrefStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PrefStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

std::optional<PrefStore::Value> PrefStore::Get(const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

int PrefStore::GetInt(const std::string& key, int def) const {
    const auto v = Get(key);
    if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
    return def;
}

float PrefStore::GetFloat(const std::string& key, float def) const {
    const auto v = Get(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return def;
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    const auto v = Get(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return def;
}

bool PrefStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.count(key) > 0;
}

void PrefStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    _values.erase(key);
    _dirty.insert(key);
}

void PrefStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    _dirty.clear();
    _clearAll = true;
}

size_t PrefStore::PendingChanges() const {
    std::lock_guard lock(_mutex);
    return _dirty.size() + (_clearAll ? 1 : 0);
}

bool PrefStore::Save() {
    std::lock_guard lock(_mutex);
    if (!_db) {
        _dirty.clear();
        _clearAll = false;
        return true;
    }
    if (_dirty.empty() && !_clearAll) return true;
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    if (_clearAll) ok = Exec("DELETE FROM prefs");
    Statement upsert(_db, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    Statement remove(_db, "DELETE FROM prefs WHERE key = ?1");
    ok = ok && upsert && remove;
    for (const std::string& key : _dirty) {
        if (!ok) break;
        auto it = _values.find(key);
        sqlite3_stmt* s = it == _values.end() ? remove.s : upsert.s;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (it != _values.end()) {
            if (auto* i = std::get_if<int>(&it->second)) {
                sqlite3_bind_int(s, 2, kInt);
                sqlite3_bind_int(s, 3, *i);
            } else if (auto* f = std::get_if<float>(&it->second)) {
                sqlite3_bind_int(s, 2, kFloat);
                sqlite3_bind_double(s, 3, static_cast<double>(*f));
            } else {
                const std::string& t = std::get<std::string>(it->second);
                sqlite3_bind_int(s, 2, kText);
                sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(s) == SQLITE_DONE;
    }
    if (!ok) {
        Log::Error(std::string("Preferences could not be saved: ") + sqlite3_errmsg(_db));
        Exec("ROLLBACK");
        return false;
    }
    if (!Exec("COMMIT")) {
        Exec("ROLLBACK");
        return false;
    }
    _dirty.clear();
    _clearAll = false;
    return true;
}

}  // namespace zv
