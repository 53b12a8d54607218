"""English names in Russian letters: a practical transcription, by the sound where the spelling
tells it and letter by letter where it does not, with a table for names whose spelling is
far from their sound. Used for the Russian word lists of the opponent names."""

# Whole names read otherwise than spelled (the English form -> the Russian one).
WHOLE = {
    "Amy": "Эми", "April": "Эйприл", "Audrey": "Одри", "Abby": "Эбби", "Abigail": "Эбигейл",
    "Addison": "Эддисон", "Aaliyah": "Алия", "Alana": "Алана", "Alejandra": "Алехандра",
    "Alexa": "Алекса", "Alexandra": "Александра", "Alicia": "Алисия", "Amanda": "Аманда",
    "Angela": "Анджела", "Anna": "Анна", "Anne": "Энн", "Annie": "Энни", "Barbara": "Барбара",
    "Adriana": "Адриана", "Adrianna": "Адрианна", "Aaron": "Аарон", "Adam": "Адам", "Alan": "Алан",
    "Albert": "Альберт", "Alexander": "Александр", "Alfred": "Альфред", "Allan": "Аллан",
    "Allen": "Аллен", "Alvin": "Элвин", "Andre": "Андре", "Abraham": "Абрахам", "Adrian": "Эдриан",
    "Aidan": "Эйдан", "Aiden": "Эйден", "Alec": "Алек", "Alejandro": "Алехандро", "Alex": "Алекс",
    "Abbott": "Эбботт", "Adams": "Адамс", "Adkins": "Эдкинс", "Aguirre": "Агирре",
    "Alford": "Олфорд", "Allison": "Аллисон", "Head": "Хед", "Rice": "Райс", "Snyder": "Снайдер",
    "Mayer": "Майер", "Cline": "Клайн", "Bird": "Бёрд", "Theresa": "Тереза", "Teresa": "Тереза", "Alston": "Олстон",
    "Chloe": "Хлоя", "Zoe": "Зои", "Zoey": "Зоуи", "Joe": "Джо", "George": "Джордж",
    "Georgia": "Джорджия", "Gina": "Джина", "Ginger": "Джинджер", "Gillian": "Джиллиан",
    "Gemma": "Джемма", "Gene": "Джин", "Gerald": "Джеральд", "Geoffrey": "Джеффри",
    "Genevieve": "Женевьева", "Gianna": "Джанна", "Giselle": "Жизель", "Gigi": "Жижи",
    "Louise": "Луиза", "Louis": "Луи", "Lucy": "Люси", "Luke": "Люк", "Julia": "Джулия",
    "Julie": "Джули", "Juliet": "Джульетта", "June": "Джун", "Joan": "Джоан", "Jean": "Джин",
    "Jeanne": "Жанна", "Jose": "Хосе", "Juan": "Хуан", "Juanita": "Хуанита", "Jorge": "Хорхе",
    "Javier": "Хавьер", "Jesus": "Хесус", "Diego": "Диего", "Michael": "Майкл",
    "Michelle": "Мишель", "Mia": "Миа", "Mary": "Мэри", "Maria": "Мария", "Kate": "Кейт",
    "Grace": "Грейс", "Claire": "Клэр", "Jane": "Джейн", "Jayne": "Джейн", "Sarah": "Сара",
    "Sara": "Сара", "Sean": "Шон", "Shawn": "Шон", "Stephen": "Стивен", "Steven": "Стивен",
    "Steve": "Стив", "Stephanie": "Стефани", "Ralph": "Ральф", "Hugh": "Хью", "Hugo": "Хьюго",
    "Leigh": "Ли", "Lee": "Ли", "Ian": "Иэн", "Isaiah": "Айзея", "Isaac": "Айзек", "Ivy": "Айви",
    "Iris": "Айрис", "Irene": "Айрин", "Ida": "Айда", "Isla": "Айла", "Eva": "Ева", "Eve": "Ева",
    "Emily": "Эмили", "Emma": "Эмма", "Ethan": "Итан", "Eugene": "Юджин", "Eunice": "Юнис",
    "Eugenia": "Юджиния", "Edward": "Эдвард", "William": "Уильям", "Willie": "Вилли",
    "Walter": "Уолтер", "Wallace": "Уоллес", "Warren": "Уоррен", "Ward": "Уорд", "Wade": "Уэйд",
    "Wayne": "Уэйн", "Wyatt": "Уайатт", "Whitney": "Уитни", "White": "Уайт", "Wright": "Райт",
    "Knight": "Найт", "Knox": "Нокс", "Knapp": "Нэпп", "Knowles": "Ноулз", "Thomas": "Томас",
    "Theodore": "Теодор", "Noah": "Ноа", "Owen": "Оуэн", "Owens": "Оуэнс", "Ryan": "Райан",
    "Brian": "Брайан", "Bryan": "Брайан", "Bryant": "Брайант", "Lyons": "Лайонс",
    "Kyle": "Кайл", "Tyler": "Тайлер", "Tyson": "Тайсон", "Tyrone": "Тайрон", "Byron": "Байрон",
    "Myra": "Майра", "Myers": "Майерс", "Mike": "Майк", "Miles": "Майлз", "Smith": "Смит",
    "Jones": "Джонс", "Johnson": "Джонсон", "John": "Джон", "Jack": "Джек", "James": "Джеймс",
    "Jake": "Джейк", "Jason": "Джейсон", "Jacob": "Джейкоб", "Daniel": "Дэниел",
    "David": "Дэвид", "Dave": "Дэйв", "Davis": "Дэвис", "Kevin": "Кевин", "Nguyen": "Нгуен",
    "O'Brien": "О'Брайен", "O'Connor": "О'Коннор", "O'Donnell": "О'Доннелл", "O'Hara": "О'Хара",
    "O'Malley": "О'Мэлли", "O'Neill": "О'Нил", "Sophia": "София", "Sophie": "Софи",
    "Phoebe": "Фиби", "Chelsea": "Челси", "Charlotte": "Шарлотта", "Charlie": "Чарли",
    "Charles": "Чарльз", "Christina": "Кристина", "Christine": "Кристин",
    "Christopher": "Кристофер", "Christian": "Кристиан", "Chris": "Крис", "Christa": "Криста",
    "Christensen": "Кристенсен", "Cheryl": "Шерил", "Chantal": "Шанталь", "Cherie": "Шери",
    "Charlene": "Шарлин", "Chavez": "Чавес", "Chen": "Чэнь", "Chang": "Чанг", "Guy": "Гай", "Graham": "Грэм", "Gwen": "Гвен", "Gwendolyn": "Гвендолин", "Manuel": "Мануэль", "Emanuel": "Эмануэль", "Samuel": "Сэмюэл",
    "Miguel": "Мигель", "Raquel": "Ракель", "Lionel": "Лайонел", "Daniela": "Даниэла", "Black": "Блэк", "Blake": "Блейк", "Chan": "Чан",
}

