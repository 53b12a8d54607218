/*
 * Awake collects the parts and adds the replay components. StartSimulate frees the parts, sets up
 * the wheels and begins the shove; after that FixedUpdate applies the thruster and the pedal,
 * while Update feeds the sounds. _dismountPower links these steps: it scales wheel torque, shove
 * and thruster, and serves as the pedal in manual mode. The wheel lists are filled only by
 * StartSimulate, so until then the pedal and engine-sound steps have no wheels to act on.
 */
#include "game/physics/Vehicle.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPose.h"
#include "game/physics/EngineAudio.h"
#include "game/physics/RunLink.h"
#include "game/physics/VehiclePart.h"
#include "game/physics/VehicleReplayElement.h"
#include "game/physics/VehicleWheel.h"
#include "game/replay/ReplayElement.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Vehicle) {
    t.Field("scoreVehiclePartBreak", &Vehicle::scoreVehiclePartBreak)
        .Field("_speed", &Vehicle::_speed)
        .Field("_maxTorque", &Vehicle::_maxTorque)
        .Field("_addDollHoldersBreakForce", &Vehicle::_addDollHoldersBreakForce)
        .Field("_dollPoseStrength", &Vehicle::DollPoseStrength)
        .Field("_pushBody", &Vehicle::_pushBody)
        .Field("_pushBodyForce", &Vehicle::_pushBodyForce)
        .Field("_moveBody", &Vehicle::_moveBody)
        .Field("_moveBodyForce", &Vehicle::_moveBodyForce)
        .Field("_crashParticleName", &Vehicle::_crashParticleName)
        .Field("_engineAudio", &Vehicle::_engineAudio)
        .Field("_moveBodyAudio", &Vehicle::_moveBodyAudio)
        .Field("_engineAudioValue", &Vehicle::_engineAudioValue)
        .Field("_moveBodyAudioValue", &Vehicle::_moveBodyAudioValue)
        .Method("VehicleFalling", &Vehicle::VehicleFalling);
}

namespace {

// Repeats until no marker is left, so "Car(Clone)(Clone)" becomes "Car" and copies of a template
// share its pose folder.
std::string WithoutClone(std::string name) {
    static const std::string kClone = "(Clone)";
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
    return name;
}

}  // namespace

zorvane::EngineAudio* Vehicle::EngineAudio() const { return _engineAudio.Get(); }
zorvane::EngineAudio* Vehicle::MoveBodyAudio() const { return _moveBodyAudio.Get(); }
Rigidbody* Vehicle::PushBody() const { return _pushBody.Get(); }
Rigidbody* Vehicle::MoveBody() const { return _moveBody.Get(); }

float Vehicle::WheelTorque(int maxTorque, float dismountPower, float random) {
    const float max = static_cast<float>(maxTorque);
    // A quarter of the torque is there at any power, and the rest grows with it. For maxTorque 20
    // and factor 1, power 0 gives 5, power 0.5 gives 12.5, and power 1 or more gives 20; a
    // negative power is clamped and also gives 5.
    return random * (max * 0.25f + (max - max * 0.25f) * Mathf::Clamp01(dismountPower));
}

void Vehicle::Awake() {
    s_all.push_back(this);
    Physics::IgnoreLayerCollision(kPartLayer, kWheelLayer, true);
    // Template roots carry the vehicle's name, so the pose folder is known already here; a
    // vehicle made in code finds its poses on first use instead.
    if (GetGameObject()->Name() != "GameObject") LoadPoses();
    _parts.clear();
    for (VehiclePart* part : GetComponentsInChildren<VehiclePart>(true)) {
        part->SetVehicle(this);
        _parts.emplace_back(part);
    }
    // A replay records where the vehicle stands and what it hands its sounds.
    ReplayElement::AddForBody(GetGameObject());
    if (!GetComponent<VehicleReplayElement>()) GetGameObject()->AddComponent<VehicleReplayElement>();
}

