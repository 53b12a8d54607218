/*
 * Wraps the shared preference store with reads that yield a value only when the stored kind
 * matches. Plain reads go through ReadPlain, scrambled ones through PrefScramble for both key and
 * text, and a mismatch in either ends in ReportDamaged and an empty result. Writes go straight to
 * the store, and Flush asks it to save.
 */
#include "game/data/StoredEntry.h"

#include <mutex>
#include <set>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "game/data/PrefScramble.h"

namespace zorvane::StoredEntry {

namespace {

struct Reports {
    std::mutex mutex;
    std::set<std::string> keys;
};

// A function-local static is built on the first call, so it is ready even during another file's
// static initialisation.
Reports& TheReports() {
    static Reports r;
    return r;
}

const char* KindName(const zv::PrefStore::Value& v) {
    if (std::holds_alternative<int>(v)) return "an integer";
    if (std::holds_alternative<float>(v)) return "a number";
    return "a text";
}

// Kinds are not converted: an integer 3 read with ReadFloat is reported and gives nothing. An
// absent key gives nothing without a report.
template <class T>
std::optional<T> ReadPlain(const std::string& key, const char* wanted) {
    const auto v = zv::PrefStore::Shared().Get(key);
    if (!v) return std::nullopt;
    if (const T* t = std::get_if<T>(&*v)) return *t;
    ReportDamaged(key, std::string(wanted) + " (it holds " + KindName(*v) + ")");
    return std::nullopt;
}

}  // namespace

void ReportDamaged(const std::string& key, std::string_view what) {
    {
        Reports& r = TheReports();
        std::lock_guard lock(r.mutex);
        // The insertion fails for a key already present, so only its first report goes on,
        // whatever kind was wanted. The enclosing scope releases the lock before logging.
        if (!r.keys.insert(key).second) return;
    }
    zv::Log::Warning("Stored entry '" + key + "' cannot be read as " + std::string(what) +
                     "; it reads as its default until it is written again");
}

void ForgetReports() {
    Reports& r = TheReports();
    std::lock_guard lock(r.mutex);
    r.keys.clear();
}

std::optional<int> ReadInt(const std::string& key) {
    return ReadPlain<int>(key, "an integer");
}
std::optional<float> ReadFloat(const std::string& key) {
    return ReadPlain<float>(key, "a number");
}
std::optional<std::string> ReadString(const std::string& key) {
    return ReadPlain<std::string>(key, "a text");
}

void WriteInt(const std::string& key, int value) {
    zv::PrefStore::Shared().SetInt(key, value);
}
void WriteFloat(const std::string& key, float value) {
    zv::PrefStore::Shared().SetFloat(key, value);
}
void WriteString(const std::string& key, const std::string& value) {
    zv::PrefStore::Shared().SetString(key, value);
}

std::optional<std::string> ReadScrambled(const std::string& key) {
    // Encrypt must give the same result for the same key each time, or an entry written by
    // WriteScrambled is not found here.
    const std::string storedKey = PrefScramble::Encrypt(key);
    const auto v = zv::PrefStore::Shared().Get(storedKey);
    if (!v) return std::nullopt;
    const std::string* text = std::get_if<std::string>(&*v);
    if (!text) {
        // Reports carry the plain key, so the log stays readable.
        ReportDamaged(key, std::string("a scrambled text (it holds ") + KindName(*v) + ")");
        return std::nullopt;
    }
    auto plain = PrefScramble::TryDecrypt(*text);
    if (!plain) {
        ReportDamaged(key, "a scrambled text (it does not unscramble)");
        return std::nullopt;
    }
    return plain;
}

void WriteScrambled(const std::string& key, std::string_view text) {
    zv::PrefStore::Shared().SetString(PrefScramble::Encrypt(key), PrefScramble::Encrypt(text));
}

void DeleteScrambled(const std::string& key) {
    zv::PrefStore::Shared().DeleteKey(PrefScramble::Encrypt(key));
}

void Flush() {
    zv::PrefStore::Shared().Save();
}

}  // namespace zorvane::StoredEntry
