/*
 * Holds the process-wide table of component types and answers lookups by name. The table owns each
 * TypeInfo through a unique_ptr, so pointers handed out stay valid as more types are added. Table
 * access takes the registry's mutex, while the per-type searches walk the _base chain without it.
 */
#include "engine/core/TypeInfo.h"

#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace zv {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
};
Registry& TheRegistry() {
    // Built on first use, so registrations that run during static initialization in other source
    // files find it ready.
    static Registry r;
    return r;
}
}  // namespace

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // A name already present keeps its first entry, and that entry is what the caller gets back.
    auto [it, inserted] = r.types.emplace(info->Name(), std::move(info));
    if (!inserted) Log::Error("Component type registered twice: " + it->first);
    return *it->second;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.types.find(name);
    return it == r.types.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeInfo::All() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : r.types) out.push_back(info.get());
    return out;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->_base) {
        // Compared by address, which works because each type has one TypeInfo.
        if (t == &other) return true;
    }
    return false;
}

const TypeInfo::Field* TypeInfo::FindField(std::string_view name) const {
    // The most derived type is searched first, so its field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->_base) {
        for (const Field& f : t->_fields) {
            if (f.name == name) return &f;
        }
    }
    return nullptr;
}

const TypeInfo::Method* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->_base) {
        for (const Method& m : t->_methods) {
            if (m.name == name) return &m;
        }
    }
    return nullptr;
}

std::vector<const TypeInfo::Field*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->_base) chain.push_back(t);
    std::vector<const Field*> out;
    // The chain was gathered from derived to base, so it is walked backwards. Names repeated in a
    // derived type appear twice.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const Field& f : (*it)->_fields) out.push_back(&f);
    }
    return out;
}

}  // namespace zv
