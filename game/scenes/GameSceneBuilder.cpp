#include "game/scenes/GameScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/picking/ColliderPointer.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/ParticlesManager.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Game.h"
#include "game/scenes/GameMatchScreens.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/ImpactsUi.h"
#include "game/scenes/PersistentUi.h"
#include "game/ui/CustomCanvasScalerMatch.h"
#include "game/ui/DynamicText.h"
#include "game/ui/GuiShop.h"

namespace zorvane {

using namespace zv;

namespace {

// The run camera's zoom-in size and where it waits before it first meets the doll.
constexpr float kCameraSize = 7.0f;
constexpr Vector3 kCameraStart{2.0f, 2.0f, -10.0f};

void FillNamesFromCatalogue(std::vector<std::string>& list, const std::vector<std::string>& catalogue) {
    if (!list.empty()) return;
    for (const std::string& name : catalogue) {
        if (name.find("None") == std::string::npos) list.push_back(name);
    }
}

}  // namespace

void BuildGameScene() {
    // The run starts at normal speed (the menu's demo leaves it at ten).
    Time::SetTimeScale(1.0f);
    App::Init();
    AddPersistentUi();
    // The boot scene lists the templates; a run started straight away (the single run, tests)
    // takes the same names from the catalogues, without reading every template.
    FillNamesFromCatalogue(GameData::listNameLevel, App::LevelNames());
    FillNamesFromCatalogue(GameData::listNameDoll, App::DollNames());
    FillNamesFromCatalogue(GameData::listNameVehicle, App::VehicleNames());
    FillNamesFromCatalogue(GameData::listNameProp, App::PropNames());

    Engine& engine = Engine::Current();
    // Taps on the prop slots reach them through the pointer on the world's colliders.
    ColliderPointer::Current();
    engine.BeginBuild();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition(kCameraStart);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kCameraSize;
    auto* follow = cameraObject->AddComponent<CameraFollow>();
    follow->SetIsFollowTarget(true);

    if (!Resources::Instantiate(ParticlesManager::kTemplate)) Log::Warning("The run has no particle effects");

    GameObject* root = GameObject::Create("Game");
    auto* audio = root->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    auto* recorder = root->AddComponent<ReplayManager>();
    GameObject* floor = GameObject::Create("Floor", root->GetTransform());
    auto* game = root->AddComponent<Game>();
    game->sceneController = true;
    game->SetReplayManager(recorder);
    game->_cameraFollow = follow;
    game->_floor = floor->GetTransform();
    game->_fireworksSound = AudioClip::Load("Sounds/Firework");
    if (GuiShop* wallet = GuiShop::instance()) game->_coinsText = wallet->CoinsText();

    Canvas* canvas = UiFactory::CreateCanvas("GUI", 0);
    canvas->GetGameObject()->AddComponent<CustomCanvasScalerMatch>();
    Transform* c = canvas->GetTransform();
    GameSceneParts::BuildHud(c, *game);
    GameSceneParts::BuildItemChooser(c, *game);
    BuildImpacts(c, *game);
    GameSceneParts::BuildEndLayer(c, *game);
    GameSceneParts::BuildOffers(c, *game);
    if (GameData::mode == GameMode::OnlineFake) AddOnlineMatch(c, *game);
    GameSceneParts::BuildReplayParts(root->GetTransform(), *game);

    engine.EndBuild();
}

}  // namespace zorvane
