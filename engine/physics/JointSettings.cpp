/*
 * Reads the hinge's motor, spring and limits from JSON objects for templates. Each Read first
 * insists on an object, then passes every member through ReadMember, which leaves a default alone
 * when its key is absent.
 */
#include "engine/physics/JointSettings.h"

namespace zv {

namespace {
// Members that are present must be numbers; missing ones keep their value.
void ReadMember(const Json& j, const char* key, float& out, FieldContext& c) {
    if (auto it = j.find(key); it != j.end()) FieldTraits<float>::Read(out, *it, c);
}
void ReadMember(const Json& j, const char* key, bool& out, FieldContext& c) {
    if (auto it = j.find(key); it != j.end()) FieldTraits<bool>::Read(out, *it, c);
}
// Called before the lookups, because a number or list in place of the object would otherwise not
// be told apart from an object with no members.
void ExpectObject(const Json& j) {
    if (!j.is_object()) throw FieldError("expected an object");
}
}  // namespace

void FieldTraits<JointMotor>::Read(JointMotor& v, const Json& j, FieldContext& c) {
    ExpectObject(j);
    ReadMember(j, "targetVelocity", v.targetVelocity, c);
    ReadMember(j, "force", v.force, c);
    ReadMember(j, "freeSpin", v.freeSpin, c);
}

void FieldTraits<JointSpring>::Read(JointSpring& v, const Json& j, FieldContext& c) {
    ExpectObject(j);
    ReadMember(j, "spring", v.spring, c);
    ReadMember(j, "damper", v.damper, c);
    ReadMember(j, "targetPosition", v.targetPosition, c);
}

void FieldTraits<JointLimits>::Read(JointLimits& v, const Json& j, FieldContext& c) {
    ExpectObject(j);
    ReadMember(j, "min", v.min, c);
    ReadMember(j, "max", v.max, c);
}

}  // namespace zv
