/*
 * Builds a row of slides in Awake and moves it by hand-written motion in Update. A frame either
 * drags the slides with the pointer or, once released, lets a shared speed carry them, first
 * slowed by friction and then driven by a constant acceleration towards x = 0. Scale and opacity
 * are then recomputed from the new positions. _slides, _grabPositions and _authoredScales share
 * one index and must stay the same length.
 */
#include "game/ui/ScrollingSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ScrollingSystem) {
    t.Field("SlidePrefabs", &ScrollingSystem::SlidePrefabs)
        .Field("offset", &ScrollingSystem::offset)
        .Field("FocusedSlideScale", &ScrollingSystem::FocusedSlideScale)
        .Field("UnfocusedSlideScale", &ScrollingSystem::UnfocusedSlideScale)
        .Field("Damping", &ScrollingSystem::Damping)
        .Field("SnapTime", &ScrollingSystem::SnapTime)
        .Field("AlphaOutOrder", &ScrollingSystem::AlphaOutOrder);
}

void ScrollingSystem::Awake() {
    length = static_cast<int>(SlidePrefabs.size());
    if (Camera* cam = Camera::Main())
        screenSize = cam->ScreenToWorldPoint(
            {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), 0});
    for (int i = 0; i < length; ++i) {
        GameObject* prefab = SlidePrefabs[static_cast<size_t>(i)].Get();
        // An empty template leaves a gap in the row, as positions use i, but the slide lists stay
        // in step because nothing is added to either.
        if (!prefab) continue;
        GameObject* slide = Object::Instantiate(prefab, GetTransform());
        slide->SetActive(true);
        Transform* t = slide->GetTransform();
        const Vector3 s = prefab->GetTransform()->LocalScale();
        // Spacing comes from the template's own width: with scale 3 and offset 1 the slides stand
        // at 1, 4 and 7.
        t->SetLocalPosition({s.x * static_cast<float>(i) + offset, 0, 0});
        _slides.emplace_back(slide);
        // Kept because Update overwrites the slide's scale every frame.
        _authoredScales.push_back(t->LocalScale());
    }
    if (!_slides.empty() && _slides[0]) firstSlideScale = _slides[0]->GetTransform()->LocalScale();
    _grabPositions.assign(_slides.size(), Vector3{});
}

float ScrollingSystem::InterpolateScale(float x) const {
    const float half = screenSize.x / 2;
    const float a = half != 0 ? std::fabs(x) / half : 0.0f;
    return UnfocusedSlideScale * a + FocusedSlideScale * (1 - a);
}

void ScrollingSystem::Update() {
    const float dt = Time::DeltaTime();
    if (Camera* cam = Camera::Main()) {
        const Vector2 m = Input::MousePosition();
        mousePosition = cam->ScreenToWorldPoint({m.x, m.y, 0});
    }
    // A press counts within a band around y = 0 as tall as the first slide: a height of 4 accepts
    // y from -2 to 2.
    inBwy = std::fabs(mousePosition.y) <= firstSlideScale.y / 2;
    if (!isDrawerGrabbed && Input::GetMouseButtonDown(0) && inBwy) {
        isDrawerGrabbed = true;
        // Dragging adds the total travel to these saved positions, so rounding errors don't build
        // up from frame to frame.
        for (size_t i = 0; i < _slides.size(); ++i) {
            if (GameObject* s = _slides[i].Get()) _grabPositions[i] = s->GetTransform()->LocalPosition();
        }
        timeTakenToDrag = 0;
        initialMousePosition = mousePosition;
    }
    if (isDrawerGrabbed && Input::GetMouseButton(0)) {
        const float travel = mousePosition.x - initialMousePosition.x;
        for (size_t i = 0; i < _slides.size(); ++i) {
            if (GameObject* s = _slides[i].Get())
                s->GetTransform()->SetLocalPosition(_grabPositions[i] + Vector3{travel, 0, 0});
        }
        timeTakenToDrag += dt;
    } else if (isDrawerGrabbed) {
        isDrawerGrabbed = false;
        displacement = mousePosition.x - initialMousePosition.x;
        // The glide starts at the drag's average speed: 2 units in 0.5 seconds gives 4 units a
        // second. A press released with no drag time gives 0, which avoids a division by zero.
        speed = timeTakenToDrag > 0 ? displacement / timeTakenToDrag : 0.0f;
        TEMPspeed = speed;
        TEMPsimulateInertia = true;
        TEMPisSnap = false;
    }
    if (!isDrawerGrabbed) {
        if (TEMPsimulateInertia && speed != 0) {
            const float before = speed;
            speed -= dt * Damping * (speed > 0 ? 1.0f : -1.0f);
            // Friction that would reverse the motion has used up the speed, so it is set to
            // exactly 0 instead of swinging around it.
            if ((before > 0) != (speed > 0)) {
                speed = 0;
                TEMPsimulateInertia = false;
            }
        }
        if (TEMPisSnap) {
            speed -= retardation * dt;
            GameObject* snapped = ToBeSnapSlide >= 0 && ToBeSnapSlide < static_cast<int>(_slides.size())
                                      ? _slides[static_cast<size_t>(ToBeSnapSlide)].Get()
                                      : nullptr;
            if (!snapped || std::fabs(snapped->GetTransform()->LocalPosition().x) < 0.15f) {
                TEMPisSnap = false;
                speed = 0;
            }
        } else if (std::fabs(speed) <= 0.01f && !_slides.empty()) {
            float best = 0;
            ToBeSnapSlide = -1;
            for (size_t i = 0; i < _slides.size(); ++i) {
                GameObject* s = _slides[i].Get();
                if (!s) continue;
                const float x = s->GetTransform()->LocalPosition().x;
                // The negative index makes the first live slide the starting candidate; on a tie
                // the earlier slide stays.
                if (ToBeSnapSlide < 0 || std::fabs(x) < std::fabs(best)) {
                    best = x;
                    ToBeSnapSlide = static_cast<int>(i);
                }
            }
            const float time = std::max(0.01f, SnapTime);
            // Solves distance = a * t * t / 2 for a. With best = 2 and a time of 1 the
            // acceleration is 4, which covers 2 units in that second.
            retardation = 2 * best / (time * time);
            // A slide within 0.15 of the middle counts as centred; without this margin a new snap
            // would start again and again.
            if (ToBeSnapSlide >= 0 && std::fabs(best) >= 0.15f) TEMPisSnap = true;
        }
        for (const Ref<GameObject>& s : _slides) {
            if (GameObject* g = s.Get()) g->GetTransform()->Translate({speed * dt, 0, 0});
        }
    }
    for (size_t i = 0; i < _slides.size(); ++i) {
        GameObject* g = _slides[i].Get();
        if (!g) continue;
        Transform* t = g->GetTransform();
        const float scale = InterpolateScale(t->LocalPosition().x);
        // Multiplies the authored scale, not the current one, which would shrink further each
        // frame.
        t->SetLocalScale({scale * _authoredScales[i].x, scale * _authoredScales[i].y, 0});
        if (auto* sprite = g->GetComponent<SpriteRenderer>()) {
            // The clamp keeps a negative scale out of pow, which would give NaN for a fractional
            // exponent.
            sprite->color.a = std::pow(std::clamp(scale, 0.0f, 1.0f), AlphaOutOrder);
        }
    }
}

}  // namespace zorvane
