#include "engine/storage/PrefStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"

namespace zv {

namespace {
// Kinds as stored in the file.
constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kText = 2;

constexpr const char* kSetUp[] = {
    // WAL with NORMAL sync: a commit survives the process being killed at once (the log is
    // in the system's hands); only a power cut can lose the last commits, never corrupt the file.
    "PRAGMA journal_mode=WAL",
    "PRAGMA synchronous=NORMAL",
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
};

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
    }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};

// What SQLite itself reports as a damaged file; everything else (full disk, I/O errors,
// permissions, locks) says nothing about the file's contents.
bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

std::string Why(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// The file's size, or -1 when there is none.
long long FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Renames without ever replacing a file that is there already.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

// A path as an SQLite file URI.
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// Reads the rows into `values` in key order; descending, it stops at the first key already
// there (read by the ascending pass before it stopped). SQLITE_DONE, or the failure.
int ReadRows(sqlite3* db, std::map<std::string, PrefStore::Value>& values, bool descending, std::string* why) {
    Statement q(db, descending ? "SELECT key, kind, value FROM prefs ORDER BY key DESC"
                               : "SELECT key, kind, value FROM prefs ORDER BY key");
    if (!q) {
        const int rc = sqlite3_extended_errcode(db);
        *why = sqlite3_errmsg(db);
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    }
    int rc;
    while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(q.s, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k));
        if (descending && values.count(key)) return SQLITE_DONE;
        const int kind = sqlite3_column_int(q.s, 1);
        const int type = sqlite3_column_type(q.s, 2);
        if (kind == kInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(q.s, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                values[std::move(key)] = static_cast<int>(v);
                continue;
            }
        } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            const double v = sqlite3_column_double(q.s, 2);
            if (std::isfinite(v)) {
                values[std::move(key)] = static_cast<float>(v);
                continue;
            }
        } else if (kind == kText && type == SQLITE_TEXT) {
            const unsigned char* t = sqlite3_column_text(q.s, 2);
            values[std::move(key)] = std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(q.s, 2));
            continue;
        }
        Log::Warning("Preference '" + key + "' holds a value of an unknown kind; it reads as its default");
    }
    if (rc != SQLITE_DONE) {
        rc = sqlite3_extended_errcode(db);
        *why = sqlite3_errmsg(db);
    }
    return rc;
}

// Reads what can be read of a store without writing anything, not even SQLite's shared-memory
// file when `immutable` (only right when there is no write-ahead log to take into account).
// Past a damaged part, the rows after it are read from the other end.
std::map<std::string, PrefStore::Value> ReadOnly(const std::string& path, bool immutable) {
    std::map<std::string, PrefStore::Value> values;
    sqlite3* db = nullptr;
    const std::string name = immutable ? FileUri(path) + "?immutable=1" : path;
    const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        std::string why;
        if (ReadRows(db, values, false, &why) != SQLITE_DONE) ReadRows(db, values, true, &why);
    }
    sqlite3_close(db);
    return values;
}

// Moves the store and its write-ahead log (and shared-memory file) together to the first
// "<path>.damaged-<n>" whose names are all free. The log must never stay behind: a new store
// at `path` would take it for its own. The new name, or empty (with *why) when the store
// could not be moved; it is then where it was.
std::string SetAside(const std::string& path, std::string* why) {
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path + ".damaged-" + std::to_string(n);
        if (FileSize(aside) >= 0 || FileSize(aside + "-wal") >= 0 || FileSize(aside + "-shm") >= 0) continue;
        if (!RenameNoReplace(path, aside)) {
            if (errno == EEXIST) continue;
            *why = std::string("it could not be renamed: ") + std::strerror(errno);
            return {};
        }
        if (FileSize(path + "-wal") >= 0 && !RenameNoReplace(path + "-wal", aside + "-wal")) {
            *why = std::string("its write-ahead log could not be renamed: ") + std::strerror(errno);
            ::rename(aside.c_str(), path.c_str());
            return {};
        }
        // The shared-memory file is only an index of the log, rebuilt when missing.
        if (FileSize(path + "-shm") >= 0) RenameNoReplace(path + "-shm", aside + "-shm");
        return aside;
    }
    *why = "every name to keep it under is taken";
    return {};
}
}  // namespace

PrefStore::PrefStore() = default;
PrefStore::~PrefStore() { Close(); }

PrefStore& PrefStore::Shared() {
    static PrefStore store;
    return store;
}

int PrefStore::Exec(const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        Log::Error(std::string("Preference store: ") + (err ? err : "error") + " in " + sql);
        sqlite3_free(err);
    }
    return rc;
}

