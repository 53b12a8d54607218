#pragma once
// A vehicle: the root component of a vehicle template ("VehiclesNew/<name>"). Below it are
// its breakable parts (`VehiclePart`, held together by fixed joints with break limits) and
// its wheels (`VehicleWheel`, hinged to the body with a motor and a brake spring). It comes
// kinematic, starts at the push with the push power (wheel motors, a fading shove of the push
// body, a thruster), follows the gas and brake in manual mode, and drives its engine sounds.
// Its rider poses come from "Poses/<vehicle name>/".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector2.h"
#include "game/data/BaseShopElement.h"

namespace zv {
class Rigidbody;
}

namespace zorvane {

class Doll;
class DollPose;
class EngineAudio;
class VehiclePart;
class VehicleWheel;

class Vehicle : public BaseShopElement {
    ZV_COMPONENT(Vehicle, BaseShopElement)
public:
    using PoseSet = std::vector<std::shared_ptr<const DollPose>>;
    // The layers of vehicle templates: a body reaches over its wheels (a hood, a mudguard), so
    // parts and wheels never push each other; everything else meets both.
    static constexpr int kPartLayer = 9;
    static constexpr int kWheelLayer = 10;

    // The rider poses of this vehicle.
    const PoseSet& Poses() const;
    void SetPoses(PoseSet poses) {
        _poses = std::move(poses);
        _posesLoaded = true;
    }
    // The push power given at the start; in manual mode the pedal: 1 gas, 0 released, -1 brake.
    float DismountPower() const { return _dismountPower; }
    void SetDismountPower(float power) { _dismountPower = power; }

    // Vehicle-break points of this vehicle in the simulated online match.
    int scoreVehiclePartBreak = 0;
    // The factor of the rider's riding springs (the template's "_dollPoseStrength"); the
    // doll reads it while it rides.
    float DollPoseStrength = 1;

    const std::string& CrashParticleName() const { return _crashParticleName; }
    int AddDollHoldersBreakForce() const { return _addDollHoldersBreakForce; }
    zorvane::EngineAudio* EngineAudio() const;
    zorvane::EngineAudio* MoveBodyAudio() const;

    // The push: every part dynamic, the wheel motors on with a torque that grows with the
    // power, the push body shoved.
    void StartSimulate(float dismountPower, bool isManualMode);
    // Tells every part which doll rides it.
    void SetDoll(Doll* doll);
    int GetBrokenPartsCount() const;
    // For templates and animations to bind.
    void VehicleFalling();
    void AddForce(float x, float y);

    // Every part below the vehicle (wheels included), in hierarchy order.
    const std::vector<zv::Ref<VehiclePart>>& Parts() const { return _parts; }
    const std::vector<zv::Ref<VehicleWheel>>& Wheels() const { return _wheels; }
    const std::vector<zv::Ref<VehicleWheel>>& TorquedWheels() const { return _torquedWheels; }
    bool IsManualMode() const { return _isManualMode; }
    bool EngineBroken() const { return _engineBroken; }
    int Speed() const { return _speed; }
    int MaxTorque() const { return _maxTorque; }
    zv::Rigidbody* PushBody() const;
    zv::Vector2 PushBodyForce() const { return _pushBodyForce; }
    zv::Rigidbody* MoveBody() const;
    zv::Vector2 MoveBodyForce() const { return _moveBodyForce; }
    float EngineAudioValue() const { return _engineAudioValue; }
    float MoveBodyAudioValue() const { return _moveBodyAudioValue; }

    // Every vehicle that exists now, in the order they were made.
    static const std::vector<Vehicle*>& All() { return s_all; }

    // The wheel torque for a push power and a random factor (0.9 to 1.1).
    static float WheelTorque(int maxTorque, float dismountPower, float random);

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline std::vector<Vehicle*> s_all;
    zv::Sequence PushBodyRoutine();
    void LoadPoses() const;
    static void FollowValue(zorvane::EngineAudio* audio, float value);

    mutable PoseSet _poses;
    mutable bool _posesLoaded = false;
    float _dismountPower = 0;
    std::vector<zv::Ref<VehicleWheel>> _wheels;
    std::vector<zv::Ref<VehicleWheel>> _torquedWheels;
    std::vector<VehicleWheel*> _notBrokentorquedWheels;
    std::vector<zv::Ref<VehiclePart>> _parts;
    bool _engineBroken = false;
    bool _isManualMode = false;

    // --- template settings ---
    int _speed = 100;
    int _maxTorque = 20;
    int _addDollHoldersBreakForce = 0;
    zv::Ref<zv::Rigidbody> _pushBody;
    zv::Vector2 _pushBodyForce;
    zv::Ref<zv::Rigidbody> _moveBody;
    zv::Vector2 _moveBodyForce;
    std::string _crashParticleName = "Crash";
    zv::Ref<zorvane::EngineAudio> _engineAudio;
    zv::Ref<zorvane::EngineAudio> _moveBodyAudio;

    // Driven by the replay during playback.
    float _engineAudioValue = 0;
    float _moveBodyAudioValue = 0;
};

}  // namespace zorvane
