#pragma once
// Helpers for tests of the built-in levels: loading one, its bounds, what lies under a point,
// and pictures of the scene for people to look at.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "game/physics/Level.h"

namespace zorvane::test {

// The names of the built-in levels, in the catalogue's order.
inline std::vector<std::string> LevelTemplateNames() {
    std::vector<std::string> names;
    for (const std::string& path : zv::Resources::List("LevelsNew/", {".json"})) {
        names.push_back(path.substr(path.find('/') + 1));
    }
    return names;
}

// A level's name as a test name: its letters and digits.
inline std::string LevelTestName(const std::string& level) {
    std::string s;
    for (char c : level) {
        if (std::isalnum(static_cast<unsigned char>(c))) s += c;
    }
    return s;
}
inline std::string LevelParamName(const ::testing::TestParamInfo<std::string>& param) {
    return LevelTestName(param.param);
}

// The box around every collider of the level (end walls and floor included).
inline zv::Bounds LevelBounds(const Level& level) {
    zv::Physics::SyncTransforms();
    bool first = true;
    zv::Bounds b;
    for (zv::Collider* c : level.GetGameObject()->GetComponentsInChildren<zv::Collider>()) {
        if (c->IsTrigger()) continue;
        if (first) b = c->GetBounds();
        else b.Encapsulate(c->GetBounds());
        first = false;
    }
    return b;
}

// The first solid thing straight below `point` (within `depth`), or none.
inline zv::Collider* GroundBelow(const zv::Vector3& point, float depth, float* distance = nullptr) {
    zv::RaycastHit hit;
    if (!zv::Physics::Raycast(point, zv::Vector3{0, -1, 0}, hit, depth, zv::Physics::DefaultRaycastLayers,
                              zv::QueryTriggerInteraction::Ignore)) {
        return nullptr;
    }
    if (distance) *distance = hit.distance;
    return hit.collider;
}

// Where pictures go: $ZV_SHOT_DIR, else a folder in the temporary directory.
inline std::string ShotFolder() {
    const char* env = std::getenv("ZV_SHOT_DIR");
    std::filesystem::path dir = env && *env ? std::filesystem::path(env)
                                            : std::filesystem::temp_directory_path() / "zorvane-shots";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// An orthographic main camera looking at `center` with half height `ortho`.
inline zv::Camera* MakeCamera(const zv::Vector3& center, float ortho) {
    zv::GameObject* go = zv::GameObject::Find("Main Camera");
    if (!go) {
        go = zv::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->AddComponent<zv::Camera>();
    }
    go->GetTransform()->SetPosition({center.x, center.y, -10});
    auto* cam = go->GetComponent<zv::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = ortho;
    return cam;
}

}  // namespace zorvane::test
