#pragma once
// Whether what happens now counts towards the achievements: only the player's runs in the
// normal mode do. A doll outside a run (the menu's demo rider behind the main screen, a
// replay) counts nothing, whatever the mode.
#include "game/data/GameData.h"
#include "game/physics/RunLink.h"

namespace zorvane {

inline bool FeedsArchivements() {
    return GameData::mode == GameMode::Normal && RunLink::Current() != nullptr;
}

}  // namespace zorvane