void Vehicle::OnDestroy() {
    // s_all holds raw pointers, so the entry must go before the object does.
    std::erase(s_all, this);
}

const Vehicle::PoseSet& Vehicle::Poses() const {
    // A flag is tested instead of an empty set, so a vehicle without poses does not go back to the
    // folder on every call.
    if (!_posesLoaded) LoadPoses();
    return _poses;
}

void Vehicle::LoadPoses() const {
    _posesLoaded = true;
    _poses = DollPose::LoadAll("Poses/" + WithoutClone(GetGameObject()->Name()) + "/");
}

// Meant to run once per vehicle: the wheel lists are appended to without being cleared, and each
// call would start another shove.
void Vehicle::StartSimulate(float dismountPower, bool isManualMode) {
    _dismountPower = dismountPower;
    _isManualMode = isManualMode;
    for (const Ref<VehiclePart>& ref : _parts) {
        if (VehiclePart* part = ref.Get()) {
            if (Rigidbody* body = part->Rigidbody()) body->isKinematic = false;
        }
    }
    for (VehicleWheel* wheel : GetComponentsInChildren<VehicleWheel>(true)) {
        // Drawn per wheel, so the wheels of one vehicle get slightly different torques.
        const float r = Random::Range(0.9f, 1.1f);
        wheel->Init(WheelTorque(_maxTorque, _dismountPower, r), static_cast<float>(_speed));
        _wheels.emplace_back(wheel);
        // Remembers which wheels have a motor after Init. FixedUpdate later switches useMotor off
        // when the gas is released, so the flag alone could no longer tell a driven wheel from a
        // free one.
        if (wheel->HingeJoint() && wheel->HingeJoint()->useMotor) _torquedWheels.emplace_back(wheel);
    }
    if (Rigidbody* push = _pushBody.Get()) {
        push->isKinematic = false;
        StartSequence(PushBodyRoutine());
        Log::Message("Push Body " + GetGameObject()->Name());
        Log::Message("Push Body Force (" + FormatFloatG7(_pushBodyForce.x) + ", " + FormatFloatG7(_pushBodyForce.y) +
                     ")");
        Log::Message("Push Dismount Power " + FormatFloatG7(_dismountPower));
    }
}

Sequence Vehicle::PushBodyRoutine() {
    // Computed once ahead of the loop, so a pedal change during the ten steps does not alter the
    // shove.
    const Vector3 force{_pushBodyForce.x * _dismountPower, _pushBodyForce.y * _dismountPower, 0};
    for (int i = 0; i < 10; ++i) {
        if (Rigidbody* push = _pushBody.Get()) {
            // Fades linearly: the full force at step 0, half at step 5 and a tenth at step 9,
            // which adds up to 5.5 times the full force.
            push->AddForce(force * (1.0f - Mathf::Clamp01(static_cast<float>(i) / 10.0f)));
        }
        co_await NextPhysicsStep();
    }
}

void Vehicle::SetDoll(Doll* doll) {
    for (VehiclePart* part : GetComponentsInChildren<VehiclePart>(true)) part->doll = doll;
}

int Vehicle::GetBrokenPartsCount() const {
    int n = 0;
    for (const Ref<VehiclePart>& ref : _parts) {
        if (const VehiclePart* part = ref.Get(); part && part->IsBroken()) ++n;
    }
    return n;
}

void Vehicle::VehicleFalling() {
    for (const Ref<VehiclePart>& ref : _parts) {
        if (VehiclePart* part = ref.Get()) {
            if (Rigidbody* body = part->Rigidbody()) body->isKinematic = false;
        }
    }
    Log::Message("No isKinematic");
}

void Vehicle::AddForce(float x, float y) {
    for (const Ref<VehiclePart>& ref : _parts) {
        VehiclePart* part = ref.Get();
        // Each unbroken part with a body gets the whole force, so the total push grows with their
        // number.
        if (!part || part->IsBroken()) continue;
        if (Rigidbody* body = part->Rigidbody()) body->AddForce(Vector3{x, y, 0});
    }
}

