#pragma once
// The sizes a rectangle asks of a layout, from every layout element on its object (layout
// groups, LayoutElement) and from its graphic (an image's sprite size, a text's extent).
#include "engine/ui/RectTransform.h"

namespace zv {

class LayoutUtility {
  public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace zv
