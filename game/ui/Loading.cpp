/*
 * Changes scenes behind a fade: Begin shows the overlay and fades it in, the end of that fade runs
 * the load, and Hide fades out and deactivates the overlay. The Load overloads differ only in the
 * action they give Begin. The overlay's active state doubles as the busy flag, so each load action
 * has to reach Hide or later requests stay blocked. The fades run on unscaled time, so a paused
 * game clock does not hold them up.
 */
#include "game/ui/Loading.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/App.h"
#include "game/ui/MusicManager.h"

namespace zorvane {

using namespace zv;

namespace {
// The position in this list is the build index, so reordering it changes what Load by index opens
// and what PrevSceneIndex reports.
constexpr std::array<const char*, 5> kScenes = {"First", "Menu", "Game", "LevelEditor", "Replay"};
constexpr float kMusicVolumeCovered = 0.2f;

CanvasGroup* Group(Loading* overlay) {
    return overlay ? overlay->_canvasGroup.Get() : nullptr;
}
}  // namespace

ZV_REGISTER(Loading) {
    t.Field("_canvasGroup", &Loading::_canvasGroup)
        .Field("_fadeTime", &Loading::_fadeTime)
        .Field("_hideDelayTime", &Loading::_hideDelayTime);
}

int Loading::BuildIndexOf(const std::string& sceneName) {
    for (size_t i = 0; i < kScenes.size(); ++i) {
        if (sceneName == kScenes[i]) return static_cast<int>(i);
    }
    return -1;
}

bool Loading::IsVisible() {
    Loading* overlay = s_instance.Get();
    // The object stays active through both fades and the delay between them, and is switched off
    // only when the fade-out completes.
    return overlay && overlay->GetGameObject()->ActiveSelf();
}

float Loading::FadeTime() {
    Loading* overlay = s_instance.Get();
    return overlay ? overlay->_fadeTime : 0.0f;
}

void Loading::ResetForTests() {
    s_instance = nullptr;
    s_prevSceneName.clear();
    s_prevSceneIndex = -1;
}

// Has to run before the load action, while the active scene is still the one being left.
void Loading::RecordPrevScene() {
    s_prevSceneName = Engine::Current().ActiveSceneName();
    s_prevSceneIndex = BuildIndexOf(s_prevSceneName);
}

void Loading::Begin(std::function<void()> loadAction) {
    if (IsVisible()) return;
    // Also true again if the overlay object has been destroyed, in which case a new one is made.
    if (!s_instance) {
        GameObject* go = Resources::Instantiate(kTemplate);
        Loading* overlay = go ? go->GetComponent<Loading>() : nullptr;
        if (!overlay) {
            // Without the overlay the change still has to happen.
            Log::Error("The fade overlay template \"Loading\" is missing; changing scenes without it");
            if (go) Object::Destroy(go);
            loadAction();
            return;
        }
        // The group set on the template is preferred, then one found on the object, then a new
        // one, so the fades below have a group to work on.
        if (!overlay->_canvasGroup) overlay->_canvasGroup = go->GetComponent<CanvasGroup>();
        if (!overlay->_canvasGroup) overlay->_canvasGroup = go->AddComponent<CanvasGroup>();
        // The overlay has to outlive the scene it covers, or there would be nothing left to fade
        // out.
        Object::DontDestroyOnLoad(go);
        s_instance = overlay;
        App::SetFadeTimeSource([] { return Loading::FadeTime(); });
    }
    Loading* overlay = s_instance.Get();
    CanvasGroup* group = Group(overlay);
    Tweens::Kill(group);
    overlay->GetGameObject()->SetActive(true);
    // Starts from transparent, since the template may carry another alpha.
    group->alpha = 0.0f;
    const float fade = overlay->_fadeTime;
    Tweens::ToFloat(
        group, "alpha", [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, fade)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Unscaled)
        .OnComplete([loadAction = std::move(loadAction)] {
            RecordPrevScene();
            loadAction();
        });
    if (MusicManager::Instance()) MusicManager::SetMusicVolume(kMusicVolumeCovered, fade);
}

// Hide is called in the same frame as the load request, so the new scene gets its time to appear
// from _hideDelayTime. With the default values a change takes 0.25 s in, 0.5 s covered and 0.25 s
// out, 1 s together.
void Loading::Load(const std::string& sceneName, std::function<void()> action) {
    Begin([sceneName, action = std::move(action)] {
        Engine::Current().LoadScene(sceneName);
        if (action) action();
        Hide();
    });
}

void Loading::Load(int buildIndex, std::function<void()> action) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(kScenes.size())) {
        Log::Error("There is no scene number " + std::to_string(buildIndex) + " to load");
        return;
    }
    Load(std::string(kScenes[static_cast<size_t>(buildIndex)]), std::move(action));
}

void Loading::Load(const std::string& sceneName, Component* target, std::function<void()> actionEnd) {
    // The target can be destroyed during the fade-in, so it is looked up again when the fade ends.
    // If it is gone, the scene still changes but actionEnd is not run.
    Ref<Component> owner(target);
    Begin([sceneName, owner, actionEnd = std::move(actionEnd)] {
        Component* c = owner.Get();
        if (!c) {
            // The caller's object went with the old scene: change scenes all the same.
            Log::Warning("The scene change to " + sceneName + " lost its runner; loading it plainly");
            Engine::Current().LoadScene(sceneName);
            Hide();
            return;
        }
        c->StartSequence(aa(sceneName, actionEnd));
    });
}

// The parameters are taken by value because the coroutine goes on after its caller has returned,
// and references could then dangle. onComplete runs while the overlay still covers the screen, and
// Hide comes last.
Sequence Loading::aa(std::string sceneName, std::function<void()> onComplete) {
    auto load = Engine::Current().LoadScene(sceneName);
    co_await WaitForLoad(load);
    co_await WaitRealSeconds(0.3);
    if (onComplete) onComplete();
    Hide();
}

void Loading::Hide() {
    // Without a visible overlay there is nothing to fade. This is also the way out after Begin had
    // to load without one.
    if (!IsVisible()) return;
    Loading* overlay = s_instance.Get();
    CanvasGroup* group = Group(overlay);
    // Stops a fade still running on the group, so that two tweens do not write alpha at once.
    Tweens::Kill(group);
    const float fade = overlay->_fadeTime;
    Ref<GameObject> go(overlay->GetGameObject());
    Tweens::ToFloat(
        group, "alpha", [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, fade)
        .SetEase(Ease::Linear)
        .SetDelay(overlay->_hideDelayTime)
        .SetUpdate(UpdateType::Unscaled)
        .OnStart([fade] {
            if (MusicManager::Instance()) MusicManager::SetMusicVolume(1.0f, fade);
        })
        .OnComplete([go] {
            // Switching the object off is what lets Begin accept the next request.
            if (go) go->SetActive(false);
        });
}

}  // namespace zorvane
