/*
 * Places the current page of tiles on a circle, hides the tiles of other pages and fades the page
 * in. Enabling, both layout passes and the next-page button lead to CalculateRadial, which
 * positions the tiles and restarts FadeIn, and that starts a PopIn for each tile.
 * currentStartIndex selects the page; Start and OnButtonClick pass it on to the dial. CanChange
 * blocks further taps from a page turn until FadeIn has run through the page, and delayTime is the
 * wait before a tile appears.
 */
#include "game/ui/RadialLayout.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/ui/Prev.h"
#include "game/ui/ScrollElement.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(RadialLayout) {
    t.Field("WindowTitle", &RadialLayout::WindowTitle)
        .Field("fDistance", &RadialLayout::fDistance)
        .Field("button", &RadialLayout::button)
        .Field("minAngle", &RadialLayout::minAngle)
        .Field("maxAngle", &RadialLayout::maxAngle)
        .Field("startAngle", &RadialLayout::startAngle)
        .Method("OnButtonClick", &RadialLayout::OnButtonClick)
        .Method("CalculateRadial", &RadialLayout::CalculateRadial);
}

namespace {

// Adds the group on first use, so tiles need not carry one.
CanvasGroup* GroupOf(Transform* t) {
    GameObject* go = t->GetGameObject();
    auto* group = go->GetComponent<CanvasGroup>();
    return group ? group : go->AddComponent<CanvasGroup>();
}

}  // namespace

// The count comes from the data lists, not the hierarchy, so it can exceed the number of children;
// the loops over tiles check both limits. The titles are compared exactly, so a changed title text
// falls through to the child count.
int RadialLayout::GetChildCountBasedOnWindowTitle() const {
    const std::string title = WindowTitle ? WindowTitle->GetText() : std::string();
    if (title == "CHARACTER SELECT") return static_cast<int>(GameData::listNameDoll.size());
    if (title == "VEHICLE SELECT") return static_cast<int>(GameData::listNameVehicle.size()) + 1;
    if (title == "PROPS SELECT") return static_cast<int>(GameData::listNameProp.size()) + 1;
    return static_cast<int>(GetTransform()->ChildCount());
}

// From ten items on, the arc is cut into nine steps: the default 0 to 180 degrees give 20 per
// tile, so seven tiles from startAngle 30 stand at 30, 50 and so on up to 150. Below ten, the arc
// is divided by `n`, which must not be 0; CalculateRadial returns before that.
float RadialLayout::AngleStep(int n) const {
    return (maxAngle - minAngle) / (n >= 10 ? 9.0f : static_cast<float>(n));
}

size_t RadialLayout::SettingsHash() const {
    size_t h = std::hash<float>{}(fDistance);
    for (float f : {minAngle, maxAngle, startAngle}) h = h * 31 + std::hash<float>{}(f);
    // The page's first index is mixed in with the settings, so turning the page alters the hash as
    // well.
    return h * 31 + static_cast<size_t>(currentStartIndex);
}

void RadialLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateRadial();
}

void RadialLayout::CalculateLayoutInputVertical() {
    CalculateRadial();
}

void RadialLayout::CalculateRadial() {
    const int n = GetChildCountBasedOnWindowTitle();
    totalChildCount = n;
    if (n <= 0) return;
    Transform* self = GetTransform();
    const int childCount = static_cast<int>(self->ChildCount());
    Transform* next = button ? button->GetTransform() : nullptr;
    for (int i = 0; i < n && i < childCount; ++i) {
        Transform* child = self->GetChild(i);
        // Tiles start invisible and PopIn raises their alpha. The next-page button is left out
        // because FadeIn skips it and it would stay invisible.
        if (child != next) GroupOf(child)->alpha = 0.0f;
    }
    const int pageSize = PageSize(n);
    const float step = AngleStep(n);
    float theta = startAngle;
    for (int i = 0; i < n && i < childCount; ++i) {
        Transform* child = self->GetChild(i);
        // The button uses up no angle: theta advances just for placed tiles.
        if (child == next) continue;
        GameObject* go = child->GetGameObject();
        if (i >= currentStartIndex && i < currentStartIndex + pageSize) {
            go->SetActive(true);
            const float rad = theta * std::numbers::pi_v<float> / 180.0f;
            if (auto* rect = go->GetComponent<RectTransform>()) {
                // Centred anchors and pivot make the position below count from the middle of the
                // arc's circle.
                rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rect->SetPivot({0.5f, 0.5f});
            }
            child->SetLocalPosition({std::cos(rad) * fDistance, std::sin(rad) * fDistance, 0});
            // The tile is turned a quarter turn beyond its radius: one standing at 30 degrees gets
            // a rotation of 120.
            child->SetLocalEulerAngles({0, 0, theta + 90.0f});
            theta += step;
        } else {
            go->SetActive(false);
        }
    }
    // A fade still running from an earlier layout is dropped first; otherwise two would work on
    // the same tiles.
    StopAllSequences();
    StartSequence(FadeIn());
    // The icons of the page stand upright on the arc.
    float angle = startAngle + 90.0f;
    for (int k = 0; k < pageSize; ++k) {
        // The remainder keeps the index valid on a short last page: with 20 items and a page from
        // 14, the seventh step gives 20 % 20 = 0, a tile that is hidden at that point.
        const int index = (currentStartIndex + k) % n;
        if (index < childCount) {
            if (auto* tile = self->GetChild(index)->GetGameObject()->GetComponent<ScrollElement>())
                tile->RotateImage(angle);
        }
        angle += step;
    }
}

