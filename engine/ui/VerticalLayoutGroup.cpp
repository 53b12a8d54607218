/*
 * Registers the column layout component, with nothing to set up here.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace zv {

ZV_REGISTER(VerticalLayoutGroup) {}

}  // namespace zv
