/*
 * Only registers the component type, with no fields or methods.
 */
#include "game/physics/ReskinBoxx.h"

#include "engine/core/ObjectTree.h"

namespace zorvane {

ZV_REGISTER(ReskinBoxx) {}

}  // namespace zorvane