// Tiles start 0.1 seconds apart and each then waits delayTime, so with 0.5 the first appears after
// about 0.5 seconds and the second after about 0.6.
Sequence RadialLayout::FadeIn() {
    Transform* self = GetTransform();
    for (int i = currentStartIndex; i < currentStartIndex + 7 && i < totalChildCount; ++i) {
        if (i < static_cast<int>(self->ChildCount())) {
            Transform* child = self->GetChild(i);
            if (!button || child != button->GetTransform())
                StartSequence(PopIn(Ref<RectTransform>(child->GetGameObject()->GetComponent<RectTransform>()),
                                    delayTime));
        }
        co_await WaitSeconds(0.1);
    }
    co_await NextFrame();
    CanChange = true;
    // OnButtonClick sets the delay to 0 for a turned page; this restores it for the next layout.
    delayTime = 0.5f;
}

// The tile can be destroyed during a wait, so the reference is tested again after each one, before
// `t` and `group` are used.
Sequence RadialLayout::PopIn(Ref<RectTransform> child, float delay) {
    if (!child) co_return;
    co_await WaitSeconds(delay);
    if (!child) co_return;
    Transform* t = child->GetTransform();
    // The tiles rest at scale 1 (a pop-in cut short by a new layout must not leave its bump).
    const Vector3 start{1, 1, 1};
    CanvasGroup* group = GroupOf(t);
    for (float elapsed = 0; elapsed < 0.1f; elapsed += Time::DeltaTime()) {
        if (!child) co_return;
        const float share = elapsed / 0.1f;
        group->alpha = Mathf::Clamp01(share);
        const float bump = Mathf::Clamp01(std::sin(std::numbers::pi_v<float> * share));
        // The scale begins at 1.2, falls to 1 halfway and rises towards 1.2 again; the last line
        // of the method sets it back to 1.
        t->SetLocalScale(start * (1.2f - 0.2f * bump));
        co_await NextFrame();
    }
    if (!child) co_return;
    group->alpha = 1.0f;
    t->SetLocalScale(start);
}

void RadialLayout::OnButtonClick() {
    if (!CanChange) return;
    CanChange = false;
    delayTime = 0;
    // With 20 items the pages begin at 0, 7 and 14; the next step, 21, is past the end and returns
    // to 0.
    currentStartIndex += 7;
    if (currentStartIndex >= totalChildCount) currentStartIndex = 0;
    if (Prev* dial = Prev::Instance()) {
        // The index must be set before the animation call, which redraws the ownership marks from
        // it.
        dial->startElementIndex = currentStartIndex;
        dial->PlayDialbuttonsNextPage();
    }
    CalculateRadial();
}

// Counts children by their own active flag, including the next-page button when it is active.
int RadialLayout::GetActiveChildCount() const {
    int count = 0;
    for (Transform* c : GetTransform()->Children()) count += c->GetGameObject()->ActiveSelf() ? 1 : 0;
    return count;
}

// The two halves meet at 0.5, where both give 0.5; an input of 0.25 gives 0.125 and 0.75 gives
// 0.875.
float RadialLayout::EaseInOutQuad(float t) {
    return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1;
}

// One full turn, clockwise when Next is set, with a swell to 1.1 times the size at half time. At a
// quarter of the time the turn is 45 degrees and the scale 1.05. The starting rotation and scale
// are put back exactly at the end, so frame timing leaves no drift.
Sequence RadialLayout::RotateAndScaleOverTime(float duration) {
    Transform* t = GetTransform();
    const Vector3 startScale = t->LocalScale();
    const Vector3 startEuler = t->LocalEulerAngles();
    const float turn = Next ? -360.0f : 360.0f;
    for (float elapsed = 0; elapsed < duration; elapsed += Time::DeltaTime()) {
        const float share = duration > 0 ? elapsed / duration : 1.0f;
        t->SetLocalEulerAngles({startEuler.x, startEuler.y, startEuler.z + turn * EaseInOutQuad(share)});
        const float grow = share < 0.5f ? share * 2 : (1 - share) * 2;
        t->SetLocalScale(startScale * (1.0f + 0.1f * grow));
        co_await NextFrame();
    }
    t->SetLocalEulerAngles(startEuler);
    t->SetLocalScale(startScale);
    CanChange = true;
}

void RadialLayout::OnEnable() {
    LayoutGroup::OnEnable();
    currentStartIndex = 0;
    totalChildCount = GetChildCountBasedOnWindowTitle();
    CalculateRadial();
    if (Button* next = button.Get()) {
        Ref<RadialLayout> self(this);
        // The hook is kept so that OnDisable removes just this listener; without that, each new
        // enabling would add one more.
        _buttonHook = next->onClick.Add([self] {
            if (self) self->OnButtonClick();
        });
    }
    delayTime = 0.5f;
}

void RadialLayout::OnDisable() {
    LayoutGroup::OnDisable();
    if (Button* next = button.Get()) next->onClick.Remove(_buttonHook);
    _buttonHook = 0;
}

void RadialLayout::Start() {
    currentStartIndex = 0;
    if (Prev* dial = Prev::Instance()) dial->startElementIndex = 0;
}

}  // namespace zorvane
