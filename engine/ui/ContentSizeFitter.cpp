/*
 * Resizes a rectangle, one axis at a time, to the minimum or preferred size that LayoutUtility
 * reports for it, and condenses the inputs of that work into a signature.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <functional>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace zv {

ZV_REGISTER(ContentSizeFitter) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

size_t ContentSizeFitter::LayoutSignature() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    // Three modes per axis, so the factor 3 gives each pair of modes its own start value, 0 to 8.
    size_t h = static_cast<size_t>(horizontalFit) * 3 + static_cast<size_t>(verticalFit);
    if (!rt) return h;
    std::hash<float> hf;
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode m = axis == 0 ? horizontalFit : verticalFit;
        if (m == FitMode::Unconstrained) continue;
        const float want = m == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                 : LayoutUtility::GetPreferredSize(rt, axis);
        const float have = axis == 0 ? rt->Size().x : rt->Size().y;
        // The present size is hashed in too, so a resize from elsewhere also alters the signature.
        // The shift keeps swapped wanted and present sizes from simply adding up to the same sum.
        h = h * 1000003 + hf(want) + (hf(have) << 1);
    }
    return h;
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = GetComponent<RectTransform>();
    const FitMode m = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || m == FitMode::Unconstrained) return;
    const float size = m == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                             : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

}  // namespace zv
