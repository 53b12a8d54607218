#pragma once
// A marker of a shuriken's picture that templates carry; it has no behaviour.
#include "engine/core/Component.h"

namespace zorvane {

class SurikenAnim : public zv::Component {
    ZV_COMPONENT(SurikenAnim, zv::Component)
};

}  // namespace zorvane
