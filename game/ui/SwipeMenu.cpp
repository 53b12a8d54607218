/*
 * Keeps a scroll target (scrollPos) apart from the scrollbar's real value and lets the bar glide
 * after it. Start restores the stored focus and hooks the arrows. While the pointer is held,
 * Update copies the bar into scrollPos; once it is released, the bar is pulled to the card nearest
 * to scrollPos. That card becomes the focus, and UpdateLook then eases the children by their
 * distance from it. The arrows just change the focus and scrollPos, and leave the movement to
 * Update.
 */
#include "game/ui/SwipeMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Scrollbar.h"
#include "game/data/StoredEntry.h"

namespace zorvane {

using namespace zv;

namespace {
// Upper limit of the focus index for NextLevel and for a bar pushed past 1. It is a fixed number
// and does not follow the child count.
constexpr int kLastFocus = 15;

// Covers a share of the remaining way, so repeated calls slow down near the goal: with share 0.1,
// a scale of 0.8 going to 1 becomes 0.82, then 0.838.
Vector3 Toward(const Vector3& from, const Vector3& to, float share) {
    return from + (to - from) * share;
}
}  // namespace

ZV_REGISTER(SwipeMenu) {
    t.Field("scrollbar", &SwipeMenu::scrollbar)
        .Field("PrevBtn", &SwipeMenu::PrevBtn)
        .Field("NextBtn", &SwipeMenu::NextBtn)
        .Method("PrevLevel", &SwipeMenu::PrevLevel)
        .Method("NextLevel", &SwipeMenu::NextLevel);
}

void SwipeMenu::ComputePositions() {
    const int n = GetTransform()->ChildCount();
    // Cards are spread evenly over 0 to 1: five children give a distance of 0.25 and positions 0,
    // 0.25, 0.5, 0.75 and 1. With one child or none the distance is 1, which avoids dividing by
    // zero.
    distance = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    pos.assign(static_cast<size_t>(std::max(0, n)), 0.0f);
    for (int i = 0; i < n; ++i) pos[static_cast<size_t>(i)] = static_cast<float>(i) * distance;
}

void SwipeMenu::SetFocus(int index) {
    // The member and the stored entry change together here, so the focus survives a restart.
    focusedChildIndex = index;
    StoredEntry::WriteInt(kFocusKey, index);
}

void SwipeMenu::Start() {
    focusedChildIndex = StoredEntry::ReadInt(kFocusKey).value_or(0);
    gridLayoutGroup = GetComponent<GridLayoutGroup>();
    if (GameObject* bar = scrollbar.Get()) scrollbarComponent = bar->GetComponent<Scrollbar>();
    ComputePositions();
    // UpdateLook fades a child through its CanvasGroup, so children that lack one get it here.
    for (Transform* child : GetTransform()->Children()) {
        if (!child->GetGameObject()->GetComponent<CanvasGroup>())
            child->GetGameObject()->AddComponent<CanvasGroup>();
    }
    // A stored index that no longer fits the list falls back to the first card, which keeps the
    // lookup in pos within range.
    if (focusedChildIndex < 0 || focusedChildIndex >= static_cast<int>(pos.size())) focusedChildIndex = 0;
    if (!pos.empty()) {
        scrollPos = pos[static_cast<size_t>(focusedChildIndex)];
        if (Scrollbar* bar = scrollbarComponent.Get()) bar->SetValue(scrollPos);
    }
    // The arrows move the focus, and the list glides there.
    Ref<SwipeMenu> self(this);
    // The handler holds a Ref and tests it, so a click after this component is gone does nothing.
    // The returned id is kept for OnDestroy.
    if (Button* prev = PrevBtn.Get())
        _prevHook = prev->onClick.Add([self] {
            if (self) self->PrevLevel();
        });
    if (Button* next = NextBtn.Get())
        _nextHook = next->onClick.Add([self] {
            if (self) self->NextLevel();
        });
    const auto& children = GetTransform()->Children();
    for (size_t k = 0; k < children.size(); ++k) UpdateLook(children[k], static_cast<int>(k));
}

void SwipeMenu::OnDestroy() {
    if (Button* prev = PrevBtn.Get()) prev->onClick.Remove(_prevHook);
    if (Button* next = NextBtn.Get()) next->onClick.Remove(_nextHook);
}

void SwipeMenu::PrevLevel() {
    if (focusedChildIndex > 0) SetFocus(focusedChildIndex - 1);
    // Moving scrollPos is enough: the next Update without a press finds this card as the nearest
    // and pulls the bar to it.
    if (focusedChildIndex >= 0 && focusedChildIndex < static_cast<int>(pos.size()))
        scrollPos = pos[static_cast<size_t>(focusedChildIndex)];
}

void SwipeMenu::NextLevel() {
    if (focusedChildIndex < kLastFocus) SetFocus(focusedChildIndex + 1);
    if (focusedChildIndex >= 0 && focusedChildIndex < static_cast<int>(pos.size()))
        scrollPos = pos[static_cast<size_t>(focusedChildIndex)];
}

int SwipeMenu::NearestIndex() const {
    for (size_t i = 0; i < pos.size(); ++i) {
        // The test is strict. With a distance of 0.25, a scrollPos of 0.3 gives index 1, but 0.125
        // lies exactly between two cards and gives -1, as does a position too far outside the
        // list. Callers then leave the bar and focus alone.
        if (std::fabs(scrollPos - pos[i]) < distance / 2) return static_cast<int>(i);
    }
    return -1;
}

void SwipeMenu::Update() {
    // Children may be added or removed after Start, and the positions must match them before
    // NearestIndex and the lookups below use pos.
    if (static_cast<size_t>(GetTransform()->ChildCount()) != pos.size()) ComputePositions();
    Scrollbar* bar = scrollbarComponent.Get();
    if (!bar) return;
    if (Input::GetMouseButton(0)) {
        scrollPos = bar->Value();
    } else if (const int i = NearestIndex(); i >= 0) {
        const float target = pos[static_cast<size_t>(i)];
        // Takes a tenth of the remaining way per frame: from 0.5 towards 0.75 the bar goes to
        // 0.525, then 0.5475. scrollPos stays put meanwhile, so the chosen card does not change
        // during the glide.
        bar->SetValue(bar->Value() + (target - bar->Value()) * 0.1f);
    }
    if (const int i = NearestIndex(); i >= 0) SetFocus(i);
    const auto& children = GetTransform()->Children();
    for (size_t k = 0; k < children.size(); ++k) UpdateLook(children[k], static_cast<int>(k));
    if (bar->Value() < 0)
        SetFocus(0);
    else if (bar->Value() > 1)
        SetFocus(kLastFocus);
}

void SwipeMenu::UpdateLook(Transform* child, int index) {
    GameObject* go = child->GetGameObject();
    auto* group = go->GetComponent<CanvasGroup>();
    const int d = std::abs(index - focusedChildIndex);
    // Far cards are hidden at once and skip the easing below, so they keep their last scale until
    // they come within two places.
    if (d > 2) {
        if (group) group->alpha = 0;
        return;
    }
    const bool card = go->Name() == kCardName;
    Transform* border = card ? child->Find("Border") : nullptr;
    // A card scales just its border, so its other parts keep their size; a child with another
    // name, or without a border, is scaled whole.
    Transform* target = border ? border : child;
    const bool focused = d == 0;
    target->SetLocalScale(
        Toward(target->LocalScale(), focused ? Vector3{1, 1, 1} : Vector3{1, 0.8f, 1}, 0.1f));
    const Vector3 lp = target->LocalPosition();
    target->SetLocalPosition({lp.x, lp.y, focused ? 0.0f : -1.0f});
    // The focused child is drawn over its neighbours: order 10, then 9 and 8.
    if (auto* canvas = go->GetComponent<Canvas>()) canvas->sortingOrder = 10 - d;
    if (card && border) {
        if (auto* g = border->GetGameObject()->GetComponent<Graphic>()) {
            // White for the focused card, 0.5 grey one place away, black two places away.
            const float grey = 1.0f - std::min(static_cast<float>(d) / 2.0f, 1.0f);
            g->color = {grey, grey, grey, 1};
        }
        Transform* first = child->Find("UnSelectedLevel1");
        Transform* second = child->Find("UnSelectedLevel2");
        auto ease = [](Transform* t) {
            t->SetLocalScale(Toward(t->LocalScale(), Vector3{1, 0.8f, 1}, 0.1f));
        };
        // One overlay shows per distance: the first at one place, the second at two. On the
        // focused card both are switched off and put back to full size, so their next shrink
        // starts from 1.
        if (d == 1) {
            if (first) {
                first->GetGameObject()->SetActive(true);
                ease(first);
            }
            if (second) second->GetGameObject()->SetActive(false);
        } else if (d == 2) {
            if (second) {
                second->GetGameObject()->SetActive(true);
                ease(second);
            }
            if (first) first->GetGameObject()->SetActive(false);
        } else {
            for (Transform* t : {first, second}) {
                if (!t) continue;
                t->GetGameObject()->SetActive(false);
                t->SetLocalScale({1, 1, 1});
            }
        }
    }
    // Cards coming back into range fade in gradually, from 0 to 0.1, then 0.19 and so on.
    if (group) group->alpha += (1.0f - group->alpha) * 0.1f;
}

}  // namespace zorvane
