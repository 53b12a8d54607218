#pragma once
// The parts of automatic layout. A layout element reports the sizes it wants (minimum,
// preferred, flexible share); a layout controller sets the sizes and places of rectangles.
// Rebuilds run in two axes: the horizontal inputs bottom-up (children before parents), the
// horizontal placement top-down, then the same vertically (see LayoutRebuilder).
#include <cstddef>

namespace zv {

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // A negative value means "not set by this element".
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // The element with the highest priority wins.
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
  public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Changes whenever what this controller lays out changes; the rebuilder compares it
    // every frame and lays out again only then (or when MarkLayoutDirty was called).
    virtual size_t LayoutSignature() const = 0;
    void MarkLayoutDirty() { layoutDirty = true; }

    // Kept by the rebuilder.
    size_t layoutKnownSignature = 0;
    bool layoutDirty = true;
};

// Lays out its children (layout groups).
class ILayoutGroup : public ILayoutController {};
// Sizes its own rectangle (content size fitters).
class ILayoutSelfController : public ILayoutController {};

// Leaves an element out of its parent's layout.
class ILayoutIgnorer {
  public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace zv
