/*
 * Works out what the canvas groups on an object and above it add up to. One shared walk climbs the
 * parents and hands each enabled group to a callback. The three queries differ only in how they
 * combine the values, and with no group found they give full alpha and full permission.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentLookup.h"

namespace zv {

ZV_REGISTER(CanvasGroup) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// A group that ignores its parents ends the climb only after the other groups on the same object
// have counted. A callback that returns false ends it at once.
template <class F>
void ForGroups(const GameObject* go, F&& f) {
    for (const GameObject* g = go; g; g = g->ParentObject()) {
        bool stop = false;
        for (const auto& c : g->Components()) {
            auto* group = AsType<CanvasGroup>(c.get());
            if (!group || !group->Enabled() || group->IsDestroying()) continue;
            if (!f(*group)) return;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* go) {
    float a = 1.0f;
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
    ForGroups(go, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) {
        ok = ok && g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) {
        ok = ok && g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace zv
