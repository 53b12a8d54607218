/*
 * Registers ContactLog as a component, with an empty registration body.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace zv::test {
ZV_REGISTER(ContactLog) {}
}  // namespace zv::test
