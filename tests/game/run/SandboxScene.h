/*
 * Builds the sandbox's objects by hand in two stages, so that a test can step in between them.
 * Constructing the fixture selects the mode and places the camera; MakeSandbox then creates the
 * controller and hands it its controls, and the frame after that starts it. Stored settings or
 * another mode therefore have to be set before that frame. Afterwards the tests work the controls
 * through `sandbox` and turn world points into places to tap with ScreenOf. The bounds and limits
 * given here are the source of the numbers the tests expect.
 */
#pragma once
// A game scene in the sandbox mode for the sandbox's tests: the controller with its score
// panel, a main camera, and the sandbox controller with every control it is given in the
// game (plain controls without a canvas: the tests press them in code).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/GameData.h"
#include "game/run/CheatModeController.h"
#include "tests/game/physics/TrapScene.h"

namespace zorvane::test {

class SandboxScene : public TrapScene {
  protected:
    using Transform = zv::Transform;

    SandboxScene() {
        GameData::mode = GameMode::CheatMode;
        zv::GameObject* eye = zv::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        // Ten units back from the plane z = 0, on which the tests choose the points they tap.
        eye->GetTransform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<zv::Camera>();
        camera->orthographicSize = 10;
    }

    // The sandbox controller with the scene's bounds and limits (it starts at the next frame).
    CheatModeController* MakeSandbox(int dollLimit = 3, int vehicleLimit = 2, int propLimit = 2) {
        zv::GameObject* go = zv::GameObject::Create("CheatMode");
        sandbox = go->AddComponent<CheatModeController>();
        Transform* t = go->GetTransform();
        // The gravity slider spans these bounds: 0 gives -25, 0.5 gives -15 and 1 gives -5.
        // Changing either bound moves the middle that the tests take as normal gravity.
        sandbox->MinGravityForce = -25;
        sandbox->MaxGravityForce = -5;
        sandbox->MinGameSpeed = 0.5f;
        sandbox->MaxGameSpeed = 1.5f;
        // Small limits are reached in a few taps. A test may also overwrite them once the
        // controller has started, and the next spawn goes by the new value.
        sandbox->maxDollSpawn = dollLimit;
        sandbox->maxVehicleSpawn = vehicleLimit;
        sandbox->maxTrapSpawn = propLimit;
        sandbox->CheatModePanel = zv::GameObject::Create("CheatModePanel", t);
        sandbox->CloseButton = Make<zv::Button>("CloseButton", t);
        sandbox->BackButton = Make<zv::Button>("BackButton", t);
        sandbox->GravityForceSlider = Make<zv::Slider>("GravityForceSlider", t);
        sandbox->GravityForceTxt = Make<zv::Text>("GravityForceTxt", t);
        sandbox->GameSpeedSlider = Make<zv::Slider>("GameSpeedSlider", t);
        sandbox->GameSpeedTxt = Make<zv::Text>("GameSpeedTxt", t);
        sandbox->CrazyTrapToggle = Make<zv::Toggle>("CrazyTrapToggle", t);
        sandbox->SlotMachineToggle = Make<zv::Toggle>("SlotMachineToggle", t);
        sandbox->ImmortalVehicleToggle = Make<zv::Toggle>("ImmortalVehicleToggle", t);
        sandbox->CharacterControlToggle = Make<zv::Toggle>("CharacterControlToggle", t);
        sandbox->SpawnDollSettingToggle = Make<zv::Toggle>("SpawnDollSettingToggle", t);
        sandbox->SpawnVehicleSettingToggle = Make<zv::Toggle>("SpawnVehicleSettingToggle", t);
        sandbox->SpawnPropSettingToggle = Make<zv::Toggle>("SpawnPropSettingToggle", t);
        for (int i = 0; i < CheatModeController::kImpactButtons; ++i) {
            zv::Button* b = Make<zv::Button>("Impact" + std::to_string(i), t);
            // The buttons form a column at x = -800, with y at 300, 180, 60 and -60 for the first
            // four.
            b->GetTransform()->SetPosition({-800, 300.0f - 120.0f * i, 0});
            sandbox->SlotMachineButtons.emplace_back(b);
            // A button, its fill image and its entry in coolingDown share one index, so both lists
            // have to grow in the same order.
            sandbox->CoolDownImage.emplace_back(
                Make<zv::Image>("Fill" + std::to_string(i), b->GetTransform()));
        }
        sandbox->ControlCharacterButton = Make<zv::Toggle>("ControlCharacterButton", t);
        // In the same column, below the impact buttons.
        sandbox->ControlCharacterButton->GetTransform()->SetPosition({-800, -200, 0});
        sandbox->CharacterControlToggleOnSelect = zv::GameObject::Create("ControlOn", t);
        zv::GameObject* group = zv::GameObject::Create("toggleGroup", t);
        // Set apart from the column in both x and y, so that a test can see the group move when it
        // closes up into a freed place.
        group->GetTransform()->SetPosition({-600, -400, 0});
        sandbox->toggleGroup = group->GetTransform();
        // The three spawn switches hang under the group and so move with it, unlike the counters
        // and markers, which are children of the controller.
        sandbox->SpawnDollToggle = Make<zv::Toggle>("SpawnDollToggle", group->GetTransform());
        sandbox->SpawnVehicleToggle = Make<zv::Toggle>("SpawnVehicleToggle", group->GetTransform());
        sandbox->SpawnTrapToggle = Make<zv::Toggle>("SpawnTrapToggle", group->GetTransform());
        sandbox->SpawnDollToggleOnSelect = zv::GameObject::Create("DollOn", t);
        sandbox->SpawnVehicleToggleOnSelect = zv::GameObject::Create("VehicleOn", t);
        sandbox->SpawnTrapToggleOnSelect = zv::GameObject::Create("TrapOn", t);
        // Each kind has two counters: this set reads as used out of the limit ("0/3"), the Ver2
        // set as what is left ("x3").
        sandbox->dollSpawnedAmountTxt = Make<zv::Text>("DollCount", t);
        sandbox->vehicleSpawnedAmountTxt = Make<zv::Text>("VehicleCount", t);
        sandbox->propSpawnedAmountTxt = Make<zv::Text>("PropCount", t);
        sandbox->dollSpawnedAmountTxtVer2 = Make<zv::Text>("DollLeft", t);
        sandbox->vehicleSpawnedAmountTxtVer2 = Make<zv::Text>("VehicleLeft", t);
        sandbox->propSpawnedAmountTxtVer2 = Make<zv::Text>("PropLeft", t);
        return sandbox;
    }

    template <class T>
    static T* Make(const std::string& name, Transform* parent) {
        // The object is created for its component, and the pointer returned does not own it: once
        // the object is destroyed, the pointer must not be used.
        return zv::GameObject::Create(name, parent)->AddComponent<T>();
    }
    // The screen point of a world point on the controller's plane.
    zv::Vector3 ScreenOf(const zv::Vector3& world) const { return camera->WorldToScreenPoint(world); }

    zv::Camera* camera = nullptr;
    // Null until MakeSandbox runs, and not cleared when a test destroys the controller.
    CheatModeController* sandbox = nullptr;
};

}  // namespace zorvane::test
