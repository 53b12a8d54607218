#pragma once
// The rectangle of an interface element: anchors in its parent's rectangle, a pivot, the
// pivot's offset from the anchors and a size difference, as interface layouts are usually
// described.
//
// How it drives the object's Transform (the rule every interface element follows):
//  - The Transform's local x and y are the pivot's place in the parent's local space, whose
//    origin is the parent's pivot: local = anchor reference point + anchored position.
//    Local z, rotation and scale belong to the Transform alone and turn and scale the
//    rectangle around its pivot.
//  - The anchored position is kept here. Whoever writes either side, the other follows: a
//    move of the Transform (a tween, SetPosition, SetParent keeping the world pose) is
//    folded into the anchored position the next time it is read or the interface is laid
//    out; setting the anchored position, anchors, pivot or size writes the Transform at once.
//  - When the parent's rectangle changes (a window resize, a layout), the anchored
//    position stays and the Transform moves.
//  - A template's RectTransform fields win over its node's position when the tree is built.
// A root canvas sits at the middle of the screen with the canvas scale, so world
// coordinates of interface objects are screen pixels from the bottom-left corner.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace zv {

class RectTransform : public Component {
    ZV_COMPONENT(RectTransform, Component)
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    void Awake() override;

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Corners relative to the anchors (left-bottom and right-top).
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Fills the parent, less `inset` on every side.
    void Stretch(float inset = 0.0f);
    // The size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both ends at one edge of the parent, `inset` from it, with that size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in the object's own space (origin at the pivot), in canvas units.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Corners in world space (screen pixels under a canvas): bottom-left, bottom-right,
    // top-right, top-left.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned world rectangle around the corners.
    Rect WorldRect() const;
    // A screen point in the object's own space (the plane of the rectangle).
    Vector2 ScreenToLocal(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // The parent's rectangle transform, or nullptr.
    RectTransform* ParentRect() const;
    // The point in the parent's space the anchored position counts from.
    Vector2 AnchorReference() const;
    // Writes the Transform from the anchored position (after picking up outside moves).
    void Place() const;
    // Place() for every rectangle below this one.
    void PlaceChildren() const;

  private:
    void Sync() const;
    mutable const Transform* _parentSeen = nullptr;
    mutable Ref<RectTransform> _parentRect;
    void Changed();
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    mutable Vector2 _anchoredPosition{0, 0};
    mutable Vector2 _writtenLocal{0, 0};
    mutable unsigned _syncedVersion = ~0u;
};

}  // namespace zv
