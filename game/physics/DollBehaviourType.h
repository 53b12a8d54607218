#pragma once

namespace zorvane {

// How the doll poses its limbs with the springs of its joints.
enum class DollBehaviourType {
    Relax = 0,      // limp: the template's own springs
    Defence = 1,    // bracing for an impact
    Fly = 2,        // flailing in the air
    OnVehicle = 3,  // holding its pose on the vehicle
};

const char* DollBehaviourName(DollBehaviourType behaviour);

// The body variant of a character template; it sets the height of the head.
enum class DollEditNew { Doll1 = 0, Doll2 = 1, Doll3 = 2 };

}  // namespace zorvane
