/*
 * Only registers the component type, with no fields or methods.
 */
#include "game/physics/SurikenAnim.h"

#include "engine/core/ObjectTree.h"

namespace zorvane {

ZV_REGISTER(SurikenAnim) {}

}  // namespace zorvane
