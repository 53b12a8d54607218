#include "game/scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/scenes/FirstScene.h"
#include "game/scenes/MenuScene.h"

namespace zorvane {

void RegisterScenes() {
    zv::Engine::RegisterScene("First", BuildFirstScene);
    zv::Engine::RegisterScene("Menu", BuildMenuScene);
    zv::Engine::RegisterScene("Game", [] { zv::GameObject::Create("Game"); });
    zv::Engine::RegisterScene("LevelEditor", [] { zv::GameObject::Create("LevelEditor"); });
    zv::Engine::RegisterScene("Replay", [] { zv::GameObject::Create("Replay"); });
}

}  // namespace zorvane
