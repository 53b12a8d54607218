#pragma once
// A flat test ground (with an optional wall ahead) for the vehicle tests, and vehicles from
// the shipped templates with a rider in their first pose.
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/physics/Ground.h"
#include "game/physics/Vehicle.h"
#include "game/physics/VehiclePart.h"
#include "game/physics/VehicleWheel.h"
#include "tests/game/physics/DollScene.h"

namespace zorvane::test {

// The vehicle templates of the catalogue, without the empty choice.
inline std::vector<std::string> VehicleTemplateNames() {
    std::vector<std::string> names;
    for (const std::string& path : zv::Resources::List("VehiclesNew/", {".json"})) {
        const std::string name = path.substr(path.find('/') + 1);
        if (name.find("None") == std::string::npos) names.push_back(name);
    }
    return names;
}

inline std::string VehicleTestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string s;
    for (char c : info.param) {
        if (std::isalnum(static_cast<unsigned char>(c))) s += c;
    }
    return s;
}

class VehicleScene : public DollScene {
protected:
    // A ground piece: a box from (x0, y0) to (x1, y1).
    zv::GameObject* Block(const char* name, float x0, float y0, float x1, float y1) {
        zv::GameObject* go = zv::GameObject::Create(name);
        go->GetTransform()->SetPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0});
        go->AddComponent<Ground>();
        go->AddComponent<zv::BoxCollider>()->SetSize({x1 - x0, y1 - y0, 4});
        return go;
    }
    // Flat ground with its top at y = 0 from x = -40 to x = 400. (The rider's holders look for
    // the vehicle's parts first, so the order does not matter; the level runs make the ground
    // first, as the game does.)
    void FlatGround() { Block("flat", -40, -2, 400, 0); }
    // A wall whose face is at x.
    void Wall(float x) { Block("wall", x, 0, x + 2, 12); }

    Vehicle* MakeVehicle(const std::string& name) {
        zv::GameObject* go = zv::Resources::Instantiate("VehiclesNew/" + name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<Vehicle>() : nullptr;
    }

    // A rider in the vehicle's first pose, told it rides the vehicle.
    Doll* Ride(Vehicle* vehicle) {
        Doll* doll = MakeDoll("Simple", -1);
        if (!doll || !vehicle) return doll;
        EXPECT_FALSE(vehicle->Poses().empty());
        if (!vehicle->Poses().empty()) doll->SetPose(*vehicle->Poses().front());
        vehicle->SetDoll(doll);
        if (Game* g = Game::Instanse()) g->SetVehicle(vehicle);
        return doll;
    }

    // What the game-scene controller does at the push.
    void Push(Doll* doll, Vehicle* vehicle, float power, bool manual = false) {
        doll->HoldersBreakForce += vehicle->AddDollHoldersBreakForce();
        doll->StartSimulate(power);
        vehicle->StartSimulate(power, manual);
    }

    // The vehicle's first part (its body).
    static zv::Rigidbody* Body(Vehicle* vehicle) {
        return vehicle->Parts().empty() ? nullptr : vehicle->Parts().front()->Rigidbody();
    }
};

}  // namespace zorvane::test
