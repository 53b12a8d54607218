#pragma once
// A wheel of a vehicle: a part hinged to the body, whose hinge motor the vehicle switches on
// at the push (and, in manual mode, with the gas), whose hinge spring is the brake, whose
// picture blurs as it spins, and which raises dust where it spins on the ground.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/physics/VehiclePart.h"

namespace zv {
class HingeJoint;
class Rigidbody;
class SphereCollider;
class SpriteRenderer;
}  // namespace zv

namespace zorvane {

class VehicleWheel : public VehiclePart {
    ZV_COMPONENT(VehicleWheel, VehiclePart)
public:
    zv::HingeJoint* HingeJoint() const;
    void SetHingeJoint(zv::HingeJoint* hinge);
    // The share of the vehicle's torque this wheel gets; 0 rolls freely.
    float TorqueCoefficient() const { return _torqueCoefficient; }
    // Speed over rim speed: 1 while rolling, below 1 while spinning.
    float Grip() const;
    // The body's turning about z, radians per second.
    float AngularSpeed() const;

    // The motor: force coefficient x torque x 300, target speed x -90 degrees per second.
    void Init(float torque, float speed);
    // Replay playback: the dust effect where the text says.
    void ShowDust(const std::string& parameters);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionStay(const zv::Collision& collision) override;

private:
    zv::Ref<zv::HingeJoint> _hingeJoint;
    zv::Ref<zv::Rigidbody> _rigidbody;
    zv::Ref<zv::SphereCollider> _sphereCollider;
    zv::Color _normalColor, _normalColorAlpha;
    zv::Color _bluredColor, _bluredColorAlpha;
    float _torqueCoefficient = 0;
    zv::Ref<zv::SpriteRenderer> _normal;
    zv::Ref<zv::SpriteRenderer> _blured;
    int _blurSpeed = 10;
    std::string _particleName = "wheeldust";
    float oldBreakForce = 0;
    float oldBreakToque = 0;
    // Driven by the replay during playback.
    float _angularSpeed = 0;
};

}  // namespace zorvane
