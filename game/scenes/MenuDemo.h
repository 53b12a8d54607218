#pragma once
// The background of the menu: a rider on a vehicle at the top of a level, three sets of loose
// crates, barrels and bricks on the course (held still until the menu picks one), the
// particle effects, and the menu camera following the rider from a little behind.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace zv {
class GameObject;
class Transform;
}  // namespace zv

namespace zorvane {

class CameraFollow;
class Doll;
class Vehicle;

struct MenuDemo {
    // What the menu shows and rides.
    static constexpr const char* kLevel = "1. Simple Stairs";
    static constexpr const char* kDoll = "Simple";
    static constexpr const char* kVehicle = "Shop Cart";

    zv::Ref<CameraFollow> camera;
    zv::Ref<zv::Transform> level;
    zv::Ref<zorvane::Doll> doll;
    zv::Ref<zorvane::Vehicle> vehicle;
    std::vector<zv::Ref<zv::GameObject>> props;

    // Builds the demo into the scene being built. Anything missing is logged and left out;
    // the menu works without its background.
    static MenuDemo Build();
};

}  // namespace zorvane
