/*
 * Loads scenes in the background from an object that outlives them. The first instance to start
 * keeps itself and runs the timed load, while later ones destroy themselves before starting a
 * sequence. LoadScene returns at once and the work goes on frame by frame in LoadRoutine.
 */
#include "game/services/GameLoaderStart.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace zorvane {

using namespace zv;

Ref<GameLoaderStart> GameLoaderStart::instance;

ZV_REGISTER(GameLoaderStart) {
    t.Field("tipPool", &GameLoaderStart::tipPool)
        .Method("LoadScene", &GameLoaderStart::LoadScene)
        .Method("LoadSceneLoading", &GameLoaderStart::LoadSceneLoading)
        .Method("LoadSceneMenu", &GameLoaderStart::LoadSceneMenu)
        .Method("MenuScene", &GameLoaderStart::MenuScene);
}

void GameLoaderStart::Start() {
    if (instance) {
        Object::Destroy(GetGameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(GetGameObject());
    StartSequence(StartRoutine());
}

void GameLoaderStart::LoadScene(const std::string& sceneName) {
    StartSequence(LoadRoutine(sceneName));
}

Sequence GameLoaderStart::StartRoutine() {
    co_await WaitSeconds(8.0);
    co_await LoadRoutine("GamePlay");
}

// The name is taken by value because the sequence goes on after LoadScene has returned, when a
// reference to the caller's string could dangle.
Sequence GameLoaderStart::LoadRoutine(std::string sceneName) {
    if (!Engine::SceneExists(sceneName)) {
        Log::Message("The scene \"" + sceneName + "\" is not part of the game; nothing to load");
        co_return;
    }
    const auto load = Engine::Current().LoadScene(sceneName);
    while (!load->isDone) co_await NextFrame();
}

}  // namespace zorvane
