#pragma once
// A stored text: plain, a text entry; scrambled, the text itself.
#include "game/data/BasePlayerPref.h"

namespace zorvane {

class PlayerPrefString final : public BasePlayerPref<std::string> {
  public:
    PlayerPrefString(std::string key, bool useCrypt, std::string defaultValue);
    std::string GetFromFile() const override;
    void Save() override;
    // Writes the entry without flushing; it reaches the disk with the next flush of the store.
    void Write() const;
};

}  // namespace zorvane
