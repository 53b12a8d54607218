/*
 * Checks text lookup in English and Russian: plain values, plural forms chosen by a count, and
 * scene texts that follow the current language. Sl keeps its languages, current language and
 * listeners in static state, so both fixtures reset it before and after each test; otherwise a
 * language switched in one case would leak into the next. The SlTest cases call Sl and SlLanguage
 * directly. The SlLanguageChangeTest cases need a running engine: they build components from JSON
 * templates, switch the language and read what each component shows afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"

#include "engine/ui/Text.h"
#include "game/data/LocalizationTable.h"
#include "game/data/Sl.h"
#include "game/data/SlItem.h"
#include "game/data/SlText.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

class SlTest : public ::testing::Test {
  protected:
    SlTest() { Sl::ResetForTests(); }
    ~SlTest() override { Sl::ResetForTests(); }
};

TEST_F(SlTest, PluralFormsInEnglish) {
    // The sign is ignored and the last digits decide, not a plain n == 1: 21, 101 and -1 take the
    // form for one, while 11 and 111 take the general form.
    const std::pair<int, const char*> cases[] = {
        {0, "points"},  {1, "point"},    {2, "points"}, {11, "points"}, {21, "point"},
        {101, "point"}, {111, "points"}, {-1, "point"}, {22, "points"}, {1000, "points"}};
    for (const auto& [n, form] : cases) EXPECT_EQ(Sl::GetValue("NPoints", n), form) << n;
}

TEST_F(SlTest, PluralFormsInRussian) {
    // A last digit of 1 gives one form, 2 to 4 a second, the rest a third, and endings such as 11
    // and 12 go to the third as well. The smallest int, -2147483648, ends in 48 and so takes the
    // third form; its absolute value does not fit in an int, so the rule must not simply negate
    // the number.
    const std::pair<int, const char*> cases[] = {
        {0, "очков"},  {1, "очко"},    {2, "очка"},
        {4, "очка"},   {5, "очков"},   {11, "очков"},
        {12, "очков"}, {21, "очко"},   {22, "очка"},
        {104, "очка"}, {111, "очков"}, {1000, "очков"},
        {-2, "очка"},  {-21, "очко"},  {std::numeric_limits<int>::min(), "очков"}};
    for (const auto& [n, form] : cases) EXPECT_EQ(Sl::GetValue("ru", "NPoints", n), form) << n;
    // The forms for 1 and 5 are the same word here, yet the value still needs a separate entry for
    // each, because 2 gives a different one.
    EXPECT_EQ(Sl::GetValue("ru", "NTimes", 1), "раз");
    EXPECT_EQ(Sl::GetValue("ru", "NTimes", 5), "раз");
    EXPECT_EQ(Sl::GetValue("ru", "NTimes", 2), "раза");
}

TEST_F(SlTest, PluralRuleWithFewerForms) {
    // A value without commas is its own only form, whatever the count.
    EXPECT_EQ(SlLanguage::PluralForm("one", 3), "one");
    // 3 would take the third form; with just two present, the first one is used instead.
    EXPECT_EQ(SlLanguage::PluralForm("many,one", 3), "many");
    // The form for one stands second in the list, after the general form.
    EXPECT_EQ(SlLanguage::PluralForm(",one,", 1), "one");
    // An empty form between two commas still holds its place: 1 picks the empty second entry and
    // does not slide on to "c".
    EXPECT_EQ(SlLanguage::PluralForm("a,,c", 1), "");
    // A count given for a key with no plural forms changes nothing, and an unknown key comes back
    // as itself.
    EXPECT_EQ(Sl::GetValue("Play", 7), "Play");
    EXPECT_EQ(Sl::GetValue("NoSuchKey", 7), "NoSuchKey");
}

TEST_F(SlTest, LookupsInBothLanguages) {
    struct Case {
        const char* key;
        const char* en;
        const char* ru;
    };
    // Lookup leaves {0}, colour tags and line breaks in the text for the caller to deal with. Keys
    // are case-sensitive: "BEST" is translated, while "Best" returns the key in both languages,
    // just as "Unknown Item" does.
    const Case cases[] = {
        {"GAMETITLE", "ZORVANE", "ЗОРВЕЙН"},
        {"OK", "OK", "OK"},
        {"PREVPOSE", "PREV\nPOSE", "ПРЕД.\nПОЗА"},
        {"ReplaySpeed", "speed: ", "скорость: "},
        {"Reward", "Earned <color=#CCAA00>{0}</color> coins", "Получено <color=#CCAA00>{0}</color> монет"},
        {"NotEnoughMoneyForManual", "Not enough money for MANUAL HANDLING MODE \n You need {0} coins",
         "Недостаточно денег для покупки РУЧНОГО РЕЖИМА УПРАВЛЕНИЯ \n Необходимо {0} монет"},
        {"Coins Earned", "Coins Earned:", "Заработано монет:"},
        {"StartsCount", "Total dismounts", "Всего бросков"},
        {"Arrow Turrel", "Arrow Turret", "Турель со стрелами"},
        {"BlackDeath", "Black Death", "Чёрная смерть"},
        {"GoalsCompleted", "All goals completed", "Все задания завершены"},
        {"BEST", "BEST", "РЕКОРД"},
        {"Best", "Best", "Best"},
        {"Unknown Item", "Unknown Item", "Unknown Item"},
    };
    for (const Case& c : cases) {
        // Without a language id the current language is used, which is English after the reset, so
        // this must agree with the explicit "en" lookup below.
        EXPECT_EQ(Sl::GetValue(c.key), c.en) << c.key;
        EXPECT_EQ(Sl::GetValue("en", c.key), c.en) << c.key;
        EXPECT_EQ(Sl::GetValue("ru", c.key), c.ru) << c.key;
    }
}

TEST_F(SlTest, EveryKeyHasBothLanguages) {
    const SlLanguage& en = Sl::BaseLanguage();
    EXPECT_EQ(en.Id(), "en");
    const auto keys = en.GetKeys();
    ASSERT_EQ(keys.size(), static_cast<size_t>(LocalizationTable::kKeyCount));
    EXPECT_EQ(keys.front(), "GAMETITLE");
    EXPECT_EQ(keys.back(), "NMeters");
    const auto languages = Sl::GetLanguages();
    // An assertion, since the checks below index languages[1].
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[1].Name(), "Русский");
    // Compares the order as well as the set of keys, so a key added to one language must be added
    // at the same place in the other.
    EXPECT_EQ(languages[1].GetKeys(), keys);
    for (const std::string& key : keys) {
        EXPECT_FALSE(languages[1].GetValue(key).empty()) << key;
        // Plural values keep their three Russian forms.
        static const std::set<std::string> plural = {"NPoints",       "NTimes", "NFlips", "NSeconds",
                                                     "NVehicleParts", "NParts", "NMeters"};
        if (plural.count(key)) {
            const std::string ru = languages[1].GetValue(key);
            // Two commas separate three forms; with fewer, PluralForm would quietly fall back to
            // the first form for some counts.
            EXPECT_EQ(std::count(ru.begin(), ru.end(), ','), 2) << key;
        }
    }
}

TEST_F(SlTest, UnknownLanguageWarnsAndGivesTheKey) {
    // Must exist before the lookups, because it has to catch the warning they log.
    zv::test::LogCapture log;
    EXPECT_EQ(Sl::GetValue("de", "Play"), "Play");
    // An unknown language does not fall back to English: the bare key is returned even when a
    // count is given.
    EXPECT_EQ(Sl::GetValue("de", "NPoints", 1), "NPoints");
    EXPECT_TRUE(log.Contains("de is not exist"));
    EXPECT_FALSE(Sl::IsLanguageExist("de"));
    EXPECT_TRUE(Sl::IsLanguageExist("ru"));
}

// A text component that remembers what it was given.
class ShownText : public SlItem {
    ZV_COMPONENT(ShownText, SlItem)
  public:
    void SetValue(const std::string& languageId, const std::string& key) override {
        shown = Sl::GetValue(languageId, key);
        ++calls;
    }
    std::string shown = "scene text";
    int calls = 0;
};
// Makes the type known by name, so the templates below can ask for "ShownText". The body is empty
// because the class adds no template fields of its own.
ZV_REGISTER(ShownText) {}

class SlLanguageChangeTest : public zv::test::EngineTest {
  protected:
    SlLanguageChangeTest() { Sl::ResetForTests(); }
    // This body runs before the EngineTest destructor, so Sl is reset while the engine fixture
    // still exists.
    ~SlLanguageChangeTest() override { Sl::ResetForTests(); }
};

TEST_F(SlLanguageChangeTest, ChangingLanguageRefreshesEveryRegisteredText) {
    auto* go = zv::GameObject::Create("Label");
    auto* filled = go->AddComponent<ShownText>();  // fields not set before creation: nothing to fill
    EXPECT_EQ(filled->shown, "scene text");

    // Through a template, so the fields are set when the component is created.
    zv::Json node = {
        {"name", "Title"},
        {"components", {{{"type", "ShownText"}, {"_key", "GAMETITLE"}, {"_autoSetKeyValue", true}}}}};
    auto* title = zv::ObjectTree::Build(node, nullptr)->GetComponent<ShownText>();
    EXPECT_EQ(title->shown, "ZORVANE");
    zv::Json off = {{"name", "Off"},
                    {"components", {{{"type", "ShownText"}, {"_key", "Play"}, {"_autoSetKeyValue", false}}}}};
    // With _autoSetKeyValue false the text is not filled at creation, but the component is still
    // registered, so the language change below does fill it.
    auto* manual = zv::ObjectTree::Build(off, nullptr)->GetComponent<ShownText>();
    EXPECT_EQ(manual->shown, "scene text");
    zv::Json disabled = {
        {"name", "Disabled"},
        {"components",
         {{{"type", "ShownText"}, {"enabled", false}, {"_key", "Back"}, {"_autoSetKeyValue", true}}}}};
    // A disabled component is not filled at creation either, yet it too must be refreshed by a
    // later language change.
    auto* asleep = zv::ObjectTree::Build(disabled, nullptr)->GetComponent<ShownText>();
    EXPECT_EQ(asleep->shown, "scene text");

    int events = 0;
    std::string eventId;
    const int listener = Sl::AddLanguageChangedListener([&](const SlLanguage& l) {
        ++events;
        eventId = l.Id();
    });
    Sl::ChangeLanguage("ru");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(eventId, "ru");
    EXPECT_EQ(title->shown, "ЗОРВЕЙН");
    EXPECT_EQ(manual->shown, "Играть");
    EXPECT_EQ(asleep->shown, "Назад");
    EXPECT_EQ(Sl::GetValue("GAMETITLE"), "ЗОРВЕЙН");

    // Neither choosing the current language again nor naming an unknown one counts as a change, so
    // the listener stays at one event.
    Sl::ChangeLanguage("ru");
    Sl::ChangeLanguage("xx");
    EXPECT_EQ(events, 1);

    // A destroyed text must drop out of the refresh list before the next change. The title pointer
    // must not be used from here on.
    zv::Object::DestroyImmediate(title->GetGameObject());
    // Without an argument the language moves on to the other one: Russian to English here, and
    // English to Russian at the end of the test.
    Sl::ChangeLanguage();
    EXPECT_EQ(Sl::CurrentLanguage().Id(), "en");
    EXPECT_EQ(manual->shown, "Play");
    EXPECT_EQ(events, 2);
    Sl::RemoveLanguageChangedListener(listener);
    // The language still changes after the listener is removed; only the event count stands still.
    Sl::ChangeLanguage();
    EXPECT_EQ(events, 2);
    EXPECT_EQ(Sl::CurrentLanguage().Id(), "ru");
}

TEST_F(SlLanguageChangeTest, TextComponentFillsTheLabelOnItsObject) {
    zv::Json node = {{"name", "Caption"},
                     {"components",
                      {{{"type", "Text"}, {"text", "old"}},
                       {{"type", "SlText"}, {"_key", "SELECTLEVEL"}, {"_autoSetKeyValue", true}}}}};
    auto* label = zv::ObjectTree::Build(node, nullptr)->GetComponent<zv::Text>();
    EXPECT_EQ(label->GetText(), "LEVEL SELECT");
    Sl::ChangeLanguage("ru");
    EXPECT_EQ(label->GetText(), "ВЫБОР УРОВНЯ");

    zv::test::LogCapture log;
    zv::Json bare = {{"name", "Bare"},
                     {"components", {{{"type", "SlText"}, {"_key", "Play"}, {"_autoSetKeyValue", true}}}}};
    // With no Text on the object the build still succeeds, and the missing label is only logged.
    EXPECT_NE(zv::ObjectTree::Build(bare, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("no label"));
}

TEST_F(SlTest, InitAndAddLanguageKeepTheFirst) {
    // Init does not replace English as the base language, and AddLanguage ignores a second
    // language whose id is already taken, so "Play" keeps its first Russian text.
    Sl::Init(SlLanguage("xx", "Other"));
    EXPECT_EQ(Sl::BaseLanguage().Id(), "en");
    SlLanguage second("ru", "Second");
    second.SetValue("Play", "другое");
    Sl::AddLanguage(second);
    EXPECT_EQ(Sl::GetValue("ru", "Play"), "Играть");
}

}  // namespace
}  // namespace zorvane
