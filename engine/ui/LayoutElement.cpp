/*
 * Registers LayoutElement's settings under their names; the sizes start at -1, which LayoutUtility
 * skips, so an element with nothing set leaves its graphic's sizes in force.
 */
#include "engine/ui/LayoutElement.h"

namespace zv {

ZV_REGISTER(LayoutElement) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
}

}  // namespace zv
