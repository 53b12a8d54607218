// The run's share of replays: below the run's root the score a replay plays back, and on the
// end screen the button that opens the run just recorded in the replay scene (the controller
// hides it at the start, wires it to the scene "Replay" and shows it when it hands the replay
// over at the end of the run).
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"
#include "game/data/Sl.h"
#include "game/run/EndScreen.h"
#include "game/run/Game.h"
#include "game/run/ScoreReplayElement.h"
#include "game/scenes/GameSceneParts.h"
#include "game/ui/MenuWidgets.h"

namespace zorvane::GameSceneParts {

using namespace zv;

void BuildReplayParts(Transform* root, Game& game) {
    GameObject::Create(ScoreReplayElement::kObjectName, root)->AddComponent<ScoreReplayElement>();
    EndScreen* screen = game._endScreen.Get();
    Transform* panel = screen ? screen->GetTransform()->Find("Panel") : nullptr;
    if (!panel) return;
    Button* replay = MenuWidgets::Button(panel, "ReplayButton", Utf8::ToUpper(Sl::GetValue("Replay")), {0, 0},
                                         {300, 100}, MenuColors::Purple, 38, MenuIcon::Film);
    MenuWidgets::Anchor(replay->GetComponent<RectTransform>(), {1, 1}, {-36, -24});
    game._replayButton = replay;
}

}  // namespace zorvane::GameSceneParts
