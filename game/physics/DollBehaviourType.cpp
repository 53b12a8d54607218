/*
 * Gives each doll behaviour a fixed name for log text; a value outside the listed ones falls past
 * the switch and becomes "Unknown".
 */
#include "game/physics/DollBehaviourType.h"

namespace zorvane {

const char* DollBehaviourName(DollBehaviourType behaviour) {
    switch (behaviour) {
        case DollBehaviourType::Relax:
            return "Relax";
        case DollBehaviourType::Defence:
            return "Defence";
        case DollBehaviourType::Fly:
            return "Fly";
        case DollBehaviourType::OnVehicle:
            return "OnVehicle";
    }
    return "Unknown";
}

}  // namespace zorvane
