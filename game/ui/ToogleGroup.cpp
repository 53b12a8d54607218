/*
 * Start adds a logging handler to the toggles that are set and keeps each handler's id, which
 * OnDestroy uses to remove them again.
 */
#include "game/ui/ToogleGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Toggle.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ToogleGroup) {
    t.Field("toggles", &ToogleGroup::toggles);
}

void ToogleGroup::Start() {
    for (const Ref<Toggle>& ref : toggles) {
        Toggle* toggle = ref.Get();
        if (!toggle) continue;
        Ref<Toggle> self(toggle);
        const int id = static_cast<int>(toggle->onValueChanged.Add([self](bool on) {
            Log::Message(on ? "True" : "False");
            if (Toggle* t = self.Get()) Log::Message(t->GetGameObject()->Name());
        }));
        // The toggle is kept as a Ref beside its id because it may be destroyed before this group;
        // OnDestroy tests it before removing the handler.
        _hooks.emplace_back(toggle, id);
    }
}

void ToogleGroup::OnDestroy() {
    for (auto& [toggle, id] : _hooks) {
        if (Toggle* t = toggle.Get()) t->onValueChanged.Remove(id);
    }
    _hooks.clear();
}

}  // namespace zorvane
