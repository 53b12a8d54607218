// The slide movements of App: buttons and panels moving in and out of the screen.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/data/App.h"

namespace zorvane {

namespace {

// Empty until SetFadeTimeSource is called. Being static inside a function, it is constructed on
// first use, whatever the order of static initialisation.
std::function<float()>& FadeTimeSource() {
    static std::function<float()> source;
    return source;
}

// Drawn anew for each slide, so elements started together arrive at different moments.
float SlideTime() {
    return zv::Random::Range(0.35f, 0.7f);
}

void SlideIn(zv::Transform* t, const zv::Vector3& offset, bool withDelay) {
    if (!t) return;
    zv::GameObject* go = t->GetGameObject();
    // The source is tested first because calling an empty std::function throws.
    const float delay = withDelay && FadeTimeSource() ? FadeTimeSource()() : 0.0f;
    go->SetActive(false);
    // The object may be destroyed during the delay, so the callback holds a checked reference
    // instead of the raw pointer.
    zv::Ref<zv::GameObject> object(go);
    // From() makes the given point the start and the present position the end: an element at (100,
    // 50) with offset (0, 300) travels from (100, 350) to (100, 50).
    zv::Tweens::Move(t, t->Position() + offset, SlideTime())
        .From()
        .SetEase(zv::Ease::BackOut)
        .SetUpdate(zv::UpdateType::Unscaled)
        .SetDelay(delay)
        .OnStart([object] {
            if (object) object->SetActive(true);
        });
}

void SlideOut(zv::Transform* t, const zv::Vector3& offset) {
    if (!t) return;
    // The element must be standing at its resting place when this is called, since this position
    // is what gets restored.
    const zv::Vector3 rest = t->Position();
    zv::Ref<zv::Transform> transform(t);
    zv::Tweens::Move(t, rest + offset, SlideTime())
        .SetEase(zv::Ease::BackOut)
        .SetUpdate(zv::UpdateType::Unscaled)
        .OnComplete([transform, rest] {
            if (!transform) return;
            // Hidden before it is moved back, so the jump to the resting place is not seen.
            transform->GetGameObject()->SetActive(false);
            transform->SetPosition(rest);
        });
}

}  // namespace

void App::TweenFromTop(zv::Transform* trnsfrm, bool withDelay) {
    SlideIn(trnsfrm, {0, 300, 0}, withDelay);
}
void App::TweenFromBottom(zv::Transform* trnsfrm, bool withDelay) {
    SlideIn(trnsfrm, {0, -500, 0}, withDelay);
}
void App::TweenFromRight(zv::Transform* trnsfrm, bool withDelay) {
    SlideIn(trnsfrm, {500, 0, 0}, withDelay);
}
void App::TweenFromLeft(zv::Transform* trnsfrm, bool withDelay) {
    SlideIn(trnsfrm, {-350, 0, 0}, withDelay);
}
void App::TweenToBottom(zv::Transform* trnsfrm) {
    SlideOut(trnsfrm, {0, -600, 0});
}
void App::TweenToRight(zv::Transform* trnsfrm) {
    SlideOut(trnsfrm, {500, 0, 0});
}
void App::TweenToLeft(zv::Transform* trnsfrm) {
    SlideOut(trnsfrm, {-350, 0, 0});
}

void App::SetFadeTimeSource(std::function<float()> fadeTime) {
    FadeTimeSource() = std::move(fadeTime);
}

}  // namespace zorvane
