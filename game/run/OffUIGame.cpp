/*
 * Polls the keyboard each frame and, when K is released, hides the HUD for good: nothing here
 * shows it again, and unset references are skipped.
 */
#include "game/run/OffUIGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Image.h"
#include "game/run/PowerBar.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(OffUIGame) {
    t.Field("coin", &OffUIGame::coin)
        .Field("score", &OffUIGame::score)
        .Field("label", &OffUIGame::label)
        .Field("textEject", &OffUIGame::textEject)
        .Field("textPlay", &OffUIGame::textPlay)
        .Field("pause", &OffUIGame::pause)
        .Field("eject", &OffUIGame::eject)
        .Field("powerBar", &OffUIGame::powerBar)
        .Field("play", &OffUIGame::play)
        .Field("bar", &OffUIGame::bar)
        .Method("HideHud", &OffUIGame::HideHud);
}

void OffUIGame::Update() {
    if (Input::GetKeyUp(KeyCode::K)) HideHud();
}

void OffUIGame::HideHud() {
    for (const Ref<GameObject>* go : {&coin, &score, &label, &textEject, &textPlay}) {
        if (GameObject* g = go->Get()) g->SetActive(false);
    }
    const Color clear{1, 1, 1, 0};
    // Only the colour changes here, so these objects stay active.
    for (const Ref<Image>* image : {&pause, &eject, &powerBar, &play}) {
        if (Image* i = image->Get()) i->color = clear;
    }
    // PowerBar::SetValue paints its image from two end colours, so without clearing those the next
    // value would bring the bar back.
    if (PowerBar* b = bar.Get()) b->SetColorBar();
}

}  // namespace zorvane
