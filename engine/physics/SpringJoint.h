#pragma once
// Pulls the anchor towards the connected anchor with a spring while their distance is outside
// [minDistance, maxDistance] (plus tolerance).
#include "engine/physics/Joint.h"

namespace zv {

class SpringJoint final : public Joint {
    ZV_COMPONENT(SpringJoint, Joint)
  public:
    float spring = 10;    // force per unit of distance
    float damper = 0.2f;  // force per unit of speed
    float minDistance = 0;
    float maxDistance = 0;
    float tolerance = 0.025f;

    void BuildRows(detail::JointRows& rows) const override;
};

}  // namespace zv
