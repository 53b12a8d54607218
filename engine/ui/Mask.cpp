/*
 * Registers the mask's setting and takes its clip area from the rectangle's world-space box.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace zv {

ZV_REGISTER(Mask) {
    t.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

Rect Mask::ClipRect() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->WorldRect() : Rect{};
}

}  // namespace zv
