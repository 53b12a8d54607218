#pragma once
// A marker of crates that templates carry; it has no behaviour.
#include "engine/core/Component.h"

namespace zorvane {

class ReskinBoxx : public zv::Component {
    ZV_COMPONENT(ReskinBoxx, zv::Component)
};

}  // namespace zorvane
