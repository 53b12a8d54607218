/*
 * Connects the replay list to the replay scene. Start lets the panel build its tiles and then
 * listens for clicks; a click loads the replay, stores what the next scene needs in App and asks
 * Loading for the scene. OnDestroy takes the listener off again.
 */
#include "game/ui/ReplaysScreen.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "game/data/App.h"
#include "game/data/Sl.h"
#include "game/replay/ReplayManager.h"
#include "game/ui/Loading.h"
#include "game/ui/MessageBox.h"
#include "game/ui/ReplayScrollElement.h"
#include "game/ui/ReplaySelectPanel.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ReplaysScreen) {
    t.Field("_replaySelectPanel", &ReplaysScreen::_replaySelectPanel);
}

void ReplaysScreen::Start() {
    ReplaySelectPanel* panel = _replaySelectPanel.Get();
    if (!panel) return;
    panel->Init();
    // The listener holds a Ref instead of this, so a click arriving after the screen is gone does
    // nothing.
    const Ref<ReplaysScreen> self(this);
    _clickHook = panel->ElementClick.Add([self](ReplayScrollElement* element) {
        if (ReplaysScreen* screen = self.Get()) screen->OnElementClick(element);
    });
}

void ReplaysScreen::OnDestroy() {
    if (ReplaySelectPanel* panel = _replaySelectPanel.Get()) panel->ElementClick.Remove(_clickHook);
}

void ReplaysScreen::OnElementClick(ReplayScrollElement* element) {
    if (!element || element->IsUnreadable() || Loading::IsVisible()) return;
    // Read now, so that a damaged file is reported here rather than as an empty replay.
    std::string error;
    std::optional<Replay> replay = ReplayManager::LoadReplay(element->ReplayName(), &error);
    // Only a missing replay with an error text counts as damaged; without a text the scene is
    // still opened, with a null replay.
    if (!replay && !error.empty()) {
        element->MarkUnreadable();
        MessageBox::Show(Sl::Format(Sl::GetValue("ReplayUnreadableDialog"), element->ReplayName()));
        return;
    }
    App::SetReplayFromMenu(true);
    App::SetReplayData(element->ReplayData());
    // Shared ownership lets the callback be copied without copying the replay itself.
    std::shared_ptr<Replay> current = replay ? std::make_shared<Replay>(std::move(*replay)) : nullptr;
    Loading::Load("Replay", [current] { App::SetReplay(current); });
}

}  // namespace zorvane
