#!/usr/bin/env python3
"""Makes the word lists of the online match's opponent names: "OpponentNames/en.json" and
"OpponentNames/ru.json" under resources/.

Each file holds fourteen lists. Nine make person-like names: two lists of female given names
(321 and 386 entries, 157 in both), two of male given names (280 and 320, 165 in both), 828
surnames, two of invented given names (534 and 561, 229 in both), 98 capitalised surname
beginnings and 100 lower-case surname endings. Five make one-word invented names from
sounds: opening clusters, first vowels, middle clusters, second vowels and endings; their
repeated and empty entries weight the draws. The Russian file holds the same lists in
Russian letters, entry by entry, so the two languages draw alike.

The real names come from pools.py; each list keeps its fixed first entries and is in
alphabetical order after them; which pool names go to which list of a pair is decided by a
hash of the name, so the lists do not change between runs.

Run from the repository root:  python3 tools/opponent_names/make_name_lists.py
"""

import hashlib
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pools  # noqa: E402
from cyrillic import SYLLABLES, to_cyrillic  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "resources", "OpponentNames")

FEMALE_FIRST = ["Alicia", "Amanda", "Amy", "Angela", "Anna", "Anne", "Annie", "April", "Audrey", "Barbara"]
FEMALE_SECOND = ["Aaliyah", "Abby", "Abigail", "Addison", "Adriana", "Adrianna", "Alana", "Alejandra",
                 "Alexa", "Alexandra"]
MALE_FIRST = ["Aaron", "Adam", "Alan", "Albert", "Alexander", "Alfred", "Allan", "Allen", "Alvin", "Andre"]
MALE_SECOND = ["Aaron", "Abraham", "Adam", "Adrian", "Aidan", "Aiden", "Alan", "Alec", "Alejandro", "Alex"]
SURNAME_FIRST = ["Abbott", "Adams", "Adkins", "Aguirre", "Albert", "Alexander", "Alford", "Allen", "Allison",
                 "Alston"]
FANTASY_FIRST = ["Aerilaya", "Aelrie", "Aelua", "Aelynthi", "Aenwyn", "Aerith", "Ahrendue", "Ahshala", "Aila",
                 "Alagossa"]
FANTASY_SECOND = ["Adorellan", "Abarat", "Adamar", "Adresin", "Aelrindel", "Aerendyl", "Aeson", "Afamrail",
                  "Agandaur", "Agis"]

OPENINGS = ["gh", "br", "c", "cr", "dr", "g", "gr", "kr", "k", "kh", "n", "q", "qh", "sc", "scr", "str", "st",
            "t", "tr", "thr", "v", "vr", "x", "z"] + [""] * 5
FIRST_VOWELS = ["a", "e", "ae", "ao", "ai", "au", "uo", "a", "e", "i", "o", "u", "i", "o", "u"] + \
    ["a", "e", "i", "o", "u"] * 4
MIDDLES = ["cr", "cz", "dr", "gr", "c", "k", "n", "q", "t", "v", "x", "z", "c", "cc", "gn", "gm", "gv", "gz",
           "k", "kk", "kn", "kr", "kt", "kv", "kz", "lg", "lk", "lq", "lx", "lz", "nc", "ndr", "nkr", "ngr", "nk",
           "nq", "nqr", "nz", "q", "qr", "qn", "rc", "rg", "rk", "rkr", "rq", "rqr", "sc", "sq", "str", "t", "v",
           "vr", "x", "z", "q", "k", "rr", "r", "t", "tt", "vv", "v", "x", "z"] + [""] * 17
SECOND_VOWELS = ["a", "e", "i", "", "a", "e", "i", "o", "u", "o", "u", "a", "e", "i", "o", "u", "oi", "ie",
                 "ai", "ei", "eo", "ui"]
ENDINGS = ["ks", "l", "ls", "n", "d", "ds", "k", "ns", "ts", "x"]


def words(text):
    return list(dict.fromkeys(text.split()))


