/*
 * Registers the record flags as fields and finds the transform and sprite in Awake, which an
 * overriding class must call; the sprite may be missing, so users test it.
 */
#include "game/replay/ReplayElement2D.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ReplayElement2D) {
    t.Field("_recordPosition", &ReplayElement2D::_recordPosition)
        .Field("_recordRotation", &ReplayElement2D::_recordRotation)
        .Field("_recordScale", &ReplayElement2D::_recordScale)
        .Field("_recordSpriteColor", &ReplayElement2D::_recordSpriteColor);
}

void ReplayElement2D::Awake() {
    _transform = GetTransform();
    _spriteRenderer = GetComponent<SpriteRenderer>();
}

}  // namespace zorvane
