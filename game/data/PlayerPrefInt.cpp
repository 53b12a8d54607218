/*
 * Loads an integer setting when it is constructed, and changes it in memory with a limit at both
 * ends of the range.
 */
#include "game/data/PlayerPrefInt.h"

#include <cstdint>
#include <limits>

#include "game/data/PrefText.h"

namespace zorvane {

PlayerPrefInt::PlayerPrefInt(std::string key, bool useCrypt, int defaultValue)
    : BasePlayerPref(std::move(key), useCrypt, defaultValue) {
    // Runs after the base is built, because GetFromFile takes the key, the mode and the default
    // from it.
    SetValueField(GetFromFile());
}

int PlayerPrefInt::GetFromFile() const {
    if (!IsUsingCrypt()) return StoredEntry::ReadInt(Key()).value_or(Default());
    const std::string text = StoredEntry::ReadScrambled(Key()).value_or(PrefText::FromInt(Default()));
    if (const auto v = PrefText::ToInt(text)) return *v;
    StoredEntry::ReportDamaged(Key(), "an integer");
    return Default();
}

void PlayerPrefInt::Write() const {
    if (IsUsingCrypt())
        StoredEntry::WriteScrambled(Key(), PrefText::FromInt(Value()));
    else
        StoredEntry::WriteInt(Key(), Value());
}

void PlayerPrefInt::Save() {
    Write();
    BasePlayerPref::Save();
}

void PlayerPrefInt::Add(int value) {
    // Added in 64 bits, where two ints cannot overflow, and limited before narrowing: 2147483600 +
    // 100 gives 2147483700, which is held at 2147483647.
    const int64_t sum = static_cast<int64_t>(Value()) + value;
    const int64_t lo = std::numeric_limits<int>::min();
    const int64_t hi = std::numeric_limits<int>::max();
    Set(static_cast<int>(sum < lo ? lo : (sum > hi ? hi : sum)));
}

}  // namespace zorvane
