/*
 * Registers the stored field of TweenCanvas and, at Start, looks up the canvas group on its
 * object.
 */
#include "game/ui/TweenCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/CanvasGroup.h"

namespace zorvane {

ZV_REGISTER(TweenCanvas) {
    t.Field("_tweenTo", &TweenCanvas::_tweenTo);
}

void TweenCanvas::Start() {
    canvasGroup = GetComponent<zv::CanvasGroup>();
}

}  // namespace zorvane
