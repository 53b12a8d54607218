/*
 * Runs a vehicle wheel from its hinge motor to its looks. Awake collects the components and the
 * sprite colours, and Start saves the hinge's break limits, which Update lifts or puts back each
 * frame before blending the two sprites by spin. Init starts the motor. While the wheel touches
 * something, OnCollisionStay turns Grip into a dust strength, emits the dust and records it as an
 * event, whose text ShowDust reads back during playback.
 */
#include "game/physics/VehicleWheel.h"

#include <cmath>
#include <limits>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameData.h"
#include "game/physics/Ground.h"
#include "game/physics/ParticleElement.h"
#include "game/physics/ParticlesManager.h"
#include "game/physics/RunLink.h"
#include "game/physics/VehicleWheelReplayElement.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(VehicleWheel) {
    t.Field("_torqueCoefficient", &VehicleWheel::_torqueCoefficient)
        .Field("_normal", &VehicleWheel::_normal)
        .Field("_blured", &VehicleWheel::_blured)
        .Field("_blurSpeed", &VehicleWheel::_blurSpeed)
        .Field("_particleName", &VehicleWheel::_particleName)
        .Field("_angularSpeed", &VehicleWheel::_angularSpeed)
        .Method("ShowDust", &VehicleWheel::ShowDust);
}

