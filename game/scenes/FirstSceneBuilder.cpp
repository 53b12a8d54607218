/*
 * Builds the boot scene in a fixed order. The service objects come first, because the
 * no-connection panel is built into the one that CheckNetwork holds, and is skipped if there is no
 * instance. The camera, the logo and the boot controller follow between BeginBuild and EndBuild,
 * and the controller is given the logo's renderer before the build ends.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/BootLogo.h"
#include "game/scenes/FirstScene.h"
#include "game/services/CheckNetwork.h"
#include "game/services/ServiceObjects.h"
#include "game/ui/FirstScene.h"
#include "game/ui/MenuArt.h"
#include "game/ui/NoConnectionPanel.h"

namespace zorvane {

using namespace zv;

namespace {
// Half the height of the view, so the camera shows 10 units from bottom to top.
constexpr float kCameraSize = 5.0f;
}

void BuildFirstScene() {
    AddServiceObjects();
    if (CheckNetwork* check = CheckNetwork::instance.Get())
        NoConnectionPanel::Build(check->internetPanel.Get());

    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = MenuColors::Night;

    // One screen pixel per texture pixel at the logo's scale.
    const float scale = 1.0f;
    // On a screen 1080 high this is 1080 / 10 = 108. The scale is in both this and the object's
    // size, so changing it keeps the logo at one texture pixel per screen pixel.
    const float pixelsPerUnit = static_cast<float>(Screen::Height()) / (2.0f * kCameraSize) * scale;
    GameObject* logoObject = GameObject::Create("Logo");
    logoObject->GetTransform()->SetPosition({0, 0.15f, 0});
    logoObject->GetTransform()->SetLocalScale({scale, scale, 1});
    auto* logo = logoObject->AddComponent<SpriteRenderer>();
    logo->sprite = MakeBootLogo(pixelsPerUnit);

    GameObject* boot = GameObject::Create("First");
    auto* first = boot->AddComponent<FirstScene>();
    first->_logo = logo;
    engine.EndBuild();
}

}  // namespace zorvane
