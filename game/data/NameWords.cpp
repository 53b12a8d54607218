/*
 * Loads the word lists of a language from a JSON resource and keeps them in a map for later calls.
 * ForLanguage looks in the map first, then has Read fetch and parse the file, and FromJson filters
 * the entries list by list. Damage costs only what it touches: a bad entry is dropped, a bad list
 * stays empty, and the remaining lists are still read.
 */
#include "game/data/NameWords.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace zorvane {

namespace {

// Indexed by List, so the order must follow the enum exactly; a swapped pair would load words into
// the wrong list.
constexpr const char* kKeys[NameWords::kListCount] = {
    "femaleFirst",  "femaleSecond",  "maleFirst",         "maleSecond",     "surnames",
    "fantasyFirst", "fantasySecond", "surnameBeginnings", "surnameEndings", "openings",
    "firstVowels",  "middles",       "secondVowels",      "endings"};

// Relies on the enum keeping the sound lists together at its end, from Openings on.
bool IsSound(NameWords::List list) {
    return list >= NameWords::Openings;
}

std::map<std::string, std::unique_ptr<NameWords>>& Loaded() {
    static std::map<std::string, std::unique_ptr<NameWords>> loaded;
    return loaded;
}

// The file of a language, or nullptr when there is none.
std::unique_ptr<NameWords> Read(const std::string& languageId) {
    const std::string path = "OpponentNames/" + languageId;
    const auto text = zv::Resources::ReadText(path, {".json"});
    if (!text) return nullptr;
    zv::Json file;
    try {
        file = zv::Json::parse(*text);
    } catch (const std::exception& e) {
        zv::Log::Error("The opponent names " + path + " cannot be read: " + e.what());
        // An empty set rather than nullptr: a file that exists but does not parse is kept as that
        // language's lists, and ForLanguage does not turn to English for it.
        return std::make_unique<NameWords>();
    }
    return std::make_unique<NameWords>(NameWords::FromJson(file, path));
}

}  // namespace

const char* NameWords::Key(List list) {
    return kKeys[list];
}

NameWords NameWords::FromJson(const zv::Json& file, const std::string& source) {
    NameWords words;
    if (!file.is_object()) {
        zv::Log::Error("The opponent names " + source + " are not an object of word lists");
        return words;
    }
    for (int i = 0; i < kListCount; ++i) {
        const auto list = static_cast<List>(i);
        const auto it = file.find(kKeys[i]);
        if (it == file.end() || !it->is_array()) {
            zv::Log::Error("The opponent names " + source + " lack the list " + kKeys[i]);
            continue;
        }
        int skipped = 0;
        for (const zv::Json& entry : *it) {
            if (!entry.is_string()) {
                ++skipped;
                continue;
            }
            const std::string& word = entry.get_ref<const std::string&>();
            // A blank would split one word into two when a name is cut into its words.
            if (word.find_first_of(" \t\r\n") != std::string::npos || (word.empty() && !IsSound(list))) {
                ++skipped;
                continue;
            }
            words.lists[i].push_back(word);
        }
        if (skipped > 0) {
            zv::Log::Warning("The opponent names " + source + ": " + std::to_string(skipped) +
                             " entries of " + kKeys[i] + " are not words and are left out");
        }
    }
    return words;
}

const NameWords& NameWords::ForLanguage(const std::string& languageId) {
    auto& loaded = Loaded();
    if (auto it = loaded.find(languageId); it != loaded.end()) return *it->second;
    std::unique_ptr<NameWords> words = Read(languageId);
    if (!words) {
        // The English set is stored under "en" only, so a language without a file looks for it
        // again on each call. The recursion is one level deep, as "en" itself never takes this
        // branch.
        if (languageId != "en") return ForLanguage("en");
        zv::Log::Error("The opponent names are missing from the resources");
        words = std::make_unique<NameWords>();
    }
    // The map owns the set through a pointer, so the returned reference stays valid while other
    // languages are added.
    return *loaded.emplace(languageId, std::move(words)).first->second;
}

// Ends the life of each set that ForLanguage has handed out; no reference to one may be used
// afterwards.
void NameWords::Forget() {
    Loaded().clear();
}

}  // namespace zorvane
