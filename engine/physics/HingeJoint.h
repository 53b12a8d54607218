#pragma once
// Two bodies turning about a shared axis through the anchor, with an optional motor, spring
// and limits, each switched on by its flag.
#include "engine/physics/Joint.h"
#include "engine/physics/JointSettings.h"

namespace zv {

class HingeJoint final : public Joint {
    ZV_COMPONENT(HingeJoint, Joint)
  public:
    bool useMotor = false;
    JointMotor motor;
    bool useSpring = false;
    JointSpring spring;
    bool useLimits = false;
    JointLimits limits;

    // The body's turn about the axis relative to the connected body, from the rest pose, in
    // degrees (-180 to 180), and its rate in degrees per second.
    float Angle() const;
    float Velocity() const;

    void BuildRows(detail::JointRows& rows) const override;
};

}  // namespace zv