DIGRAPHS = [
    ("sch", "ш"), ("tch", "ч"), ("igh", "ай"), ("eigh", "ей"), ("ough", "оу"),
    ("gue", "ге"), ("gui", "ги"), ("uel", "уэл"), ("sh", "ш"), ("ch", "ч"), ("zh", "ж"), ("th", "т"), ("ph", "ф"), ("ck", "к"), ("qu", "кв"),
    ("kh", "х"), ("wh", "у"), ("gh", "г"), ("ee", "и"), ("oo", "у"), ("ea", "и"), ("ai", "ей"),
    ("ay", "ей"), ("oa", "о"), ("au", "о"), ("aw", "о"), ("ow", "оу"), ("ou", "ау"), ("oi", "ой"),
    ("oy", "ой"), ("ya", "я"), ("yu", "ю"), ("ia", "иа"), ("ae", "аэ"), ("ue", "ю"),
    ("eo", "ео"), ("x", "кс"), ("j", "дж"),
]
LETTERS = {
    "a": "а", "b": "б", "c": "к", "d": "д", "e": "е", "f": "ф", "g": "г", "h": "х", "i": "и",
    "k": "к", "l": "л", "m": "м", "n": "н", "o": "о", "p": "п", "q": "к", "r": "р", "s": "с",
    "t": "т", "u": "у", "v": "в", "w": "у", "y": "и", "z": "з", "'": "'",
}
VOWELS = set("aeiouy")


