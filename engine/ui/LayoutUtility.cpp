/*
 * Answers how large a rectangle wants to be by asking the enabled components on its object. The
 * three size queries share Get, which lets the highest priority win and takes the larger value on
 * a tie. Axis 0 is the width; any other value reads the height.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutLookup.h"

namespace zv {

namespace {

enum class Prop { Min, Preferred, Flexible };

float Get(const RectTransform* rect, int axis, Prop prop, float fallback) {
    if (!rect) return 0;
    float best = fallback;
    int bestPriority = -1000000;
    auto consider = [&](float v, int priority) {
        // An unset value returns before it touches the priority, so a lower one can still supply
        // the size. A LayoutElement of priority 1 with preferredWidth -1 leaves an image's 64 in
        // place, while 30 would win although it is smaller.
        if (v < 0) return;
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else if (priority == bestPriority && v > best) {
            best = v;
        }
    };
    for (const auto& c : rect->GetGameObject()->Components()) {
        if (!c->Enabled() || c->IsDestroying()) continue;
        if (const ILayoutElement* e = AsLayoutElement(c.get())) {
            // Only strictly lower priorities are skipped, because equal ones still compete by
            // size.
            if (e->LayoutPriority() < bestPriority) continue;
            float v = -1;
            switch (prop) {
                case Prop::Min:
                    v = axis == 0 ? e->MinWidth() : e->MinHeight();
                    break;
                case Prop::Preferred:
                    v = axis == 0 ? e->PreferredWidth() : e->PreferredHeight();
                    break;
                case Prop::Flexible:
                    v = axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight();
                    break;
            }
            consider(v, e->LayoutPriority());
        } else if (const Graphic* g = AsType<Graphic>(c.get())) {
            // A graphic asks for its own size (priority 0) and nothing else.
            if (prop == Prop::Preferred) {
                const Vector2 p = g->PreferredSize();
                consider(axis == 0 ? p.x : p.y, 0);
            } else if (prop == Prop::Min) {
                consider(0, 0);
            }
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return Get(rect, axis, Prop::Min, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // The preferred size is raised to the minimum: a minimum of 100 and a preference of 40 give
    // 100.
    return std::max(GetMinSize(rect, axis), Get(rect, axis, Prop::Preferred, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Get(rect, axis, Prop::Flexible, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // A missing rectangle counts as ignored, so callers can skip it without a check of their own.
    if (!rect) return true;
    for (const auto& c : rect->GetGameObject()->Components()) {
        if (!c->Enabled() || c->IsDestroying()) continue;
        if (auto* e = AsType<LayoutElement>(c.get()); e && e->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace zv