def scatter(name):
    """A fixed pseudo-random rank of a name, to spread the choices over the alphabet."""
    return hashlib.sha256(name.encode()).hexdigest()


def split_pair(pool, first_a, first_b, size_a, size_b, shared):
    """Two alphabetical lists that start with their fixed entries and share `shared` names."""
    names = sorted(set(pool) | set(first_a) | set(first_b))
    max_a, max_b = max(first_a), max(first_b)

    def can_a(n):
        return n in first_a or n > max_a

    def can_b(n):
        return n in first_b or n > max_b

    a, b = set(first_a), set(first_b)
    both = a & b
    # The shared names: those fixed in both, then names either list may take, by rank.
    for n in sorted((n for n in names if can_a(n) and can_b(n) and n not in both), key=scatter):
        if len(both) == shared:
            break
        if n in b and len(a) >= size_a:
            continue
        both.add(n)
        a.add(n)
        b.add(n)
    free = sorted((n for n in names if n not in a and n not in b), key=scatter)
    for n in free:
        if can_a(n) and len(a) < size_a and (not can_b(n) or len(a) - len(both) <= len(b) - len(both)):
            a.add(n)
        elif can_b(n) and len(b) < size_b:
            b.add(n)
        elif can_a(n) and len(a) < size_a:
            a.add(n)
    list_a, list_b = sorted(a), sorted(b)
    check(list_a[:10] == sorted(first_a), "first entries of a list")
    check(list_b[:10] == sorted(first_b), "first entries of a list")
    check(len(list_a) == size_a and len(list_b) == size_b,
          "sizes %d/%d, wanted %d/%d" % (len(list_a), len(list_b), size_a, size_b))
    check(len(set(list_a) & set(list_b)) == shared, "shared names")
    return list_a, list_b


def fantasy_pair(size_a, size_b, shared):
    """Invented given names: the fixed first entries, then the rest in alphabetical order."""
    taken = set(FANTASY_FIRST) | set(FANTASY_SECOND)
    beginnings = words(pools.FANTASY_BEGINNINGS)

    def made(endings):
        out = set()
        for b in beginnings:
            for e in endings:
                out.add(b + e)
                for m in pools.FANTASY_MIDDLES:
                    out.add(b + m + e)
        return out

    def fits(n):
        low = n.lower()
        return 4 <= len(n) <= 10 and n not in taken and "aa" not in low and "yy" not in low and \
            not any(all(c in "aeiouy" for c in low[i:i + 3]) for i in range(len(low) - 2))

    female = sorted((n for n in made(pools.FANTASY_FEMALE_ENDINGS) if fits(n)), key=scatter)
    male = sorted((n for n in made(pools.FANTASY_MALE_ENDINGS) if fits(n)), key=scatter)
    # Each name must stay apart from the others in Russian letters too.
    sounds = {to_cyrillic(n) for n in taken}

    def pick(candidates, count, used):
        out = []
        for n in candidates:
            if len(out) == count:
                break
            form = to_cyrillic(n)
            if n in used or form in sounds:
                continue
            sounds.add(form)
            used.add(n)
            out.append(n)
        return out

    used = set()
    male_set = set(male)
    # Names that sound like either (made by both kinds of ending, or ending softly) are shared.
    soft = [n for n in female if n in male_set] + \
        [n for n in female if n.endswith(("an", "el", "is", "ra", "ia"))]
    both = pick(soft, shared, used)
    check(len(both) == shared, "enough shared invented names")
    a = pick(female, size_a - 10 - shared, used)
    b = pick(male, size_b - 10 - shared, used)
    list_a = FANTASY_FIRST + sorted(set(a) | set(both))
    list_b = FANTASY_SECOND + sorted(set(b) | set(both))
    check(len(list_a) == size_a and len(list_b) == size_b, "invented name list sizes")
    check(len(set(list_a)) == size_a and len(set(list_b)) == size_b, "no repeats in invented names")
    check(len(set(list_a) & set(list_b)) == shared, "shared invented names")
    return list_a, list_b


