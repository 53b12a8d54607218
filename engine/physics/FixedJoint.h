#pragma once
// Holds the body at its rest pose relative to the connected body (or the world).
#include "engine/physics/Joint.h"

namespace zv {

class FixedJoint final : public Joint {
    ZV_COMPONENT(FixedJoint, Joint)
  public:
    void BuildRows(detail::JointRows& rows) const override;
};

}  // namespace zv
