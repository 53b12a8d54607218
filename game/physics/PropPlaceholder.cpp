/*
 * Awake remembers the marker and its full size, which Show grows it to and Hide shrinks it from.
 * Both start by killing the marker's running tween, so they can be called in quick succession and
 * the last call wins. A tap is passed on to the level given to Init.
 */
#include "game/physics/PropPlaceholder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/physics/Level.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(PropPlaceholder) {
    t.Method("Show", &PropPlaceholder::Show).Method("Hide", &PropPlaceholder::Hide);
}

void PropPlaceholder::Awake() {
    Transform* self = GetTransform();
    if (self->ChildCount() > 0) {
        _child = self->GetChild(0);
        // Read before any tween changes it; a size taken halfway through a shrink would become the
        // new full size.
        _childScale = self->GetChild(0)->LocalScale();
    }
}

void PropPlaceholder::Start() {
    if (Transform* child = _child.Get()) _pointerSprite = child->GetComponent<SpriteRenderer>();
}

void PropPlaceholder::Init(zorvane::Level* level, int index) {
    _level = level;
    _index = index;
}

void PropPlaceholder::Show() {
    Transform* child = _child.Get();
    if (child) {
        // A shrink still running would work against the growth and switch the slot off at its end.
        Tweens::Kill(child);
        // Set before the object is activated, so the marker does not flash at full size during the
        // delay.
        child->SetLocalScale(Vector3{});
    }
    GetGameObject()->SetActive(true);
    if (child) Tweens::Scale(child, _childScale, 0.35f).SetEase(Ease::BackOut).SetDelay(0.15f);
    SpriteRenderer* sprite = _pointerSprite.Get();
    // Show may come before Start has filled in the sprite.
    if (!sprite && child) sprite = child->GetComponent<SpriteRenderer>();
    if (sprite) sprite->color.a = kPointerAlpha;
}

void PropPlaceholder::Hide() {
    Transform* child = _child.Get();
    // With no marker there is nothing to animate, so the slot goes at once.
    if (!child) {
        GetGameObject()->SetActive(false);
        return;
    }
    Tweens::Kill(child);
    // The slot may be destroyed during the 0.35 s shrink, so the callback checks a Ref instead of
    // holding a bare pointer.
    Ref<GameObject> self(GetGameObject());
    Tweens::Scale(child, Vector3{}, 0.35f).SetEase(Ease::Linear).OnComplete([self] {
        if (GameObject* g = self.Get()) g->SetActive(false);
    });
}

void PropPlaceholder::OnMouseUpAsButton() {
    if (zorvane::Level* level = _level.Get()) level->PerformPropPlaceholderClick(this);
}

}  // namespace zorvane
