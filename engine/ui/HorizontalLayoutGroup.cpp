/*
 * Registers the horizontal layout group without adding fields of its own.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace zv {

ZV_REGISTER(HorizontalLayoutGroup) {}

}  // namespace zv
