#pragma once

namespace zorvane {

// What a goal counts (its unit in brackets).
enum class GoalType {
    Score = 0,                // points
    Bones = 1,                // bone breaks
    Flips = 2,                // flips
    Air = 3,                  // seconds in the air
    VehicleParts = 4,         // broken vehicle joints
    ScoreWithoutVehicle = 5,  // points on a run without a vehicle
    Velocity = 6,             // km/h
    TNT = 7,                  // explosions
    Arrows = 8,               // hits
    Saws = 9,                 // hits
    ScoreAlive = 10,          // points with the head unbroken
    Meters = 11,              // meters travelled
};

}  // namespace zorvane
