#pragma once
// A stored yes/no: plain, the integer 1 or 0 (only 1 reads as true); scrambled, "True" or "False".
#include "game/data/BasePlayerPref.h"

namespace zorvane {

class PlayerPrefBool final : public BasePlayerPref<bool> {
  public:
    PlayerPrefBool(std::string key, bool useCrypt, bool defaultValue);
    bool GetFromFile() const override;
    void Save() override;
    // Writes the entry without flushing; it reaches the disk with the next flush of the store.
    void Write() const;
};

}  // namespace zorvane
