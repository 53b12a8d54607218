/*
 * Start takes a snapshot of the children, their borders and their even positions from 0 to 1, then
 * moves the bar to the stored focus. Update first scales the borders by their distance from the
 * middle point. It then either samples the bar, while it is held or still moving, or pulls it to
 * the card around the settled scrollPos and stores that card as the focus.
 */
#include "game/ui/SwipeMenuverII.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/ui/Scrollbar.h"
#include "game/data/StoredEntry.h"
#include "game/ui/SwipeMenu.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(SwipeMenuverII) {
    t.Field("scrollbar", &SwipeMenuverII::scrollbar)
        .Field("MiddlePoint", &SwipeMenuverII::MiddlePoint)
        .Field("scrollPosChangeAmount", &SwipeMenuverII::scrollPosChangeAmount);
}

void SwipeMenuverII::Start() {
    if (GameObject* middle = MiddlePoint.Get()) middlePointPosition = middle->GetTransform()->Position();
    focusedChildIndex = StoredEntry::ReadInt(SwipeMenu::kFocusKey).value_or(0);
    if (GameObject* bar = scrollbar.Get()) scrollbarComponent = bar->GetComponent<Scrollbar>();
    for (Transform* child : GetTransform()->Children()) {
        childElements.emplace_back(child->GetGameObject());
        // An entry is added even when there is no border, so the same index fits childElements,
        // borderTransforms and distances.
        borderTransforms.emplace_back(child->Find("Border"));
    }
    const size_t n = childElements.size();
    distances.assign(n, 0.0f);
    distance = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    pos.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) pos[i] = static_cast<float>(i) * distance;
    if (focusedChildIndex < 0 || focusedChildIndex >= static_cast<int>(n)) focusedChildIndex = 0;
    if (n > 0) {
        scrollPos = pos[static_cast<size_t>(focusedChildIndex)];
        if (Scrollbar* bar = scrollbarComponent.Get()) bar->SetValue(scrollPos);
    }
}

void SwipeMenuverII::Update() {
    for (size_t i = 0; i < childElements.size(); ++i) {
        GameObject* child = childElements[i].Get();
        if (!child) continue;
        distances[i] = Vector3::Distance(middlePointPosition, child->GetTransform()->Position());
        if (Transform* border = borderTransforms[i].Get()) {
            // Scale is 1 up to a distance of 0.1 and falls in a straight line from there: at
            // 1957.6, t is 0.1 and the scale 0.5.
            const float t = std::clamp((distances[i] - 0.1f) / 19575.0f, 0.0f, 1.0f);
            const float s = 1.0f - 5.0f * t;
            border->SetLocalScale({s, s, 1});
        }
    }
    Scrollbar* bar = scrollbarComponent.Get();
    if (!bar) return;
    // Settled means that the last two samples differ by no more than scrollPosChangeAmount.
    // Sampling stops during the snap, so the bar's own glide does not count as movement; the next
    // press starts it again.
    if (!Input::GetMouseButton(0) && std::fabs(scrollPos - previousScrollPos) <= scrollPosChangeAmount) {
        for (size_t i = 0; i < pos.size(); ++i) {
            if (scrollPos > pos[i] - distance / 2 && scrollPos < pos[i] + distance / 2) {
                bar->SetValue(bar->Value() + (pos[i] - bar->Value()) * 0.15f);
                focusedChildIndex = static_cast<int>(i);
                StoredEntry::WriteInt(SwipeMenu::kFocusKey, focusedChildIndex);
                break;
            }
        }
    } else {
        previousScrollPos = scrollPos;
        scrollPos = bar->Value();
    }
}

}  // namespace zorvane
