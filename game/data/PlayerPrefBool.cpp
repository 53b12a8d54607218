/*
 * Loads a yes/no setting when it is constructed and writes it back in the plain or scrambled form
 * chosen for it.
 */
#include "game/data/PlayerPrefBool.h"

#include "game/data/PrefText.h"

namespace zorvane {

PlayerPrefBool::PlayerPrefBool(std::string key, bool useCrypt, bool defaultValue)
    : BasePlayerPref(std::move(key), useCrypt, defaultValue) {
    SetValueField(GetFromFile());
}

bool PlayerPrefBool::GetFromFile() const {
    if (!IsUsingCrypt()) {
        const auto v = StoredEntry::ReadInt(Key());
        return v ? *v == 1 : Default();
    }
    // A missing entry takes the default's own text through the parser, so it yields the default
    // without a damage report; only text that is present but unreadable gets reported.
    const std::string text = StoredEntry::ReadScrambled(Key()).value_or(PrefText::FromBool(Default()));
    if (const auto v = PrefText::ToBool(text)) return *v;
    StoredEntry::ReportDamaged(Key(), "a yes/no value");
    return Default();
}

void PlayerPrefBool::Write() const {
    if (IsUsingCrypt())
        StoredEntry::WriteScrambled(Key(), PrefText::FromBool(Value()));
    else
        StoredEntry::WriteInt(Key(), Value() ? 1 : 0);
}

void PlayerPrefBool::Save() {
    Write();
    BasePlayerPref::Save();
}

}  // namespace zorvane
