// The opponent names of the online match: the shipped word lists in both languages, the
// forms each kind gives, the rules of the one-word names, and lists that are empty or too
// short to satisfy a rule.
#include <gtest/gtest.h>
#include <utf8proc.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/data/Help.h"
#include "game/data/NameWords.h"
#include "game/data/Sl.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

using W = NameWords;

// Matches whole entries exactly, including letter case.
bool Contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// The code points of a text, or none when it is not valid UTF-8.
std::optional<std::vector<int>> CodePoints(const std::string& text) {
    // Steps through the bytes one encoded character at a time. An empty text gives an empty vector
    // rather than none, so it counts as valid.
    std::vector<int> out;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    for (utf8proc_ssize_t at = 0; at < size;) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t len = utf8proc_iterate(bytes + at, size - at, &cp);
        // An error comes back as a negative length. Zero is refused as well, because the loop
        // would never move on.
        if (len <= 0) return std::nullopt;
        out.push_back(cp);
        at += len;
    }
    return out;
}

bool ValidUtf8(const std::string& text) {
    return CodePoints(text).has_value();
}

// One code point in the range 0400 to 04FF is enough. Empty or invalid text gives false.
bool HasCyrillic(const std::string& text) {
    const auto points = CodePoints(text);
    return points &&
           std::any_of(points->begin(), points->end(), [](int cp) { return cp >= 0x0400 && cp <= 0x04FF; });
}

// Counts the entries of b that also stand in a. A repeated entry in b would count each time, so
// the result is the size of the overlap only for lists without repeats.
size_t Shared(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const std::set<std::string> sa(a.begin(), a.end());
    return static_cast<size_t>(
        std::count_if(b.begin(), b.end(), [&](const auto& n) { return sa.count(n) > 0; }));
}

class OpponentNames : public zv::test::EngineTest {
  protected:
    // The word lists are forgotten before and after each test, and the language is reset at the
    // end because the Russian test switches it.
    OpponentNames() { NameWords::Forget(); }
    ~OpponentNames() override {
        NameWords::Forget();
        Sl::ResetForTests();
    }
    static const NameWords& En() { return NameWords::ForLanguage("en"); }
    static const NameWords& Ru() { return NameWords::ForLanguage("ru"); }
};

TEST_F(OpponentNames, ShippedListsHaveTheirSizesAndNoRepeats) {
    // One table serves both languages, so the English and Russian lists must keep the same
    // lengths.
    const std::pair<W::List, size_t> sizes[] = {
        {W::FemaleFirst, 321},    {W::FemaleSecond, 386}, {W::MaleFirst, 280},     {W::MaleSecond, 320},
        {W::Surnames, 828},       {W::FantasyFirst, 534}, {W::FantasySecond, 561}, {W::SurnameBeginnings, 98},
        {W::SurnameEndings, 100}, {W::Openings, 29},      {W::FirstVowels, 35},    {W::Middles, 82},
        {W::SecondVowels, 22},    {W::Endings, 10}};
    for (const NameWords* words : {&En(), &Ru()}) {
        for (const auto& [list, size] : sizes) {
            const auto& entries = (*words)[list];
            EXPECT_EQ(entries.size(), size) << W::Key(list);
            // The comparison relies on the enum order: the word lists come first, and the sound
            // lists start at Openings.
            if (list >= W::Openings) continue;  // the sounds repeat on purpose
            EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()).size(), entries.size())
                << W::Key(list) << " repeats an entry";
        }
        // The two given-name lists of a kind overlap: 157 of the 386 FemaleSecond entries are also
        // in FemaleFirst. Adding or swapping a name can move this number even when the sizes still
        // fit.
        EXPECT_EQ(Shared((*words)[W::FemaleFirst], (*words)[W::FemaleSecond]), 157u);
        EXPECT_EQ(Shared((*words)[W::MaleFirst], (*words)[W::MaleSecond]), 165u);
        EXPECT_EQ(Shared((*words)[W::FantasyFirst], (*words)[W::FantasySecond]), 229u);
    }
}

