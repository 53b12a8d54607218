// The opponent-name generator of the simulated online match lives with the match (its word
// lists and draws); Help only hands it out. Until it is in, every opponent keeps the
// match's default name.
#include "game/data/Help.h"

namespace zorvane {

std::string Help::GiveAName(int /*kind*/) const {
    return "DollFake";
}

}  // namespace zorvane
