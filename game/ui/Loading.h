#pragma once
// Scene changes behind one full-screen fade overlay, made on first use from the template
// "Loading" and kept for the rest of the process. Every scene change of the game goes
// through here. While the overlay shows (from the start of its fade-in until its fade-out
// has ended) further requests are dropped. The music is lowered while it covers the screen.
//
// The synchronous loads request the scene when the fade-in ends and run their action in the
// same frame, before the new scene's objects exist; the asynchronous load runs on a component
// that survives the change and runs its action 0.3 s of real time after the new scene has
// been built and started.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class CanvasGroup;
}

namespace zorvane {

class Loading : public zv::Component {
    ZV_COMPONENT(Loading, zv::Component)
  public:
    static constexpr const char* kTemplate = "Loading";

    // Values of the overlay object (its template may set others).
    zv::Ref<zv::CanvasGroup> _canvasGroup;
    float _fadeTime = 0.25f;
    float _hideDelayTime = 0.5f;

    static void Load(const std::string& sceneName, std::function<void()> action = {});
    // By the scene's place in the game's scene list ("First", "Menu", "Game", "LevelEditor",
    // "Replay"); an index outside it is logged and dropped.
    static void Load(int buildIndex, std::function<void()> action);
    // Loads asynchronously on `target`, which must survive the scene change.
    static void Load(const std::string& sceneName, zv::Component* target, std::function<void()> actionEnd);
    static void Hide();

    static bool IsVisible();
    // The overlay's fade time, 0 while there is no overlay.
    static float FadeTime();
    static const std::string& PrevSceneName() { return s_prevSceneName; }
    static int PrevSceneIndex() { return s_prevSceneIndex; }
    // The scene list's index of a scene name, -1 when it is not one of the game's scenes.
    static int BuildIndexOf(const std::string& sceneName);

    // Forgets the overlay (tests; the overlay object itself goes with its engine).
    static void ResetForTests();

  private:
    static void Begin(std::function<void()> loadAction);
    static zv::Sequence aa(std::string sceneName, std::function<void()> onComplete);
    static void RecordPrevScene();

    static inline zv::Ref<Loading> s_instance;
    static inline std::string s_prevSceneName;
    static inline int s_prevSceneIndex = -1;
};

}  // namespace zorvane
