#include "game/physics/FollowPlayer.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "game/physics/TrapRun.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(FollowPlayer) {
    t.Field("speed", &FollowPlayer::speed).Field("rotateSpeed", &FollowPlayer::rotateSpeed);
}

Quaternion FollowPlayer::Steer(const Quaternion& rotation, const Vector3& position, const Vector3& target,
                               float rotateSpeed, float deltaTime) {
    const Vector3 toTarget = target - position;
    const Vector3 forward = rotation * Vector3::Forward();
    if (toTarget.Magnitude() <= 0.00001f || forward.Magnitude() <= 0.00001f) return rotation;
    const Vector3 d = toTarget.Normalized();
    const Vector3 f = forward.Normalized();
    const float alpha = std::acos(Mathf::Clamp(Vector3::Dot(d, f), -1.0f, 1.0f)) * Mathf::Rad2Deg;
    // Turning about f x d brings the forward axis toward the target, and about the world's
    // axis keeps a missile flying in the picture's plane in that plane.
    const Vector3 axis = Vector3::Cross(f, d);
    if (axis.Magnitude() <= 0.00001f) return rotation;
    return Quaternion::AngleAxis(alpha * rotateSpeed * deltaTime, axis.Normalized()) * rotation;
}

void FollowPlayer::Fly(float deltaTime) {
    Transform* t = GetTransform();
    if (Transform* target = TrapRun::DollTarget()) {
        t->SetRotation(Steer(t->Rotation(), t->Position(), target->Position(), rotateSpeed, deltaTime));
    }
    t->SetPosition(t->Position() + t->Forward() * (speed * deltaTime));
}

}  // namespace zorvane