def surnames(size):
    pool = sorted(set(words(pools.SURNAMES)) - set(SURNAME_FIRST))
    rest = [n for n in pool if n > max(SURNAME_FIRST)]
    apostrophes = [n for n in rest if "'" in n]
    check(len(apostrophes) == 6, "six surnames with an apostrophe")
    others = sorted((n for n in rest if "'" not in n), key=scatter)
    chosen = sorted(SURNAME_FIRST + apostrophes + others[: size - 10 - 6])
    check(chosen[:10] == SURNAME_FIRST, "first surnames")
    check(len(chosen) == size, "%d surnames, wanted %d" % (len(chosen), size))
    return chosen


def check(ok, what):
    if not ok:
        sys.exit("make_name_lists: " + what)


def english():
    female = split_pair(words(pools.FEMALE), FEMALE_FIRST, FEMALE_SECOND, 321, 386, 157)
    male = split_pair(words(pools.MALE), MALE_FIRST, MALE_SECOND, 280, 320, 165)
    fantasy = fantasy_pair(534, 561, 229)
    beginnings = words(pools.SURNAME_BEGINNINGS)
    endings = words(pools.SURNAME_ENDINGS)
    check(len(beginnings) == 98, "98 surname beginnings, not %d" % len(beginnings))
    check(len(endings) == 100, "100 surname endings, not %d" % len(endings))
    lists = {
        "femaleFirst": female[0], "femaleSecond": female[1],
        "maleFirst": male[0], "maleSecond": male[1],
        "surnames": surnames(828),
        "fantasyFirst": fantasy[0], "fantasySecond": fantasy[1],
        "surnameBeginnings": beginnings, "surnameEndings": endings,
        "openings": OPENINGS, "firstVowels": FIRST_VOWELS, "middles": MIDDLES,
        "secondVowels": SECOND_VOWELS, "endings": ENDINGS,
    }
    for key in ("femaleFirst", "femaleSecond", "maleFirst", "maleSecond", "surnames", "fantasyFirst",
                "fantasySecond", "surnameBeginnings", "surnameEndings"):
        for n in lists[key]:
            check(n.replace("'", "").isascii() and n.replace("'", "").isalpha(), "letters only: " + n)
            check(n[0].isupper() if key != "surnameEndings" else n.islower(), "letter case: " + n)
    return lists


def russian(lists):
    out = {}
    for key, entries in lists.items():
        if key in ("openings", "firstVowels", "middles", "secondVowels", "endings"):
            out[key] = [SYLLABLES[e] for e in entries]
        elif key == "surnameEndings":
            out[key] = [to_cyrillic(e).lower() for e in entries]
        else:
            out[key] = [to_cyrillic(e) for e in entries]
            # One English entry for one Russian one: repeats would change the lists' sizes.
            seen = {}
            for latin, cyr in zip(entries, out[key]):
                check(cyr not in seen, "%s and %s are both %s" % (seen.get(cyr), latin, cyr))
                seen[cyr] = latin
    # The one-word names keep their rule: an empty middle takes the first second vowel "a".
    check(out["secondVowels"][0] == "а", "the first second vowel")
    for a, b in (("femaleFirst", "femaleSecond"), ("maleFirst", "maleSecond"), ("fantasyFirst", "fantasySecond")):
        check(len(set(out[a]) & set(out[b])) == len(set(lists[a]) & set(lists[b])), "shared names in Russian")
    return out


def write(name, lists):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write("{\n")
        keys = list(lists)
        for i, key in enumerate(keys):
            f.write("  %s: %s%s\n" % (json.dumps(key), json.dumps(lists[key], ensure_ascii=False),
                                      "," if i + 1 < len(keys) else ""))
        f.write("}\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    en = english()
    write("en.json", en)
    write("ru.json", russian(en))


if __name__ == "__main__":
    main()
