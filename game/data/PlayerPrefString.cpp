/*
 * Loads a text setting when it is constructed and writes it back plain or scrambled. Any text is a
 * valid value, so there is no parsing step here and no damage report.
 */
#include "game/data/PlayerPrefString.h"

namespace zorvane {

PlayerPrefString::PlayerPrefString(std::string key, bool useCrypt, std::string defaultValue)
    : BasePlayerPref(std::move(key), useCrypt, std::move(defaultValue)) {
    SetValueField(GetFromFile());
}

std::string PlayerPrefString::GetFromFile() const {
    if (!IsUsingCrypt()) return StoredEntry::ReadString(Key()).value_or(Default());
    // The default replaces only an absent result, not an empty text.
    return StoredEntry::ReadScrambled(Key()).value_or(Default());
}

void PlayerPrefString::Write() const {
    if (IsUsingCrypt())
        StoredEntry::WriteScrambled(Key(), Value());
    else
        StoredEntry::WriteString(Key(), Value());
}

void PlayerPrefString::Save() {
    Write();
    BasePlayerPref::Save();
}

}  // namespace zorvane