void Vehicle::FixedUpdate() {
    if (!RunLink::Current()) return;
    if (Rigidbody* move = _moveBody.Get()) {
        // Applied in both modes and scaled by the power, so in manual mode a released pedal gives
        // no thrust and braking at -1 reverses it.
        move->AddRelativeForce(Vector3{_dismountPower * _moveBodyForce.x, _dismountPower * _moveBodyForce.y, 0});
        Log::Debug("Gas Vehicle");
    }
    if (!_isManualMode) {
        Log::Debug("Not Manuamode");
        return;
    }
    for (const Ref<VehicleWheel>& ref : _wheels) {
        VehicleWheel* wheel = ref.Get();
        zv::HingeJoint* hinge = wheel ? wheel->HingeJoint() : nullptr;
        if (!wheel || wheel->IsBroken() || !hinge) continue;
        const bool torqued = std::any_of(_torquedWheels.begin(), _torquedWheels.end(),
                                         [wheel](const Ref<VehicleWheel>& w) { return w.Get() == wheel; });
        // Gas runs the motor, a released pedal turns off both motor and spring, and braking turns
        // on the spring. A wheel outside _torquedWheels keeps its motor setting but still brakes.
        if (torqued) hinge->useMotor = _dismountPower > 0;
        hinge->useSpring = _dismountPower < 0;
    }
    Log::Debug("Vehicle Wheel");
}

void Vehicle::FollowValue(zorvane::EngineAudio* audio, float value) {
    audio->SetValue(value);
    // The mute state is touched only when it has to change; a value of exactly 0 counts as silent.
    if (value <= 0 && !audio->IsMuted()) audio->SetIsMuted(true);
    if (value > 0 && audio->IsMuted()) audio->SetIsMuted(false);
}

void Vehicle::Update() {
    zorvane::EngineAudio* engine = _engineAudio.Get();
    if (engine) FollowValue(engine, _engineAudioValue);

    Rigidbody* move = _moveBody.Get();
    if (move) {
        if (zorvane::EngineAudio* thruster = _moveBodyAudio.Get()) {
            FollowValue(thruster, _moveBodyAudioValue);
            const float force = _moveBodyForce.Magnitude();
            // Set after FollowValue, so the sound gets it a frame later. Speed 3 with a force of
            // length 600 gives 0.5. A kinematic body or a zero force gives 0, which also avoids
            // dividing by zero.
            _moveBodyAudioValue = move->isKinematic || force <= 0 ? 0.0f : move->Velocity().Magnitude() * 100.0f / force;
        }
    }

    if (!engine || _engineBroken || _torquedWheels.empty()) return;
    _notBrokentorquedWheels.clear();
    for (const Ref<VehicleWheel>& ref : _torquedWheels) {
        if (VehicleWheel* wheel = ref.Get(); wheel && !wheel->IsBroken()) _notBrokentorquedWheels.push_back(wheel);
    }
    if (_notBrokentorquedWheels.empty()) {
        // Stays set, so later frames return early above and no longer compute the value; the 0
        // mutes the engine from the next frame.
        _engineBroken = true;
        _engineAudioValue = 0;
        return;
    }
    // The slowest unbroken driven wheel leads, so one wheel spinning freely does not raise the
    // engine value. Wheels of equal speed keep their list order.
    std::stable_sort(_notBrokentorquedWheels.begin(), _notBrokentorquedWheels.end(),
                     [](const VehicleWheel* a, const VehicleWheel* b) { return a->AngularSpeed() < b->AngularSpeed(); });
    const VehicleWheel* lead = _notBrokentorquedWheels.front();
    const float target = lead->HingeJoint() ? lead->HingeJoint()->motor.targetVelocity : 0.0f;
    // An angular speed of 10 against a motor target of 1200 gives 0.5; a missing hinge or a zero
    // target gives 0.
    _engineAudioValue = target != 0 ? lead->AngularSpeed() * 60.0f / target : 0.0f;
}

}  // namespace zorvane
