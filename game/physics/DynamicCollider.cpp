/*
 * Resizes a sphere collider to match the main camera's view. Start reads the original radius and
 * the camera once, and Update computes each radius from that stored base, not from the current
 * one, so changes do not pile up frame after frame.
 */
#include "game/physics/DynamicCollider.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(DynamicCollider) {
    t.Field("_referenceOrthographicSize", &DynamicCollider::_referenceOrthographicSize);
}

float DynamicCollider::OrthographicRadius(float baseRadius, float orthoSize, float referenceSize) {
    // Written as negations so that NaN also falls back to the base radius. With a reference size
    // of 5, a camera size of 10 turns 0.5 into 1.
    if (!(referenceSize > 0) || !(orthoSize > 0)) return baseRadius;
    return orthoSize / referenceSize * baseRadius;
}

float DynamicCollider::PerspectiveRadius(float baseRadius, float depth, float fieldOfView) {
    const float tangent = std::tan(fieldOfView / 2.0f * Mathf::Deg2Rad);
    if (!(tangent > 0) || !std::isfinite(tangent)) return baseRadius;
    // The sign of the depth does not matter: at 90 degrees the tangent is about 1, so a depth of
    // -10 turns 0.5 into about 5.
    return std::fabs(depth) / tangent * baseRadius;
}

void DynamicCollider::Start() {
    _sphereCollider = GetComponent<SphereCollider>();
    if (SphereCollider* sphere = _sphereCollider.Get()) _baseRadius = sphere->Radius();
    _mainCamera = Camera::Main();
}

void DynamicCollider::Update() {
    SphereCollider* sphere = _sphereCollider.Get();
    Camera* camera = _mainCamera.Get();
    if (!sphere || !camera) return;
    const float radius =
        camera->orthographic
            ? OrthographicRadius(_baseRadius, camera->orthographicSize, _referenceOrthographicSize)
            : PerspectiveRadius(_baseRadius, camera->GetTransform()->Position().z - GetTransform()->Position().z,
                                camera->fieldOfView);
    if (sphere->Radius() != radius) sphere->SetRadius(radius);
}

}  // namespace zorvane
