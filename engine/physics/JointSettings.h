#pragma once
// Value types of the hinge joint: motor, spring and limits. In templates each is an object
// with the member names below, e.g. "motor": {"targetVelocity": -9000, "force": 6000, "freeSpin": true}.
#include "engine/core/FieldTraits.h"

namespace zv {

struct JointMotor {
    float targetVelocity =
        0;                  // degrees per second of the body about the axis, relative to the connected body
    float force = 0;        // most torque the motor applies
    bool freeSpin = false;  // only speeds up, never brakes
};

struct JointSpring {
    float spring = 0;          // torque per radian away from the target
    float damper = 0;          // torque per radian per second of relative turning
    float targetPosition = 0;  // degrees
};

struct JointLimits {
    float min = 0;  // degrees, -180 to 180
    float max = 0;
};

template <>
struct FieldTraits<JointMotor> {
    static void Read(JointMotor& v, const Json& j, FieldContext& c);
    static Json Write(const JointMotor& v, FieldContext&) {
        return Json{{"targetVelocity", v.targetVelocity}, {"force", v.force}, {"freeSpin", v.freeSpin}};
    }
};
template <>
struct FieldTraits<JointSpring> {
    static void Read(JointSpring& v, const Json& j, FieldContext& c);
    static Json Write(const JointSpring& v, FieldContext&) {
        return Json{{"spring", v.spring}, {"damper", v.damper}, {"targetPosition", v.targetPosition}};
    }
};
template <>
struct FieldTraits<JointLimits> {
    static void Read(JointLimits& v, const Json& j, FieldContext& c);
    static Json Write(const JointLimits& v, FieldContext&) { return Json{{"min", v.min}, {"max", v.max}}; }
};

}  // namespace zv