int PrefStore::OpenFile(const std::string& path, std::string* why) {
    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, 2000);
        for (const char* sql : kSetUp) {
            if ((rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) break;
        }
    }
    if (rc == SQLITE_OK) {
        rc = ReadRows(_db, _values, false, why);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    } else {
        *why = Why(_db, rc);
    }
    if (rc == SQLITE_OK && sqlite3_db_readonly(_db, "main") == 1) {
        rc = SQLITE_READONLY;
        *why = "the file cannot be written";
    }
    if (rc != SQLITE_OK && _db) {
        // Leave the files as they are: no checkpoint of the log into a store in trouble.
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(_db);
        _db = nullptr;
    }
    return rc;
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
    _problem.clear();

    const long long size = FileSize(path);
    const long long logSize = FileSize(path + "-wal");
    std::string why;
    int rc;
    if (size == 0 && logSize > 0) {
        // SQLite would drop the log of an empty store; keep both for the player instead.
        rc = SQLITE_CORRUPT;
        why = "the file is empty but its write-ahead log is not";
    } else {
        if (size == 0) Log::Warning("The preference store " + path + " is an empty file; a new store is started in it");
        rc = OpenFile(path, &why);
    }
    if (rc == SQLITE_OK) return true;

    if (!IsDamage(rc)) {
        // Nothing is wrong with the file itself: leave it exactly as it is, show what it holds.
        if (_values.empty()) _values = ReadOnly(path, logSize <= 0);
        _problem = "the preference store " + path + " cannot be used (" + why + ")";
        Log::Error("The player's progress cannot be saved this time: " + _problem +
                   "; it is left as it is, and this session's progress is kept in memory only");
        return false;
    }

    _values.clear();
    std::string asideWhy;
    const std::string aside = SetAside(path, &asideWhy);
    if (aside.empty()) {
        _values = ReadOnly(path, false);
        _problem = "the preference store " + path + " is damaged (" + why + ") and " + asideWhy;
        Log::Error("The player's progress cannot be saved this time: " + _problem +
                   "; it is left as it is, and this session's progress is kept in memory only");
        return false;
    }
    // An empty store is nothing to read, and SQLite would drop the log beside it.
    std::map<std::string, Value> salvaged;
    if (FileSize(aside) > 0) salvaged = ReadOnly(aside, false);
    std::string freshWhy;
    if (OpenFile(path, &freshWhy) != SQLITE_OK) {
        _values = std::move(salvaged);
        _problem = "the preference store " + path + " was damaged (" + why + "), kept as " + aside +
                   ", and a new one cannot be made (" + freshWhy + ")";
        Log::Error("The player's progress cannot be saved this time: " + _problem +
                   "; this session's progress is kept in memory only");
        return false;
    }
    const size_t carried = salvaged.size();
    for (auto& [key, value] : salvaged) {
        _dirty.insert(key);
        _values[key] = std::move(value);
    }
    const bool saved = SaveLocked();
    Log::Error("The preference store " + path + " was damaged (" + why + "); it is kept as " + aside + ", and " +
               std::to_string(carried) + " entries that could still be read were carried into a new store" +
               (saved ? "" : " (not yet written: they stay pending)"));
    return true;
}

std::string PrefStore::Problem() const {
    std::lock_guard lock(_mutex);
    return _problem;
}

void PrefStore::Close() {
    std::lock_guard lock(_mutex);
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _problem.clear();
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

PrefStore::Mark PrefStore::MakeMark() const {
    std::lock_guard lock(_mutex);
    return Mark{_values, _dirty, _clearAll};
}

void PrefStore::Rewind(Mark mark) {
    std::lock_guard lock(_mutex);
    _values = std::move(mark.values);
    _dirty = std::move(mark.dirty);
    _clearAll = mark.clearAll;
}

bool PrefStore::Save() {
    std::lock_guard lock(_mutex);
    return SaveLocked();
}

bool PrefStore::SaveLocked() {
    if (!_db) {
        // In memory only: nothing can be written this session. That is only a success for a
        // store that was never meant to have a file.
        _dirty.clear();
        _clearAll = false;
        return _problem.empty();
    }
    if (_dirty.empty() && !_clearAll) return true;
    if (Exec("BEGIN IMMEDIATE") != SQLITE_OK) return false;
    bool ok = true;
    if (_clearAll) ok = Exec("DELETE FROM prefs") == SQLITE_OK;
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
    if (Exec("COMMIT") != SQLITE_OK) {
        Exec("ROLLBACK");
        return false;
    }
    _dirty.clear();
    _clearAll = false;
    return true;
}

}  // namespace zv