namespace {

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// Does not clamp t, so a caller must keep it within 0 to 1, as Update does with Clamp01.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

zv::HingeJoint* VehicleWheel::HingeJoint() const { return _hingeJoint.Get(); }
void VehicleWheel::SetHingeJoint(zv::HingeJoint* hinge) { _hingeJoint = hinge; }

void VehicleWheel::Awake() {
    VehiclePart::Awake();
    // Added only when the object has none, so an element already placed there is kept and the spin
    // is not recorded twice.
    if (!GetComponent<VehicleWheelReplayElement>()) GetGameObject()->AddComponent<VehicleWheelReplayElement>();
    _rigidbody = GetComponent<zv::Rigidbody>();
    _sphereCollider = GetComponent<SphereCollider>();
    _hingeJoint = GetComponent<zv::HingeJoint>();
    SpriteRenderer* normal = _normal.Get();
    SpriteRenderer* blured = _blured.Get();
    if (normal && blured) {
        _normalColor = normal->color;
        // The transparent copies keep red, green and blue, so blending toward them changes opacity
        // and not hue.
        _normalColorAlpha = WithAlpha(normal->color, 0);
        _bluredColor = blured->color;
        _bluredColorAlpha = WithAlpha(blured->color, 0);
    }
}

void VehicleWheel::Start() {
    VehiclePart::Start();
    // The limits must be read before Update first writes infinity into the hinge, or there would
    // be nothing finite to put back.
    if (zv::HingeJoint* hinge = _hingeJoint.Get()) {
        oldBreakForce = hinge->breakForce;
        oldBreakToque = hinge->breakTorque;
    }
}

float VehicleWheel::AngularSpeed() const {
    const zv::Rigidbody* body = _rigidbody.Get();
    return body ? body->AngularVelocity().z : 0.0f;
}

// With a radius of 0.5 and a spin of 10 the rim moves at 5, so a speed of 4 gives 0.8. Without a
// body or sphere the result is 1, which raises no dust.
float VehicleWheel::Grip() const {
    const zv::Rigidbody* body = _rigidbody.Get();
    const SphereCollider* sphere = _sphereCollider.Get();
    if (!body || !sphere) return 1.0f;
    const float speed = body->Velocity().Magnitude();
    const float rim = std::fabs(AngularSpeed() * sphere->Radius());
    // A wheel at a standstill neither spins nor skids.
    if (rim == 0) return speed == 0 ? 1.0f : std::numeric_limits<float>::infinity();
    return speed / rim;
}

void VehicleWheel::Init(float torque, float speed) {
    zv::HingeJoint* hinge = _hingeJoint.Get();
    if (!hinge) return;
    // This is a copy, so the settings take effect only when it is assigned back below. A
    // coefficient of 0.5 with torque 2 gives force 300, and speed 10 gives a target of -900.
    JointMotor motor = hinge->motor;
    motor.force = _torqueCoefficient * torque * 300.0f;
    motor.targetVelocity = speed * -90.0f;
    motor.freeSpin = true;
    hinge->motor = motor;
    hinge->useMotor = true;
    Log::Message("Target Velocity Hinge Joint" + FormatFloatG7(motor.targetVelocity));
}

void VehicleWheel::Update() {
    if (zv::HingeJoint* hinge = _hingeJoint.Get(); hinge && !hinge->IsDestroying()) {
        if (GameData::isImmortalVehicle) {
            hinge->breakForce = std::numeric_limits<float>::infinity();
            hinge->breakTorque = std::numeric_limits<float>::infinity();
            Log::Debug("Immortal Wheel");
        } else {
            hinge->breakForce = oldBreakForce;
            hinge->breakTorque = oldBreakToque;
            Log::Debug("Not Immortal Wheel");
        }
    }

    SpriteRenderer* normal = _normal.Get();
    SpriteRenderer* blured = _blured.Get();
    if (!normal || !blured) return;
    const zv::Rigidbody* body = _rigidbody.Get();
    // A kinematic body leaves _angularSpeed alone, so the value written by playback is the one
    // that drives the blur.
    if (body && !body->isKinematic) _angularSpeed = AngularSpeed();
    // With _blurSpeed 10, t is 0.4 times the spin: the blurred sprite is opaque at 2.5 radians per
    // second, and only from there does the normal one fade, gone at 5. One of the two is thus at
    // its full colour at any spin.
    const float t = std::fabs(_angularSpeed) * 2.0f / (static_cast<float>(_blurSpeed) * 0.5f);
    normal->color = Lerp(_normalColor, _normalColorAlpha, Mathf::Clamp01(t - 1));
    blured->color = Lerp(_bluredColorAlpha, _bluredColor, Mathf::Clamp01(t));
}

void VehicleWheel::OnCollisionStay(const Collision& collision) {
    if (_torqueCoefficient <= 0 || collision.contacts.empty() || Time::TimeScale() <= 0) return;
    const float grip = Grip();
    // Grip is tested before the component lookup, which spares a rolling wheel that search. A skid
    // with no spin has infinite grip and ends here too.
    if (grip > 0.95f || !collision.gameObject || !collision.gameObject->GetComponent<Ground>()) return;
    ParticleElement* dust = ParticlesManager::Get(_particleName);
    if (grip >= 0.8f || !dust) return;
    const zv::Rigidbody* body = _rigidbody.Get();
    const float mass = body ? body->mass : 0.0f;
    // The impact speed is cut to a whole number: grip 0.5, speed 7.9 and mass 13 give 0.5 * (7 +
    // 13) / 20 = 0.5.
    const float strength =
        (1 - grip) * (static_cast<float>(static_cast<int>(collision.relativeVelocity.Magnitude())) + mass) / 20.0f;
    const Vector3 point = collision.contacts.front().point;
    dust->Emit(point, 0, strength);
    if (ReplayManager* recorder = RunLink::Recorder()) {
        recorder->AddEvent(_path, "ShowDust", MethodArg{EffectText(strength, point)});
    }
}

void VehicleWheel::ShowDust(const std::string& parameters) {
    ParticleElement* dust = ParticlesManager::Get(_particleName);
    if (!dust) return;
    float strength = 0;
    Vector3 point;
    // Text that cannot be read costs only this burst of dust: a warning is logged and playback
    // goes on.
    if (!ParseEffectText(parameters, strength, point)) {
        Log::Warning("ShowDust: cannot read \"" + parameters + "\"");
        return;
    }
    dust->Emit(point, 0, strength);
}

}  // namespace zorvane