def _word(name):
    s = name.lower()
    out = []
    i = 0
    n = len(s)
    if s.startswith("mc"):
        out.append("мак")
        i = 2
    while i < n:
        rest = s[i:]
        prev = s[i - 1] if i > 0 else ""
        # -ie and -ia at the end.
        if rest == "ie":
            out.append("и")
            break
        if rest == "ia":
            out.append("ия")
            break
        # A silent e at the end of a longer name, after a consonant.
        if rest == "e" and n > 3 and prev not in VOWELS:
            break
        # Soft c before e, i and y.
        if s[i] == "c" and i + 1 < n and s[i + 1] in "eiy":
            out.append("с")
            i += 1
            continue
        # y: a consonant before a vowel at the start, a vowel after a consonant, i after a vowel.
        if s[i] == "y":
            if i + 1 < n and s[i + 1] in "aeiou" and i == 0:
                nxt = s[i + 1]
                out.append({"a": "я", "e": "е", "i": "йи", "o": "йо", "u": "ю"}[nxt])
                i += 2
                continue
            out.append("й" if prev in VOWELS and prev else "и")
            i += 1
            continue
        if s[i] == "e" and (i == 0 or prev in "aeiou"):
            out.append("э")
            i += 1
            continue
        for latin, cyr in DIGRAPHS:
            if rest.startswith(latin):
                # -ey and -ie at the very end sound i.
                out.append(cyr)
                i += len(latin)
                break
        else:
            out.append(LETTERS.get(s[i], ""))
            i += 1
    text = "".join(out)
    if text.endswith("ей") and s.endswith("ey"):
        text = text[:-2] + "и"
    return text


def to_cyrillic(name):
    if name in WHOLE:
        return WHOLE[name]
    word = _word(name)
    return word[:1].upper() + word[1:]


# The syllables of the one-word names, sound by sound.
SYLLABLES = {
    "": "", "gh": "г", "br": "бр", "c": "к", "cr": "кр", "dr": "др", "g": "г", "gr": "гр",
    "kr": "кр", "k": "к", "kh": "х", "n": "н", "q": "к", "qh": "кх", "sc": "ск", "scr": "скр",
    "str": "стр", "st": "ст", "t": "т", "tr": "тр", "thr": "тхр", "v": "в", "vr": "вр", "x": "кс",
    "z": "з", "a": "а", "e": "е", "ae": "аэ", "ao": "ао", "ai": "ай", "au": "ау", "uo": "уо",
    "i": "и", "o": "о", "u": "у", "cz": "ц", "cc": "кк", "gn": "гн", "gm": "гм", "gv": "гв",
    "gz": "гз", "kk": "кк", "kn": "кн", "kt": "кт", "kv": "кв", "kz": "кз", "lg": "лг", "lk": "лк",
    "lq": "лкв", "lx": "лкс", "lz": "лз", "nc": "нк", "ndr": "ндр", "nkr": "нкр", "ngr": "нгр",
    "nk": "нк", "nq": "нкв", "nqr": "нкр", "nz": "нз", "qr": "кр", "qn": "кн", "rc": "рк",
    "rg": "рг", "rk": "рк", "rkr": "ркр", "rq": "рк", "rqr": "ркр", "sq": "скв",
    "rr": "рр", "r": "р", "tt": "тт", "vv": "вв", "oi": "ой", "ie": "ие", "ei": "ей", "eo": "ео",
    "ui": "уи", "ks": "кс", "l": "л", "ls": "лс", "d": "д", "ds": "дс", "ns": "нс", "ts": "ц",
}
