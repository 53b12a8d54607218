#include "game/scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace zorvane {

void RegisterScenes() {
    zv::Engine::RegisterScene("First", [] { zv::GameObject::Create("First"); });
    zv::Engine::RegisterScene("Menu", [] { zv::GameObject::Create("Menu"); });
    zv::Engine::RegisterScene("Game", [] { zv::GameObject::Create("Game"); });
    zv::Engine::RegisterScene("LevelEditor", [] { zv::GameObject::Create("LevelEditor"); });
    zv::Engine::RegisterScene("Replay", [] { zv::GameObject::Create("Replay"); });
}

}  // namespace zorvane
