#pragma once
// Choosing the templates the run benchmarks measure: the template of a folder that scores
// highest, by the weight of its bodies or by its solid colliders.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"

namespace zv_bench {

inline float TotalMass(const zv::GameObject& go) {
    float mass = 0;
    for (const zv::Rigidbody* body : go.GetComponentsInChildren<zv::Rigidbody>(true)) mass += body->mass;
    return mass;
}

inline float SolidColliders(const zv::GameObject& go) {
    int n = 0;
    for (const zv::Collider* c : go.GetComponentsInChildren<zv::Collider>(true)) n += c->IsTrigger() ? 0 : 1;
    return static_cast<float>(n);
}

// The name of the template below `folder` ("VehiclesNew/") with the highest score.
template <class Score>
std::string Pick(const std::string& folder, Score score) {
    std::string best;
    float bestScore = -1;
    for (const std::string& path : zv::Resources::List(folder, {".json"})) {
        zv::GameObject* go = zv::Resources::Instantiate(path);
        if (!go) continue;
        const float s = score(*go);
        if (s > bestScore) {
            bestScore = s;
            best = path.substr(path.find('/') + 1);
        }
        zv::Object::DestroyImmediate(go);
    }
    return best;
}

}  // namespace zv_bench