TEST_F(OpponentNames, EnglishWordsAreSingleAsciiWordsInTheirCase) {
    const NameWords& en = En();
    int apostrophes = 0;
    // Ends at SurnameEndings, because the sound lists behind it may hold empty entries.
    for (int i = 0; i <= W::SurnameEndings; ++i) {
        const auto list = static_cast<W::List>(i);
        for (const std::string& word : en[list]) {
            ASSERT_FALSE(word.empty()) << W::Key(list);
            for (char c : word) {
                // The cast keeps bytes above 127 from reaching isalpha as negative values, which
                // it does not accept. An apostrophe passes in surnames only.
                EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c)) || (c == '\'' && list == W::Surnames))
                    << W::Key(list) << ": " << word;
            }
            // Endings are glued to a beginning, as "Ad" and "beros" make "Adberos", so they must
            // not start with a capital.
            if (list == W::SurnameEndings) {
                EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](char c) { return std::islower(c); }))
                    << word;
            } else {
                EXPECT_TRUE(std::isupper(static_cast<unsigned char>(word[0])))
                    << W::Key(list) << ": " << word;
            }
            // Counts words that hold an apostrophe, not the apostrophes themselves.
            if (word.find('\'') != std::string::npos) ++apostrophes;
        }
    }
    EXPECT_EQ(apostrophes, 6);
    // The lists open as players have always seen them.
    const std::pair<W::List, std::vector<std::string>> openings[] = {
        {W::FemaleFirst,
         {"Alicia", "Amanda", "Amy", "Angela", "Anna", "Anne", "Annie", "April", "Audrey", "Barbara"}},
        {W::MaleSecond,
         {"Aaron", "Abraham", "Adam", "Adrian", "Aidan", "Aiden", "Alan", "Alec", "Alejandro", "Alex"}},
        {W::Surnames,
         {"Abbott", "Adams", "Adkins", "Aguirre", "Albert", "Alexander", "Alford", "Allen", "Allison",
          "Alston"}},
        {W::SurnameBeginnings, {"Ad", "Al", "Ae", "An", "Ara", "Ana", "Am", "Bal", "Bei", "Bi"}},
        {W::SurnameEndings,
         {"beros", "bella", "balar", "banise", "can", "ceran", "cyne", "caryn", "dan", "di"}}};
    for (const auto& [list, first] : openings) {
        // Guards the next line, which reads ten entries; each expected opening has exactly ten.
        ASSERT_GE(en[list].size(), first.size());
        EXPECT_EQ(std::vector<std::string>(en[list].begin(), en[list].begin() + 10), first) << W::Key(list);
    }
    // The sounds of one-word names, whose empty entries weight the draws.
    EXPECT_EQ(std::count(en[W::Openings].begin(), en[W::Openings].end(), ""), 5);
    EXPECT_EQ(std::count(en[W::Middles].begin(), en[W::Middles].end(), ""), 17);
    // Positions matter in this list: its first entry is the one that follows an empty middle, so
    // that entry must be a real vowel.
    EXPECT_EQ(en[W::SecondVowels][3], "");
    EXPECT_EQ(en[W::SecondVowels][0], "a");
}

TEST_F(OpponentNames, RussianWordsAreValidCyrillic) {
    const NameWords& ru = Ru();
    // Runs over the sound lists too. Their empty entries are valid UTF-8 but hold no Cyrillic,
    // hence the condition around the second check.
    for (int i = 0; i < W::kListCount; ++i) {
        for (const std::string& word : ru[static_cast<W::List>(i)]) {
            EXPECT_TRUE(ValidUtf8(word)) << W::Key(static_cast<W::List>(i));
            if (!word.empty()) {
                EXPECT_TRUE(HasCyrillic(word)) << W::Key(static_cast<W::List>(i)) << ": " << word;
            }
        }
    }
    // Names drawn in Russian, every kind the generator knows.
    Sl::ChangeLanguage("ru");
    // Called without a word list, GiveAName follows the current language, which is why the
    // language is switched first. The other tests pass their lists in.
    Help* help = zv::GameObject::Create("Help")->AddComponent<Help>();
    // A fixed seed makes the same 2100 names come on every run, so a failure can be repeated.
    zv::Random::InitState(5);
    for (int kind = 1; kind <= 7; ++kind) {
        for (int i = 0; i < 300; ++i) {
            const std::string name = help->GiveAName(kind);
            ASSERT_TRUE(ValidUtf8(name)) << kind;
            ASSERT_TRUE(HasCyrillic(name)) << kind << ": " << name;
        }
    }
}

TEST_F(OpponentNames, AFixedSeedGivesAFixedName) {
    // Each name depends on the seed, on the order of the list entries and on how many random draws
    // are made before a word is picked. A change to any of these can alter the expected texts.
    const std::tuple<int, int, const char*> cases[] = {{1, 1, "Eleanor"},  {2, 2, "Lola Boyer"},
                                                       {3, 3, "Boyle"},    {4, 5, "Kaeliana"},
                                                       {5, 6, "Tormaria"}, {6, 7, "truoak"}};
    for (const auto& [seed, kind, expected] : cases) {
        // Seeding again for each case keeps the cases independent of each other.
        zv::Random::InitState(seed);
        EXPECT_EQ(Help::GiveAName(kind, En()), expected) << "seed " << seed << " kind " << kind;
    }
}

