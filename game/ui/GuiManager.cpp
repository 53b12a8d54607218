/*
 * Toggles the spin panel and slides one back button in step with it. Start records where the
 * button stands, so it must run before MenuToSpin, which tweens back to that spot. SpinToMenu
 * tweens 500 units to the right of the current position and hides the button at the end.
 */
#include "game/ui/GuiManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(GuiManager) {
    t.Field("_spinPanel", &GuiManager::_spinPanel)
        .Field("_panelMainScreen", &GuiManager::_panelMainScreen)
        .Field("_backButton", &GuiManager::_backButton)
        .Method("MenuToSpin", &GuiManager::MenuToSpin)
        .Method("SpinToMenu", &GuiManager::SpinToMenu);
}

void GuiManager::Start() {
    s_instance = this;
    if (Button* back = _backButton.Get()) _backStart = back->GetTransform()->Position();
}

void GuiManager::OnDestroy() {
    // Start replaces the instance unconditionally, so an older copy destroyed later must not clear
    // a newer one.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void GuiManager::MenuToSpin() {
    if (GameObject* spin = _spinPanel.Get()) spin->SetActive(true);
    Button* back = _backButton.Get();
    if (!back) return;
    back->GetGameObject()->SetActive(true);
    Tweens::Move(back->GetTransform(), _backStart, 0.5f).SetEase(Ease::BackOut).SetUpdate(UpdateType::Unscaled);
}

void GuiManager::SpinToMenu() {
    if (GameObject* spin = _spinPanel.Get()) spin->SetActive(false);
    if (GameObject* main = _panelMainScreen.Get()) main->SetActive(true);
    Button* back = _backButton.Get();
    if (!back) return;
    // The completion callback runs half a second later, so it holds a Ref and tests it before use.
    Ref<GameObject> go(back->GetGameObject());
    Tweens::Move(back->GetTransform(), back->GetTransform()->Position() + Vector3{500, 0, 0}, 0.5f)
        .SetEase(Ease::BackOut)
        .SetUpdate(UpdateType::Unscaled)
        .OnComplete([go] {
            if (go) go->SetActive(false);
        });
}

}  // namespace zorvane
