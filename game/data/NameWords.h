#pragma once
// The word lists of the online match's opponent names, one set per language, read from the
// shipped resources ("OpponentNames/<language id>"): given names, surnames, invented given
// names and surname syllables for the two-word names, and the sounds of the one-word names.
// A list that is missing or damaged is logged and left empty; a language without its own
// lists uses the English ones.
#include <array>
#include <string>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace zorvane {

struct NameWords {
    enum List {
        FemaleFirst,
        FemaleSecond,
        MaleFirst,
        MaleSecond,
        Surnames,
        FantasyFirst,
        FantasySecond,
        SurnameBeginnings,
        SurnameEndings,
        Openings,
        FirstVowels,
        Middles,
        SecondVowels,
        Endings,
        kListCount
    };

    std::array<std::vector<std::string>, kListCount> lists;

    const std::vector<std::string>& operator[](List list) const { return lists[list]; }
    std::vector<std::string>& operator[](List list) { return lists[list]; }

    // The list's key in the resource file ("femaleFirst", "middles" ...).
    static const char* Key(List list);
    // The lists of a parsed file. Entries that are not texts, or that hold a blank, are left
    // out with a log line naming `source`; the sounds of one-word names may be empty texts.
    static NameWords FromJson(const zv::Json& file, const std::string& source);
    // The lists of a language (read once, then kept); "en" for a language without its own.
    static const NameWords& ForLanguage(const std::string& languageId);
    // Forgets what was read (tests).
    static void Forget();
};

}  // namespace zorvane