// What a result of the kinds 1 to 6 is: the whole name, its given name or its surname.
enum class Form { Whole, Given, Surname, Invalid };

// Sorts a generated name by looking its parts up in the lists. The kind must be 1 to 6, since it
// indexes the table of given-name lists; kind 7 has no given name or surname.
Form FormOf(const std::string& name, int kind, const NameWords& words) {
    static constexpr W::List kGiven[] = {W::FemaleFirst, W::FemaleSecond, W::MaleFirst,
                                         W::MaleSecond,  W::FantasyFirst, W::FantasySecond};
    const auto& given = words[kGiven[kind - 1]];
    auto isSurname = [&](const std::string& s) {
        // Kinds 1 to 4 take whole surnames from a list, while 5 and 6 join a beginning and an
        // ending.
        if (kind <= 4) return Contains(words[W::Surnames], s);
        for (const std::string& b : words[W::SurnameBeginnings]) {
            // All beginnings are tried, because one may be the start of another: a name that fails
            // to split after "An" can still split after "Ana".
            if (s.rfind(b, 0) == 0 && Contains(words[W::SurnameEndings], s.substr(b.size()))) return true;
        }
        return false;
    };
    const size_t space = name.find(' ');
    if (space != std::string::npos) {
        // A second space can't come from one given name and one surname.
        if (name.find(' ', space + 1) != std::string::npos) return Form::Invalid;
        return Contains(given, name.substr(0, space)) && isSurname(name.substr(space + 1)) ? Form::Whole
                                                                                           : Form::Invalid;
    }
    // A word may be in both lists (a surname like "Allen"); a given name counts first.
    if (Contains(given, name)) return Form::Given;
    return isSurname(name) ? Form::Surname : Form::Invalid;
}

TEST_F(OpponentNames, EveryFormOfEveryKindComesOverManyDraws) {
    // With the seed fixed, the counts below are the same on each run and the limits can't fail by
    // chance.
    zv::Random::InitState(11);
    for (int kind = 1; kind <= 6; ++kind) {
        // Indexed by Form. The slot for Invalid stays at zero, because the assertion ends the test
        // first.
        int counts[4] = {};
        for (int i = 0; i < 2700; ++i) {
            const std::string name = Help::GiveAName(kind, En());
            const Form form = FormOf(name, kind, En());
            ASSERT_NE(form, Form::Invalid) << "kind " << kind << ": " << name;
            ++counts[static_cast<int>(form)];
        }
        // 2/9 whole, 7/18 each word: about 600, 1050 and 1050 of 2700.
        EXPECT_GT(counts[0], 450) << kind;
        EXPECT_GT(counts[1], 850) << kind;
        // This limit is lower than the one before: a surname that is also a given name was counted
        // as given, which takes some draws away from here.
        EXPECT_GT(counts[2], 750) << kind;
    }
    for (int i = 0; i < 500; ++i) EXPECT_EQ(Help::GiveAName(7, En()).find(' '), std::string::npos);

    // Kinds below 1 and above 7 have fixed texts, and like the other names they come either whole
    // or as one of their words.
    const std::pair<int, std::set<std::string>> fixed[] = {
        {0, {"No Name", "No", "Name"}},
        {-4, {"No Name", "No", "Name"}},
        {8, {"Base will be updated", "Base", "will", "be", "updated"}},
        {42, {"Base will be updated", "Base", "will", "be", "updated"}}};
    for (const auto& [kind, forms] : fixed) {
        std::set<std::string> seen;
        for (int i = 0; i < 400; ++i) {
            const std::string name = Help::GiveAName(kind, En());
            ASSERT_TRUE(forms.count(name)) << kind << ": " << name;
            seen.insert(name);
        }
        // Comparing the sets also fails when a form never turned up, which the check inside the
        // loop would not notice.
        EXPECT_EQ(seen, forms) << kind;
    }
}

// Sounds chosen so that a one-word name splits back into its parts: an optional opening,
// "a", an optional middle, "o" and an ending.
NameWords Sounds(std::vector<std::string> openings, std::vector<std::string> middles,
                 std::vector<std::string> seconds, std::vector<std::string> endings) {
    // Only the sound lists are filled, so the result suits kind 7 alone. The split holds as long
    // as openings and middles contain neither "a" nor "o".
    NameWords words;
    words[W::Openings] = std::move(openings);
    words[W::FirstVowels] = {"a"};
    words[W::Middles] = std::move(middles);
    words[W::SecondVowels] = std::move(seconds);
    words[W::Endings] = std::move(endings);
    return words;
}

