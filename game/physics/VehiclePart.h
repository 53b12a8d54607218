#pragma once
// A breakable part of a vehicle (wheels are a kind of it). Its fixed joint to the rest of
// the vehicle breaks when the physics world finds it overloaded: the part then scores
// vehicle-break points (or, in the simulated match, adds them to its side), counts for the
// vehicle-parts goal and the achievement, and shows a crash with its sound. The sandbox's
// unbreakable switch holds its joint together while it is on. It is also a ground detector,
// so a doll lying on a vehicle that stands on the ground is on the ground too.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/physics/GroundDedector.h"

namespace zv {
class FixedJoint;
}

namespace zorvane {

class Doll;
class RandomAudio;
class Vehicle;

class VehiclePart : public GroundDedector {
    ZV_COMPONENT(VehiclePart, GroundDedector)
public:
    zorvane::Vehicle* Vehicle() const;
    void SetVehicle(zorvane::Vehicle* vehicle);
    bool IsBroken() const { return _isBroken; }
    void SetIsBroken(bool broken) { _isBroken = _isBroken || broken; }
    // The doll riding this vehicle.
    zv::Ref<zorvane::Doll> doll;

    const std::string& Path() const { return _path; }
    zv::Vector3 BreakPosition() const { return _breakPosition; }
    zv::FixedJoint* FixedJoint() const;

    // The strength of a break: by the breaking force above 1.1e9, and by the part's mass.
    static float BreakStrength(float breakForce, float mass);
    // "<strength>_<x>;<y>;<z>", the parameter of the crash and dust replay events.
    static std::string EffectText(float strength, const zv::Vector3& point);
    // Reads such a text; false when it is not one.
    static bool ParseEffectText(const std::string& text, float& strength, zv::Vector3& point);

    // Replay playback: the crash effect where the text says.
    void ShowCrash(const std::string& parameters);

    // The ground detector's creation step, then where crash effects appear.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnJointBreak(float breakForce) override;

protected:
    std::string _path;
    zv::Vector3 _breakPosition;
    zv::Ref<RandomAudio> _crashAudio;

private:
    zv::Ref<zorvane::Vehicle> _vehicle;
    bool _isBroken = false;
    zv::Ref<zv::FixedJoint> _fixedJoint;
    float _oldBreakForce = 0;
    float _oldBreakToque = 0;
};

}  // namespace zorvane
