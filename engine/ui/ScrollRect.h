#pragma once
// A scroll view: the content rectangle moves inside the viewport as the pointer drags it,
// glides on (inertia), springs back past its ends (elastic) or stops at them (clamped), and
// follows the wheel. Scrollbars are kept up to date and can move it. `snapTarget` lets a
// view settle on a place once the glide has slowed down: it returns the content's anchored
// position to ease to (SnapToNearestChild() settles on the child nearest the middle).
// Content and viewport are expected to be upright and unscaled relative to each other.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace zv {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ZV_COMPONENT(ScrollRect, Component)
  public:
    using SnapTarget = std::function<std::optional<Vector2>(ScrollRect&)>;

    Ref<RectTransform> content;
    // The visible window; this object's own rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    Event<Vector2> onValueChanged;
    SnapTarget snapTarget;
    // The snap starts once the glide is slower than this (canvas units per second).
    float snapSpeedThreshold = 200.0f;
    float snapSmoothTime = 0.1f;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement();
    bool IsDragging() const { return _dragging; }
    bool IsSnapping() const { return _snapping; }
    // 0..1 along each axis (0: left / bottom end shown).
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 v);
    float HorizontalNormalizedPosition();
    float VerticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    RectTransform* ViewRect() const;

    static SnapTarget SnapToNearestChild();

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

  private:
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars(Vector2 offset);
    void HookScrollbars();
    void UnhookScrollbars();

    Rect _viewBounds, _contentBounds;
    Vector2 _velocity{0, 0};
    bool _dragging = false;
    bool _scrolling = false;
    bool _snapping = false;
    Vector2 _snapVelocity{0, 0};
    Vector2 _pointerStartLocal{0, 0};
    Vector2 _contentStartPosition{0, 0};
    Vector2 _prevPosition{0, 0};
    Rect _prevViewBounds, _prevContentBounds;
    bool _hasPrev = false;
    Ref<Scrollbar> _hookedH, _hookedV;
    int _hookH = 0, _hookV = 0;
};

}  // namespace zv
