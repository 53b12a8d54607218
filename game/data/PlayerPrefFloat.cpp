/*
 * Loads a float setting when it is constructed, and keeps later changes in memory until Write or
 * Save stores them.
 */
#include "game/data/PlayerPrefFloat.h"

#include "game/data/PrefText.h"

namespace zorvane {

PlayerPrefFloat::PlayerPrefFloat(std::string key, bool useCrypt, float defaultValue)
    : BasePlayerPref(std::move(key), useCrypt, defaultValue) {
    SetValueField(GetFromFile());
}

float PlayerPrefFloat::GetFromFile() const {
    if (!IsUsingCrypt()) return StoredEntry::ReadFloat(Key()).value_or(Default());
    // When the entry is missing, the default passes through its text form too, so one with more
    // than seven significant digits comes back rounded.
    const std::string text = StoredEntry::ReadScrambled(Key()).value_or(PrefText::FromFloat(Default()));
    if (const auto v = PrefText::ToFloat(text)) return *v;
    StoredEntry::ReportDamaged(Key(), "a number");
    return Default();
}

void PlayerPrefFloat::Write() const {
    if (IsUsingCrypt())
        StoredEntry::WriteScrambled(Key(), PrefText::FromFloat(Value()));
    else
        StoredEntry::WriteFloat(Key(), Value());
}

void PlayerPrefFloat::Save() {
    Write();
    BasePlayerPref::Save();
}

void PlayerPrefFloat::Add(float value) {
    // Float addition can absorb small steps: 16777216 + 1 stays 16777216.
    Set(Value() + value);
}

}  // namespace zorvane
