#pragma once
// The base of layouts that place their children (horizontal, vertical, grid, and custom
// ones such as an arc). A custom layout derives from it and overrides the four passes:
// CalculateLayoutInputHorizontal / Vertical (gather, bottom-up) and SetLayoutHorizontal /
// Vertical (place, top-down); the base's input passes collect `RectChildren()`.
// A layout runs again when its children, their sizes, its own size or its settings change
// (see LayoutSignature), and when it is enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextLayout.h"

namespace zv {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
    ZV_COMPONENT(LayoutGroup, Component)
  public:
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Awake() override;
    void OnEnable() override { MarkLayoutDirty(); }
    void OnDisable() override;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
    size_t LayoutSignature() const override;

    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }

    RectTransform* GetRectTransform() const;
    // The active children that take part (not ignoring layout), in sibling order.
    const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }

  protected:
    // Settings of the derived layout that change where children go.
    virtual size_t SettingsHash() const { return 0; }
    // Whether child sizes (beyond their count and order) matter to this layout.
    virtual bool UsesChildSizes() const { return true; }

    float Padding(int axis) const {
        return axis == 0 ? float(paddingLeft + paddingRight) : float(paddingTop + paddingBottom);
    }
    float TotalMin(int axis) const { return _totalMin[axis]; }
    float TotalPreferred(int axis) const { return _totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return _totalFlexible[axis]; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetAlignmentOnAxis(int axis) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Puts a child at `pos` from the top-left inner corner along an axis (with a size, or keeping its own).
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

    std::vector<RectTransform*> _rectChildren;

  private:
    float _totalMin[2] = {0, 0}, _totalPreferred[2] = {0, 0}, _totalFlexible[2] = {0, 0};
};

}  // namespace zv
