/*
 * Registers the component and takes its clip area from its RectTransform's world-space bounds.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace zv {

ZV_REGISTER(RectMask2D) {}

Rect RectMask2D::ClipRect() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->WorldRect() : Rect{};
}

}  // namespace zv
