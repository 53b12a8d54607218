#pragma once
// A stored 32-bit float: plain, a float entry; scrambled, its general form with at most 7
// significant digits (so a scrambled value keeps at most 7 digits across a save).
#include "game/data/BasePlayerPref.h"

namespace zorvane {

class PlayerPrefFloat final : public BasePlayerPref<float> {
  public:
    PlayerPrefFloat(std::string key, bool useCrypt, float defaultValue);
    float GetFromFile() const override;
    void Save() override;
    // Writes the entry without flushing; it reaches the disk with the next flush of the store.
    void Write() const;
    // Grows the value in memory.
    void Add(float value);
};

}  // namespace zorvane
