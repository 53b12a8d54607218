#pragma once
// The game's texts by key, in English (the current language from start-up) and Russian.
// Built on first use from the built-in table. A missing key shows the key itself.
#include <functional>
#include <string>
#include <vector>

#include "game/data/SlLanguage.h"

namespace zorvane {

class SlItem;

class Sl {
  public:
    // In the current language.
    static std::string GetValue(const std::string& key);
    static std::string GetValue(const std::string& key, int number);
    // In a named language; an id that is not registered logs a warning and gives the key.
    static std::string GetValue(const std::string& languageId, const std::string& key);
    static std::string GetValue(const std::string& languageId, const std::string& key, int number);
    // `text` with `value` in place of its first "{0}".
    static std::string Format(std::string text, const std::string& value);

    // Makes that language current and refreshes every registered text component; nothing
    // when it is current already or not registered.
    static void ChangeLanguage(const std::string& languageId);
    // The language registered after the current one, wrapping to the first.
    static void ChangeLanguage();

    static std::vector<SlLanguage> GetLanguages();
    static bool IsLanguageExist(const std::string& languageId);
    // Sets the base language (registered and made current) when none is set yet.
    static void Init(SlLanguage baseLanguage);
    // Registers a language; an id already registered keeps its first language.
    static void AddLanguage(SlLanguage language);
    static const SlLanguage& BaseLanguage();
    static const SlLanguage& CurrentLanguage();

    // Text components register themselves while they exist.
    static void AddItem(SlItem* item);
    static void RemoveItem(SlItem* item);

    // Raised after a successful language change. Subscribing and unsubscribing are safe
    // from any thread.
    using LanguageListener = std::function<void(const SlLanguage&)>;
    static int AddLanguageChangedListener(LanguageListener listener);
    static void RemoveLanguageChangedListener(int id);

    // Back to the table as built at start-up, English current (tests).
    static void ResetForTests();
};

}  // namespace zorvane
