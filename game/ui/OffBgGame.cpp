/*
 * Keeps the scene's shared background reachable through one static instance, set in Start, and
 * hides it on request.
 */
#include "game/ui/OffBgGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(OffBgGame) {
    t.Field("bg", &OffBgGame::bg).Method("SetOffBackground", &OffBgGame::SetOffBackground);
}

void OffBgGame::Start() {
    s_instance = this;
}

void OffBgGame::SetOffBackground() {
    // An unset or destroyed background is skipped.
    if (GameObject* g = bg.Get()) g->SetActive(false);
}

}  // namespace zorvane
