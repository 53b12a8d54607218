#pragma once
// A persistent loader that, once started, waits eight seconds and then loads the scene
// "GamePlay" in the background. Its operations can be bound to controls. The game starts
// through the boot scene instead; a scene that is not part of the game is not loaded.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zorvane {

class GameLoaderStart : public zv::Component {
    ZV_COMPONENT(GameLoaderStart, zv::Component)
  public:
    static zv::Ref<GameLoaderStart> instance;
    std::vector<std::string> tipPool;  // unused

    void Start() override;

    void LoadScene(const std::string& sceneName);
    void LoadSceneLoading() { LoadScene("Loading"); }
    void LoadSceneMenu() { LoadScene("Menu"); }
    void MenuScene() {}

  private:
    zv::Sequence StartRoutine();
    zv::Sequence LoadRoutine(std::string sceneName);
};

}  // namespace zorvane
