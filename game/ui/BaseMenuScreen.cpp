/*
 * Fades a menu screen in and out by tweening the alpha of its canvas group. Show activates the
 * object first and makes the group interactable when the fade ends; Hide deactivates the object
 * only after its fade, so the screen stays visible until then.
 */
#include "game/ui/BaseMenuScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(BaseMenuScreen) {
    t.Field("_showBack", &BaseMenuScreen::_showBack);
}

zv::CanvasGroup* BaseMenuScreen::CanvasGroup() {
    if (!_canvasGroup) {
        _canvasGroup = GetComponent<zv::CanvasGroup>();
        if (!_canvasGroup) _canvasGroup = GetGameObject()->AddComponent<zv::CanvasGroup>();
    }
    return _canvasGroup.Get();
}

void BaseMenuScreen::Show(float time) {
    zv::CanvasGroup* group = CanvasGroup();
    // Ends any fade still running on this group, so that two tweens do not write the same alpha.
    Tweens::Kill(group);
    GetGameObject()->SetActive(true);
    group->alpha = 0.0f;
    Ref<zv::CanvasGroup> ref(group);
    Tweens::ToFloat(
        group, "alpha", [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, time)
        .SetEase(Ease::CubicOut)
        .SetUpdate(UpdateType::Unscaled)
        .OnComplete([ref] {
            if (ref) ref->interactable = true;
        });
}

void BaseMenuScreen::Hide(float time) {
    zv::CanvasGroup* group = CanvasGroup();
    Tweens::Kill(group);
    group->alpha = 1.0f;
    // Held by Ref because the screen may be destroyed before the fade completes.
    Ref<GameObject> go(GetGameObject());
    Tweens::ToFloat(
        group, "alpha", [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, time)
        .SetEase(Ease::CubicOut)
        .SetUpdate(UpdateType::Unscaled)
        .OnComplete([go] {
            if (go) go->SetActive(false);
        });
}

}  // namespace zorvane
