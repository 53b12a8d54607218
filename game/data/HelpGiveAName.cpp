// The opponent-name generator of the online match: a person-like name built from the word
// lists of the current language, returned whole or as one of its words.
#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "game/data/Help.h"
#include "game/data/NameWords.h"
#include "game/data/Sl.h"

namespace zorvane {

namespace {

using W = NameWords;

// One entry, every entry equally likely; an empty list gives the empty text.
std::string Draw(const std::vector<std::string>& list) {
    if (list.empty()) return {};
    return list[static_cast<size_t>(zv::Random::Range(0, static_cast<int>(list.size())))];
}

// Draws again while `reject` holds, as long as some entry of the list passes at all (a list
// whose every entry is rejected keeps the first draw instead of drawing for ever).
template <class Reject>
void Redraw(std::string& value, const std::vector<std::string>& list, Reject reject) {
    if (!reject(value)) return;
    if (std::none_of(list.begin(), list.end(), [&](const std::string& e) { return !reject(e); })) return;
    while (reject(value)) value = Draw(list);
}

std::string OneWord(const NameWords& words) {
    const std::string opening = Draw(words[W::Openings]);
    const std::string firstVowel = Draw(words[W::FirstVowels]);
    std::string middle = Draw(words[W::Middles]);
    std::string secondVowel = Draw(words[W::SecondVowels]);
    const std::string ending = Draw(words[W::Endings]);
    // Never the same cluster twice in a row, nor at both ends; two empty texts are the same.
    Redraw(middle, words[W::Middles], [&](const std::string& m) { return m == opening || m == ending; });
    if (middle.empty()) {
        const auto& vowels = words[W::SecondVowels];
        secondVowel = vowels.empty() ? std::string() : vowels.front();
    } else {
        Redraw(secondVowel, words[W::SecondVowels], [](const std::string& v) { return v.empty(); });
    }
    return opening + firstVowel + middle + secondVowel + ending;
}

std::string FullName(int kind, const NameWords& words) {
    if (kind < 1) return "No Name";
    if (kind <= 4) {
        static constexpr W::List kGiven[] = {W::FemaleFirst, W::FemaleSecond, W::MaleFirst, W::MaleSecond};
        const std::string given = Draw(words[kGiven[kind - 1]]);
        return given + " " + Draw(words[W::Surnames]);
    }
    if (kind <= 6) {
        std::string surname = Draw(words[W::SurnameBeginnings]);
        surname += Draw(words[W::SurnameEndings]);
        const std::string given = Draw(words[kind == 5 ? W::FantasyFirst : W::FantasySecond]);
        return given + " " + surname;
    }
    if (kind == 7) return OneWord(words);
    return "Base will be updated";
}

std::vector<std::string> SplitAtSpaces(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == ' ')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

}  // namespace

std::string Help::GiveAName(int kind) const {
    return GiveAName(kind, NameWords::ForLanguage(Sl::CurrentLanguage().Id()));
}

std::string Help::GiveAName(int kind, const NameWords& words) {
    const std::string full = FullName(kind, words);
    std::string name;
    // 8 or 9 of 1 to 9: the whole name.
    if (zv::Random::Range(1, 10) > 7) {
        name = full;
    } else {
        const std::vector<std::string> pieces = SplitAtSpaces(full);
        name = pieces[static_cast<size_t>(zv::Random::Range(0, static_cast<int>(pieces.size())))];
    }
    // Only lists that failed to load leave a word empty; the opponent still gets a name.
    if (name.empty()) {
        const size_t first = full.find_first_not_of(' ');
        name = first == std::string::npos ? "No Name"
                                          : full.substr(first, full.find_last_not_of(' ') - first + 1);
    }
    return name;
}

}  // namespace zorvane
