/*
 * Connects a skeleton description to the canvas: builds a pose and an animation state from one
 * shared description, advances them in Update and turns the visible attachments into quads.
 * _skeleton and _state are made and dropped together in SetSkeletonData, so a null check on one
 * covers both. The state's Apply writes the pose, and Draw then reads slots and bones from it
 * without changing them.
 */
#include "engine/ui/SkeletonGraphic.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiPainter.h"

namespace zv {

ZV_REGISTER(SkeletonGraphic) {
    t.Field("skeletonDataPath", &SkeletonGraphic::skeletonDataPath)
        .Field("startingAnimation", &SkeletonGraphic::startingAnimation)
        .Field("startingLoop", &SkeletonGraphic::startingLoop)
        .Field("timeScale", &SkeletonGraphic::timeScale)
        .Field("unscaledTime", &SkeletonGraphic::unscaledTime);
}

void SkeletonGraphic::Awake() {
    Graphic::Awake();
    // Data set before Awake wins over the path.
    if (!_data && !skeletonDataPath.empty()) SetSkeletonData(SkeletonData::Load(skeletonDataPath));
}

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    _data = std::move(data);
    _skeleton.reset();
    _state.reset();
    if (!_data) return;
    _skeleton = std::make_unique<Skeleton>(_data);
    _state = std::make_unique<SkeletonAnimationState>(_data);
    if (!startingAnimation.empty()) _state->SetAnimation(0, startingAnimation, startingLoop);
    // Poses the new skeleton at once, so a Draw that comes before the next Update already shows
    // the starting animation.
    _state->Apply(*_skeleton);
}

void SkeletonGraphic::Update() {
    if (!_state) return;
    _state->Update((unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * timeScale);
    _state->Apply(*_skeleton);
}

void SkeletonGraphic::Draw(UiPainter& painter, float alpha) {
    if (!_skeleton) return;
    const Color base = DrawColor(alpha);
    const Transform* t = GetTransform();
    for (const Skeleton::Slot& slot : _skeleton->Slots()) {
        const SkeletonAttachment* a = slot.Attachment();
        if (!a) continue;
        const Color c = base * slot.color * a->color;
        // A slot faded to zero alpha adds no quad.
        if (c.a <= 0.0f) continue;
        const Skeleton::Bone& bone = _skeleton->Bones()[static_cast<size_t>(slot.BoneIndex())];
        // The attachment's rectangle around its own centre, turned, then placed on the bone.
        const float r = a->rotation * Mathf::Deg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        const float hw = a->width * 0.5f, hh = a->height * 0.5f;
        const Vector2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        std::array<Vector3, 4> corners;
        for (int i = 0; i < 4; ++i) {
            // With x 10, y 0, rotation 90 and a size of 40 by 20, the corner (-20, -10) turns to
            // (10, -20) and lands at (20, -20) before the bone places it.
            const Vector2 p{a->x + local[i].x * cs - local[i].y * sn,
                            a->y + local[i].x * sn + local[i].y * cs};
            const Vector2 s = bone.LocalToSkeleton(p);
            corners[static_cast<size_t>(i)] = t->TransformPoint({s.x, s.y, 0});
        }
        const Texture* tex = a->sprite ? a->sprite->GetTexture().get() : nullptr;
        painter.Quad(tex, a->sprite ? a->sprite->TextureRect() : Rect{}, corners, c, material.get());
    }
}

}  // namespace zv
