#pragma once
// Puts its object at a set position when created; Init makes a copy of a character there.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace zorvane {

class DollInitPos : public zv::Component {
    ZV_COMPONENT(DollInitPos, zv::Component)
  public:
    std::string Doll;     // a character template ("DollsNew/Simple")
    std::string Vehicle;  // a vehicle template (not read)
    zv::Vector3 posInit;

    void Awake() override;
    // A copy of the character at posInit (a scene control may be bound to it).
    void Init();
};

}  // namespace zorvane
