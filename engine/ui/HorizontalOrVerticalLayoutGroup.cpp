/*
 * Arranges children in one line by measuring them first and then dividing the real size among
 * them. CalcAlongAxis stores minimum, preferred and flexible totals for an axis, and
 * SetChildrenAlongAxis reads those totals back, so measuring must come before placing on the same
 * axis. Both take each child's numbers from GetChildSizes, which keeps the two passes in
 * agreement. Along the line sizes add up; across it the largest child decides.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>
#include <functional>

#include "engine/core/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace zv {

ZV_REGISTER(HorizontalOrVerticalLayoutGroup) {
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

size_t HorizontalOrVerticalLayoutGroup::SettingsHash() const {
    size_t h = std::hash<float>{}(spacing);
    h = h * 31 + (childForceExpandWidth ? 1 : 0);
    h = h * 31 + (childForceExpandHeight ? 1 : 0);
    h = h * 31 + (childControlWidth ? 1 : 0);
    h = h * 31 + (childControlHeight ? 1 : 0);
    // The name's length sets apart group types with names of different length even when their
    // settings match.
    return h * 31 + GetType().Name().size();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, so its cell never shrinks below it.
    if (!controlSize) {
        min = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children as well: their cell may grow while they keep their own
    // size. A larger flexible value stays, so 3 remains 3 and 0 becomes 1.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = Padding(axis);
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the line: axis 0 of a column or axis 1 of a row.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : _rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after every child, so the last one is removed. Minimums of 50 and 30
    // with spacing 10 and padding 20 give 20 + 60 + 40 - 10 = 110.
    if (!alongOtherAxis && !_rectChildren.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // A child may report a preferred size below its minimum, so the total is raised to keep
    // preferred at or above minimum.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* rt = GetRectTransform();
    const float size = axis == 0 ? rt->Size().x : rt->Size().y;
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    if (alongOtherAxis) {
        const float inner = size - Padding(axis);
        for (RectTransform* child : _rectChildren) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // Across the line each child is fitted on its own. With size 200 and padding 20, a
            // child of minimum 50 and preferred 120 gets 120, or 180 if it is flexible.
            const float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
                // The child keeps its size and is aligned inside its cell: 100 wide in a cell of
                // 180 with alignment 0.5 shifts by 40.
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? paddingLeft : paddingTop);
    float flexibleMultiplier = 0;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0) {
            // Nothing can stretch, so the spare space moves the whole line by its alignment. The
            // padding is taken off because TotalPreferred already includes it.
            pos = GetStartOffset(axis, TotalPreferred(axis) - Padding(axis));
        } else if (TotalFlexible(axis) > 0) {
            // Space beyond the preferred total is shared by flexible weight: a surplus of 60 over
            // a total of 3 gives 20 for each unit.
            flexibleMultiplier = surplus / TotalFlexible(axis);
        }
    }
    float minMaxLerp = 0;
    if (TotalMin(axis) != TotalPreferred(axis)) {
        // Places the real size between the two totals: minimum 100, preferred 200 and size 150
        // give 0.5, so each child gets half of its own range. Below the minimum it stays 0 and the
        // children run past the rectangle.
        minMaxLerp = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    }
    for (RectTransform* child : _rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the cell and not by the child's own size, so an uncontrolled child that is
        // smaller or larger than its cell does not shift the next cells.
        pos += childSize + spacing;
    }
}

}  // namespace zv
