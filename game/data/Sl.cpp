/*
 * Keeps the languages, the current choice and everything that must react when it changes. The
 * registry builds itself on first use, so lookups need no setup call. Changing the language moves
 * the current pointer first, then refreshes the registered items, then calls the listeners, so
 * both see the new language. The mutex covers the listener list and its numbering, not the
 * languages or items.
 */
#include "game/data/Sl.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "game/data/LocalizationTable.h"
#include "game/data/SlItem.h"

namespace zorvane {

namespace {

// Languages are held through unique_ptr so that base and current stay valid when the vector grows.
// Items are plain pointers that the registry does not own.
struct Registry {
    std::vector<std::unique_ptr<SlLanguage>> languages;  // registration order
    const SlLanguage* base = nullptr;
    const SlLanguage* current = nullptr;
    std::vector<SlItem*> items;
    std::mutex listenersMutex;
    std::vector<std::pair<int, Sl::LanguageListener>> listeners;
    int nextListener = 1;
};

SlLanguage* FindLanguage(Registry& r, const std::string& id) {
    for (auto& l : r.languages) {
        if (l->Id() == id) return l.get();
    }
    return nullptr;
}

// Works on the registry it is given and does not call Sl::Init or Sl::AddLanguage, because those
// call R(), which is still initialising its static when this first runs.
void Build(Registry& r) {
    SlLanguage en("en", "English");
    SlLanguage ru("ru", "Русский");
    LocalizationTable::Fill(en, ru);
    r.languages.clear();
    r.base = r.current = nullptr;
    // Init and AddLanguage, as any language would be added.
    r.languages.push_back(std::make_unique<SlLanguage>(std::move(en)));
    r.base = r.current = r.languages.back().get();
    r.languages.push_back(std::make_unique<SlLanguage>(std::move(ru)));
}

Registry& R() {
    static Registry r;
    // The static makes Build run once, after r has been constructed; later calls only return r.
    static const bool built = (Build(r), true);
    (void)built;
    return r;
}

// An unknown id is logged and gives null, and the GetValue overloads then return the key itself as
// the text.
const SlLanguage* Named(const std::string& languageId) {
    const SlLanguage* l = FindLanguage(R(), languageId);
    if (!l) zv::Log::Warning(languageId + " is not exist");
    return l;
}

}  // namespace

// Only the first placeholder is replaced: "{0} of {0}" with "3" becomes "3 of {0}". Text without
// one is returned unchanged.
std::string Sl::Format(std::string text, const std::string& value) {
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::string Sl::GetValue(const std::string& key) {
    return R().current->GetValue(key);
}
std::string Sl::GetValue(const std::string& key, int number) {
    return R().current->GetValue(key, number);
}

std::string Sl::GetValue(const std::string& languageId, const std::string& key) {
    const SlLanguage* l = Named(languageId);
    return l ? l->GetValue(key) : key;
}

std::string Sl::GetValue(const std::string& languageId, const std::string& key, int number) {
    const SlLanguage* l = Named(languageId);
    return l ? l->GetValue(key, number) : key;
}

// The current or an unknown id changes nothing and notifies nobody.
void Sl::ChangeLanguage(const std::string& languageId) {
    Registry& r = R();
    if (languageId == r.current->Id()) return;
    const SlLanguage* next = FindLanguage(r, languageId);
    if (!next) return;
    r.current = next;
    const std::vector<SlItem*> items = r.items;  // a component may unregister while refreshed
    for (SlItem* item : items) {
        // The live list is checked again before each call, so an item removed by an earlier
        // refresh is skipped and its pointer is not used.
        if (std::find(r.items.begin(), r.items.end(), item) != r.items.end()) {
            item->SetValue(next->Id(), item->LocalizationKey());
        }
    }
    std::vector<std::pair<int, LanguageListener>> listeners;
    {
        // The listeners are copied under the lock and called after it is released, so one may add
        // or remove listeners without a deadlock. One removed during the round is still in the
        // copy and still gets this call.
        std::lock_guard lock(r.listenersMutex);
        listeners = r.listeners;
    }
    for (const auto& [id, fn] : listeners) {
        if (fn) fn(*next);
    }
}

void Sl::ChangeLanguage() {
    Registry& r = R();
    size_t i = 0;
    while (i < r.languages.size() && r.languages[i].get() != r.current) ++i;
    // Steps to the next language in registration order and wraps at the end: with two languages,
    // index 0 goes to 1 and index 1 goes back to 0.
    const size_t target = i + 1 < r.languages.size() ? i + 1 : 0;
    ChangeLanguage(r.languages[target]->Id());
}

// Returns copies, so changes made by the caller do not reach the registry.
std::vector<SlLanguage> Sl::GetLanguages() {
    std::vector<SlLanguage> out;
    for (const auto& l : R().languages) out.push_back(*l);
    return out;
}

bool Sl::IsLanguageExist(const std::string& languageId) {
    return FindLanguage(R(), languageId) != nullptr;
}

void Sl::Init(SlLanguage baseLanguage) {
    Registry& r = R();
    if (r.base) return;
    AddLanguage(std::move(baseLanguage));
    r.base = r.current = r.languages.back().get();
}

// An id already registered keeps its first language, and the new one is dropped.
void Sl::AddLanguage(SlLanguage language) {
    Registry& r = R();
    if (FindLanguage(r, language.Id())) return;
    r.languages.push_back(std::make_unique<SlLanguage>(std::move(language)));
}

const SlLanguage& Sl::BaseLanguage() {
    return *R().base;
}
const SlLanguage& Sl::CurrentLanguage() {
    return *R().current;
}

// Null and repeated items are ignored, so an item is refreshed once per change. It must be removed
// before it is destroyed, since the registry keeps the bare pointer.
void Sl::AddItem(SlItem* item) {
    Registry& r = R();
    if (item && std::find(r.items.begin(), r.items.end(), item) == r.items.end()) r.items.push_back(item);
}

void Sl::RemoveItem(SlItem* item) {
    Registry& r = R();
    r.items.erase(std::remove(r.items.begin(), r.items.end(), item), r.items.end());
}

// The returned number is the handle for removal. Numbers only count up, so a removed listener's
// number is not given to a later one.
int Sl::AddLanguageChangedListener(LanguageListener listener) {
    Registry& r = R();
    std::lock_guard lock(r.listenersMutex);
    const int id = r.nextListener++;
    r.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Sl::RemoveLanguageChangedListener(int id) {
    Registry& r = R();
    std::lock_guard lock(r.listenersMutex);
    std::erase_if(r.listeners, [id](const auto& e) { return e.first == id; });
}

// Build replaces the language objects, so references taken earlier from BaseLanguage or
// CurrentLanguage must not be used afterwards. Registered items stay, while the listeners are
// dropped.
void Sl::ResetForTests() {
    Registry& r = R();
    Build(r);
    std::lock_guard lock(r.listenersMutex);
    r.listeners.clear();
}

}  // namespace zorvane
