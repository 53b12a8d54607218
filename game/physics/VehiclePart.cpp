/*
 * When a part's joint breaks, one strength value is worked out and drives the crash effect, the
 * sound and the points, and is written into a replay event. Before that, Awake fixes where the
 * effect will appear, Start saves the replay path and the joint's limits, and Update switches
 * between those limits and unbreakable ones. ShowCrash takes the recorded text back and repeats
 * the effect alone, without points or sound.
 */
#include "game/physics/VehiclePart.h"

#include <algorithm>
#include <limits>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/Goal.h"
#include "game/data/UserData.h"
#include "game/physics/ArchivementFeed.h"
#include "game/physics/Doll.h"
#include "game/physics/ParticleElement.h"
#include "game/physics/ParticlesManager.h"
#include "game/physics/RandomAudio.h"
#include "game/physics/RunLink.h"
#include "game/physics/ScoreType.h"
#include "game/physics/Vehicle.h"
#include "game/physics/VehicleWheel.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(VehiclePart) {
    t.Field("_breakPosition", &VehiclePart::_breakPosition)
        .Field("_crashAudio", &VehiclePart::_crashAudio)
        .Method("ShowCrash", &VehiclePart::ShowCrash);
}

zorvane::Vehicle* VehiclePart::Vehicle() const { return _vehicle.Get(); }
void VehiclePart::SetVehicle(zorvane::Vehicle* vehicle) { _vehicle = vehicle; }
zv::FixedJoint* VehiclePart::FixedJoint() const { return _fixedJoint.Get(); }

float VehiclePart::BreakStrength(float breakForce, float mass) {
    // Force counts only above 1.1e9, and below that a quarter of the mass is all there is. For
    // mass 8, a force of 1e9 gives 2, and 1.2e9 gives 2 * (120 - 110) + 2 = 22.
    return 2.0f * std::max(breakForce / 1e7f - 110.0f, 0.0f) + mass * 0.25f;
}

// The layout is strength_x;y;z, and ParseEffectText relies on these separators, so the two must
// change together.
std::string VehiclePart::EffectText(float strength, const Vector3& point) {
    return FormatFloatG7(strength) + "_" + FormatFloatG7(point.x) + ";" + FormatFloatG7(point.y) + ";" +
           FormatFloatG7(point.z);
}

bool VehiclePart::ParseEffectText(const std::string& text, float& strength, Vector3& point) {
    const size_t under = text.find('_');
    if (under == std::string::npos) return false;
    const std::optional<float> s = ParseFloat(std::string_view(text).substr(0, under));
    const std::string_view rest = std::string_view(text).substr(under + 1);
    const size_t a = rest.find(';');
    // Passes npos on when the first separator is missing, so the check below covers both.
    const size_t b = a == std::string_view::npos ? a : rest.find(';', a + 1);
    if (!s || b == std::string_view::npos) return false;
    const std::optional<float> x = ParseFloat(rest.substr(0, a));
    const std::optional<float> y = ParseFloat(rest.substr(a + 1, b - a - 1));
    const std::optional<float> z = ParseFloat(rest.substr(b + 1));
    if (!x || !y || !z) return false;
    // Written only after all four numbers were read, so a failed parse leaves the caller's values
    // as they were.
    strength = *s;
    point = {*x, *y, *z};
    return true;
}

void VehiclePart::Awake() {
    GroundDedector::Awake();
    Joint* joint = GetComponent<Joint>();
    zv::Rigidbody* connected = joint ? joint->connectedBody.Get() : nullptr;
    // Half the way to the connected body, so that adding it to the part's position gives the
    // midpoint: a part at x = 2 and a body at x = 6 give an offset of 2 and an effect at 4. This
    // replaces the template's value.
    if (connected) _breakPosition = (connected->GetTransform()->Position() - GetTransform()->Position()) * 0.5f;
}

void VehiclePart::Start() {
    _path = ReplayManager::GetGameObjectPath(GetTransform());
    // A wheel is a part too, but takes only the path here; no fixed joint is looked up and no
    // limits are saved for it.
    if (dynamic_cast<VehicleWheel*>(this)) return;
    _fixedJoint = GetComponent<zv::FixedJoint>();
    if (zv::FixedJoint* joint = _fixedJoint.Get()) {
        // Saved before Update can overwrite them with infinity, since they are the only copy to
        // return to.
        _oldBreakForce = joint->breakForce;
        _oldBreakToque = joint->breakTorque;
    }
}

void VehiclePart::Update() {
    zv::FixedJoint* joint = _fixedJoint.Get();
    if (!joint || joint->IsDestroying()) return;
    if (GameData::isImmortalVehicle) {
        joint->breakForce = std::numeric_limits<float>::infinity();
        joint->breakTorque = std::numeric_limits<float>::infinity();
    } else {
        // Written every frame, so a limit changed on the joint elsewhere after Start does not
        // last.
        joint->breakForce = _oldBreakForce;
        joint->breakTorque = _oldBreakToque;
    }
}

void VehiclePart::OnJointBreak(float breakForce) {
    Log::Message("Joint Break " + GetGameObject()->Name());
    _isBroken = true;
    const zv::Rigidbody* body = Rigidbody();
    const float strength = BreakStrength(breakForce, body ? body->mass : 0.0f);
    const Vector3 point = GetTransform()->Position() + _breakPosition;

    zorvane::Vehicle* vehicle = _vehicle.Get();
    if (ParticleElement* crash = vehicle ? ParticlesManager::Get(vehicle->CrashParticleName()) : nullptr) {
        crash->Emit(point, 0, strength);
    }

    RunLink* game = RunLink::Current();
    if (game) {
        const int points = Mathf::RoundToInt(strength * 100.0f);
        // In this mode the points go to the vehicle's and the rider's own tallies instead of the
        // run's score. Strength 2 is worth 200 points in either case.
        if (GameData::mode == GameMode::OnlineFake) {
            if (vehicle) vehicle->scoreVehiclePartBreak += points;
            if (zorvane::Doll* rider = doll.Get()) {
                rider->vehiclebreakScoreFake += static_cast<float>(points);
                rider->OnActionTotalScore.Invoke(static_cast<float>(points));
            }
        } else {
            game->AddScore(points, ScoreType::VehicleBreak, "");
        }
        // Counts one per broken part in both modes, whatever the points were.
        if (const Goal* goal = game->Goal(); goal && goal->Type() == GoalType::VehicleParts) {
            PlayerPrefFloat& progress = App::UserData().GoalValue();
            progress.Set(progress.Value() + 1);
        }
    }

    // Outside the run check, so a part that breaks without a run is still heard.
    if (RandomAudio* audio = _crashAudio.Get()) audio->Play(strength * 0.125f);

    if (ReplayManager* recorder = RunLink::Recorder()) {
        // The name must match the method registered at the top, and the text must stay readable to
        // ParseEffectText.
        recorder->AddEvent(_path, "ShowCrash", MethodArg{EffectText(strength, point)});
    }

    if (FeedsArchivements()) GameData::breakPartVehicle(GameData::breakPartVehicle() + 1);
}

void VehiclePart::ShowCrash(const std::string& parameters) {
    zorvane::Vehicle* vehicle = _vehicle.Get();
    ParticleElement* crash = vehicle ? ParticlesManager::Get(vehicle->CrashParticleName()) : nullptr;
    if (!crash) return;
    float strength = 0;
    Vector3 point;
    if (!ParseEffectText(parameters, strength, point)) {
        Log::Warning("ShowCrash: cannot read \"" + parameters + "\"");
        return;
    }
    crash->Emit(point, 0, strength);
}

}  // namespace zorvane