TEST_F(OpponentNames, OneWordNamesNeverRepeatAClusterAndFillAnEmptyMiddle) {
    // The lists share "b", "c" and "d" on purpose, so that clashes come up often and have to be
    // drawn again. The empty second vowel must be replaced as well.
    const NameWords words = Sounds({"b", "c", ""}, {"b", "c", "d", ""}, {"o", ""}, {"b", "d"});
    zv::Random::InitState(3);
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = Help::GiveAName(7, words);
        // The first "a" ends the opening and the first "o" after it ends the middle: "bacod"
        // splits into "b", "c" and "d".
        const size_t a = name.find('a');
        ASSERT_NE(a, std::string::npos) << name;
        const std::string opening = name.substr(0, a);
        const size_t o = name.find('o', a);
        ASSERT_NE(o, std::string::npos) << name << ": a second vowel always follows";
        const std::string middle = name.substr(a + 1, o - a - 1);
        const std::string ending = name.substr(o + 1);
        // When the opening is empty this also demands a middle that is not, so "aod" would fail.
        EXPECT_NE(middle, opening) << name;
        EXPECT_NE(middle, ending) << name;
        seen.insert(name);
    }
    // Shows that the checks above ran on a variety of names and not on a few repeated ones.
    EXPECT_GT(seen.size(), 10u);

    // The example of the rule: an empty middle takes the first second vowel.
    const NameWords example = Sounds({"br"}, {""}, {"a", "", "e"}, {"ks"});
    // Sounds fixes the first vowel to "a", so the copy replaces it with the one the example needs.
    NameWords ae = example;
    ae[W::FirstVowels] = {"ae"};
    // Read as "br", "ae", nothing, "a", "ks". The "e" of the second vowels never shows, because an
    // empty middle settles that choice.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Help::GiveAName(7, ae), "braeaks");
}

TEST_F(OpponentNames, ListsThatCannotSatisfyARuleStillGiveAName) {
    // Every middle equals the opening, and every second vowel is empty: drawn once, kept.
    const NameWords stuck = Sounds({"t"}, {"t"}, {""}, {"k"});
    // Opening "t", vowel "a", middle "t", no second vowel and ending "k". Drawing again until the
    // rule holds would never finish with these lists.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Help::GiveAName(7, stuck), "tatk");
    // Nothing at all: every kind still names the opponent, without touching an empty list.
    const NameWords none;
    // The range reaches past both ends, so it covers the fixed texts as well as the seven kinds
    // that read lists.
    for (int kind = -1; kind <= 9; ++kind) {
        for (int i = 0; i < 30; ++i) EXPECT_FALSE(Help::GiveAName(kind, none).empty()) << kind;
    }
    // One entry a list: always that entry.
    NameWords one;
    // Kind 1 needs just these two lists; the others stay empty.
    one[W::FemaleFirst] = {"Ada"};
    one[W::Surnames] = {"Stone"};
    // The seed is not set here, so all three forms are accepted and none is required to appear.
    for (int i = 0; i < 60; ++i) {
        const std::string name = Help::GiveAName(1, one);
        EXPECT_TRUE(name == "Ada Stone" || name == "Ada" || name == "Stone") << name;
    }
}

TEST_F(OpponentNames, DamagedListsAreLeftOutNotFatal) {
    // The capture has to exist before the lists are read, or their report would be missed.
    zv::test::LogCapture log;
    const zv::Json file = {
        {"femaleFirst", {"Ada", 7, "Two Words", ""}}, {"openings", {"", "br"}}, {"middles", 3}};
    const NameWords words = NameWords::FromJson(file, "test lists");
    // The number, the entry with a space and the empty one are dropped, and the good entry
    // survives.
    EXPECT_EQ(words[W::FemaleFirst], std::vector<std::string>{"Ada"});
    // In a sound list the empty entry is kept, since it stands for leaving that sound out.
    EXPECT_EQ(words[W::Openings], (std::vector<std::string>{"", "br"}));
    // A list of the wrong kind ends up empty, just like one that is absent from the file.
    EXPECT_TRUE(words[W::Middles].empty());
    EXPECT_TRUE(words[W::Surnames].empty());
    EXPECT_TRUE(log.Contains("test lists"));
    // Even a root that is not an object gives usable, empty lists.
    EXPECT_TRUE(NameWords::FromJson(zv::Json::array(), "not an object")[W::FemaleFirst].empty());
}

}  // namespace
}  // namespace zorvane
