/*
 * Moves a content rectangle inside a view in answer to drags, the wheel, scrollbars and the motion
 * LateUpdate adds. UpdateBounds measures view and content in the view's local space, and
 * CalculateOffset and the normalized positions work from those two rectangles, so they must be
 * fresh before an offset is taken. The pointer handlers move the content or set flags; LateUpdate
 * then glides, springs or snaps it. Last, LateUpdate compares the result with the state it stored
 * before, and updates the scrollbars and raises onValueChanged if something differs.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace zv {

ZV_REGISTER(ScrollRect) {
    // The snap settings, snapTarget and onValueChanged are not registered here.
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

namespace {

// The spring of the elastic edge and of snapping, with no speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    return Mathf::SmoothDamp(current, target, velocity, smoothTime, std::numeric_limits<float>::infinity(), dt);
}

// Resistance for a pull past the end: the result grows with the pull but stays below viewSize.
// With a view of 200, a pull of 100 gives (1 - 1 / 1.275) * 200, about 43. An empty view returns 0
// before the division.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           Mathf::Sign(overStretching);
}

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::OnEnable() {
    HookScrollbars();
}

// Dropping the drag and the speed here keeps a view that is enabled again from carrying on with an
// old gesture.
void ScrollRect::OnDisable() {
    UnhookScrollbars();
    _dragging = false;
    _velocity = {0, 0};
}

// Unhooking first keeps a repeated call from subscribing twice. The hooked scrollbars are
// remembered so that LateUpdate can tell when the public fields point to others.
void ScrollRect::HookScrollbars() {
    UnhookScrollbars();
    _hasPrev = false;  // bring new scrollbars up to date at once
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        _hookedH = h;
        _hookH = h->onValueChanged.Add([this](float v) { SetNormalizedPosition(v, 0); });
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        _hookedV = v;
        _hookV = v->onValueChanged.Add([this](float x) { SetNormalizedPosition(x, 1); });
    }
}

// Works on the remembered scrollbars, not the public fields, because those may already have been
// changed and the handler ids belong to the old ones.
void ScrollRect::UnhookScrollbars() {
    if (Scrollbar* h = _hookedH.Get()) h->onValueChanged.Remove(_hookH);
    if (Scrollbar* v = _hookedV.Get()) v->onValueChanged.Remove(_hookV);
    _hookedH = nullptr;
    _hookedV = nullptr;
}

// Without a view the old bounds stay. Without content the content counts as the view itself, so no
// offset arises.
void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view) return;
    _viewBounds = view->GetRect();
    if (!c) {
        _contentBounds = _viewBounds;
        return;
    }
    // The content's corners in the viewport's space.
    const auto corners = c->GetWorldCorners();
    const Transform* vt = view->GetTransform();
    // The limits start inside out, so the first corner replaces all four.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector3& w : corners) {
        const Vector3 p = vt->InverseTransformPoint(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Vector2 size{x1 - x0, y1 - y0};
    Vector2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    // Content smaller than the view counts as the view's size, around its pivot.
    const Vector2 pivot = c->Pivot();
    // A positive excess means the content is smaller than the view on that axis. With a view 200
    // wide, content 100 wide and pivot.x 0, the centre moves right by 50 and the width becomes
    // 200, so the left edge stays where it was.
    const Vector2 excess = _viewBounds.Size() - size;
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = _viewBounds.width;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = _viewBounds.height;
    }
    _contentBounds = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Returns the correction that brings the content back to its end after a move by `delta`. With a
// view of 0..200 and content of 0..500, a delta of 30 opens a gap on the left and gives -30, while
// -320 leaves the right edge at 180 and gives 20. UpdateBounds makes the content at least as large
// as the view, so both gaps cannot be open at once. The 0.001 margin lets rounding count as
// exactly zero, which LateUpdate tests for.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = _contentBounds.Min(), mx = _contentBounds.Max();
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        const float maxOffset = _viewBounds.XMax() - mx.x;
        const float minOffset = _viewBounds.x - mn.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        const float maxOffset = _viewBounds.YMax() - mx.y;
        const float minOffset = _viewBounds.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// A locked axis keeps its present position whatever the caller asks. The bounds are measured again
// after a move, so a following CalculateOffset sees the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 now = c->AnchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// Leaves a running drag alone. Elastic content that is past its end still springs back, since that
// depends on the offset and not on the speed.
void ScrollRect::StopMovement() {
    _velocity = {0, 0};
    _snapping = false;
    _snapVelocity = {0, 0};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    _velocity = {0, 0};
    _snapping = false;
}

// Records the pointer and content positions that OnDrag measures from; without _dragging set here,
// OnDrag does nothing.
void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // From the press, so the content stays under the pointer once the drag threshold is passed.
    _pointerStartLocal = ViewRect()->ScreenToLocal(data.pressPosition);
    _contentStartPosition = content->AnchoredPosition();
    _dragging = true;
    _snapping = false;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!_dragging || data.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !content)
        return;
    const Vector2 local = ViewRect()->ScreenToLocal(data.position);
    UpdateBounds();
    // Counting from the start of the drag, not from the last event, keeps rounding and the rubber
    // effect from adding up.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // CalculateOffset expects a move relative to where the content is now, not to where the drag
    // began.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The offset has already put the content at its end; taking away the rubber part lets it out
    // again a little. In a view 200 wide, a pull of 100 past the left end shows as about 43.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x = position.x - RubberDelta(offset.x, _viewBounds.width);
        if (offset.y != 0) position.y = position.y - RubberDelta(offset.y, _viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

// The speed gathered during the drag is kept, and LateUpdate glides on with it.
void ScrollRect::OnEndDrag(const PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    _dragging = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = data.scrollDelta;
    delta.y *= -1;
    // A view with one axis follows whichever wheel direction is stronger: a delta of (3, 1)
    // becomes (0, 3) when only vertical is on.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // A wheel notch moves a fixed distance; the content moves against the wheel.
    Vector2 position = content->AnchoredPosition();
    position += delta * (scrollSensitivity * 20.0f);
    // Only the clamped type is corrected here; elastic content may overshoot and is pulled back by
    // LateUpdate.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
    // Makes the spring in the next LateUpdate three times slower, 0.3 instead of 0.1 with the
    // default elasticity, so it fights the wheel less.
    _scrolling = true;
    _snapping = false;
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Catches scrollbars assigned or cleared while the view is running.
    if ((horizontalScrollbar.Get() != _hookedH.Get()) || (verticalScrollbar.Get() != _hookedV.Get()))
        HookScrollbars();
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({0, 0});
    if (!_dragging && dt > 0 && (offset != Vector2{0, 0} || _velocity != Vector2{0, 0})) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring's target is the position where the content's end meets the view's edge.
            // It starts from the glide's own speed, so running past the end turns into the spring
            // without a jolt.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(_velocity, axis);
                float smooth = elasticity;
                if (_scrolling) smooth *= 3.0f;
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(_velocity, axis) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown depend on elapsed time, not on the
                // frame count: at 0.135, a speed of 1000 falls to about 367 after half a second.
                // Speeds below 1 become 0 so that the glide ends.
                At(_velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(_velocity, axis)) < 1) At(_velocity, axis) = 0;
                At(position, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            const Vector2 o = CalculateOffset(position - c->AnchoredPosition());
            position += o;
        }
        SetContentAnchoredPosition(position);
    }
    // The drag's speed is smoothed over frames: with dt 0.02, a fifth of the difference is taken
    // up, and from 0.1 on all of it. Holding the pointer still lets it fade, so a late release
    // does not fling the content. The dt check also guards the division.
    if (_dragging && inertia && dt > 0) {
        const Vector2 v = (c->AnchoredPosition() - _prevPosition) / dt;
        _velocity = _velocity + (v - _velocity) * std::min(1.0f, dt * 10);
    }

    // Settling on a place once the glide is slow.
    if (!_dragging && snapTarget && dt > 0) {
        const Vector2 o = CalculateOffset({0, 0});
        // A snap starts only inside the ends and below the threshold, but once begun it continues
        // without those tests.
        if (_snapping || (o == Vector2{0, 0} && _velocity.Magnitude() < snapSpeedThreshold)) {
            // The target is asked for again each frame, so it may move while the content eases to
            // it; an empty answer ends the snap.
            if (const auto target = snapTarget(*this)) {
                // The glide's speed is handed over once, then cleared below so that the glide does
                // not move the content as well.
                if (!_snapping) _snapVelocity = _velocity;
                _snapping = true;
                _velocity = {0, 0};
                Vector2 position = c->AnchoredPosition();
                for (int axis = 0; axis < 2; ++axis) {
                    At(position, axis) = SmoothDamp(At(position, axis), At(*target, axis),
                                                    At(_snapVelocity, axis), snapSmoothTime, dt);
                }
                // Within half a unit the content lands exactly on the target. A resting view
                // passes through here again each frame, so it follows if the target later shifts.
                if ((position - *target).Magnitude() < 0.5f) {
                    position = *target;
                    _snapping = false;
                    _snapVelocity = {0, 0};
                }
                SetContentAnchoredPosition(position);
            } else {
                _snapping = false;
            }
        }
    }

    const Vector2 now = c->AnchoredPosition();
    // `now` is read before the callbacks run, so a move made by a listener still differs from
    // _prevPosition in the next frame.
    if (!_hasPrev || !(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
        now != _prevPosition) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(NormalizedPosition());
        _prevPosition = now;
        _prevViewBounds = _viewBounds;
        _prevContentBounds = _contentBounds;
        _hasPrev = true;
    }
    _scrolling = false;
}

// The handle's size is the visible share of the content, and it shrinks while the content is past
// its end: a view of 200 over content of 800 gives 0.25, and an overshoot of 40 gives 0.2.
void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        h->SetSize(_contentBounds.width > 0
                       ? Mathf::Clamp01((_viewBounds.width - std::fabs(offset.x)) / _contentBounds.width)
                       : 1);
        h->SetValue(HorizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        v->SetSize(_contentBounds.height > 0
                       ? Mathf::Clamp01((_viewBounds.height - std::fabs(offset.y)) / _contentBounds.height)
                       : 1);
        v->SetValue(VerticalNormalizedPosition());
    }
}

// With a view of 0..200 and content starting at -150 and 500 wide, this is 150 / 300 = 0.5. The
// result is not clamped, so an overshoot gives values outside 0..1. Content that fits has no
// hidden part to divide by and yields 0 or 1.
float ScrollRect::HorizontalNormalizedPosition() {
    UpdateBounds();
    if (_contentBounds.width <= _viewBounds.width + 0.001f)
        return _viewBounds.x > _contentBounds.x ? 1.0f : 0.0f;
    return (_viewBounds.x - _contentBounds.x) / (_contentBounds.width - _viewBounds.width);
}

float ScrollRect::VerticalNormalizedPosition() {
    UpdateBounds();
    if (_contentBounds.height <= _viewBounds.height + 0.001f)
        return _viewBounds.y > _contentBounds.y ? 1.0f : 0.0f;
    return (_viewBounds.y - _contentBounds.y) / (_contentBounds.height - _viewBounds.height);
}

Vector2 ScrollRect::NormalizedPosition() {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// The inverse of the normalized position. For the value 0.5 with 300 units hidden and the view
// starting at 0, the content's low edge belongs at -150, and the anchored position shifts by the
// distance to there. It writes the content directly, so it also moves an axis that is locked for
// dragging.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float hidden = At(_contentBounds.Size(), axis) - At(_viewBounds.Size(), axis);
    const float minPosition = At(_viewBounds.Min(), axis) - value * hidden;
    Vector2 ap = c->AnchoredPosition();
    const float moved = At(ap, axis) + minPosition - At(_contentBounds.Min(), axis);
    // A value that already matches leaves the content alone and does not stop its glide.
    if (std::fabs(At(ap, axis) - moved) > 0.01f) {
        At(ap, axis) = moved;
        c->SetAnchoredPosition(ap);
        At(_velocity, axis) = 0;
        UpdateBounds();
    }
}

// The returned function captures nothing and takes the view as its argument, so it can be shared
// between views.
ScrollRect::SnapTarget ScrollRect::SnapToNearestChild() {
    return [](ScrollRect& s) -> std::optional<Vector2> {
        RectTransform* c = s.content.Get();
        RectTransform* view = s.ViewRect();
        if (!c || !view) return std::nullopt;
        const Transform* vt = view->GetTransform();
        const Vector3 middle =
            vt->TransformPoint({view->GetRect().Center().x, view->GetRect().Center().y, 0});
        const Vector3 viewMiddle = vt->InverseTransformPoint(middle);
        std::optional<Vector2> best;
        float bestDistance = std::numeric_limits<float>::max();
        for (Transform* child : c->GetTransform()->Children()) {
            if (!child->GetGameObject()->ActiveSelf()) continue;
            auto* r = child->GetGameObject()->GetComponent<RectTransform>();
            if (!r) continue;
            const Vector2 cc = r->GetRect().Center();
            const Vector3 p = vt->InverseTransformPoint(child->TransformPoint({cc.x, cc.y, 0}));
            Vector2 d{p.x - viewMiddle.x, p.y - viewMiddle.y};
            // A locked axis adds no distance, and the target keeps the content's present position
            // there.
            if (!s.horizontal) d.x = 0;
            if (!s.vertical) d.y = 0;
            const float distance = d.Magnitude();
            if (distance < bestDistance) {
                bestDistance = distance;
                // Moving the content back by the child's distance centres that child: one 30 right
                // of the middle, with the content at -100, gives -130. On a tie the earlier child
                // wins, and with no usable child the result stays empty.
                best = c->AnchoredPosition() - d;
            }
        }
        return best;
    };
}

}  // namespace zv
