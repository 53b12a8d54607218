/*
 * Gives the engine a builder for each scene name; these strings are the keys the scenes are
 * registered under.
 */
#include "game/scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/scenes/FirstScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LevelEditorScene.h"
#include "game/scenes/MenuScene.h"

namespace zorvane {

void RegisterScenes() {
    zv::Engine::RegisterScene("First", BuildFirstScene);
    zv::Engine::RegisterScene("Menu", BuildMenuScene);
    zv::Engine::RegisterScene("Game", BuildGameScene);
    zv::Engine::RegisterScene("LevelEditor", BuildLevelEditorScene);
    // Replay needs no builder of its own: its scene starts as a single object with nothing added.
    zv::Engine::RegisterScene("Replay", [] { zv::GameObject::Create("Replay"); });
}

}  // namespace zorvane
