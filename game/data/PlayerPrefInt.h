#pragma once
// A stored 32-bit integer: plain, an integer entry; scrambled, its decimal digits.
#include "game/data/BasePlayerPref.h"

namespace zorvane {

class PlayerPrefInt final : public BasePlayerPref<int> {
  public:
    PlayerPrefInt(std::string key, bool useCrypt, int defaultValue);
    int GetFromFile() const override;
    void Save() override;
    // Writes the entry without flushing; it reaches the disk with the next flush of the store.
    void Write() const;
    // Grows the value in memory (held at the integer limits instead of wrapping).
    void Add(int value);
};

}  // namespace zorvane
