/*
 * Gives drawable components their shared behaviour: finding their rectangle and canvas, and mixing
 * a timed tint into the drawn colour. A cross-fade only records two colours, a start time and a
 * duration; CurrentTint works out the blend on each call, so no update step is needed. DrawColor
 * then multiplies that tint into the colour.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/RectTransform.h"

namespace zv {

ZV_REGISTER(Graphic) {
    t.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::material);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() const {
    return FindComponent<RectTransform>(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    for (const GameObject* g = GetGameObject(); g; g = g->ParentObject()) {
        if (Canvas* c = FindComponent<Canvas>(g)) return c;
    }
    return nullptr;
}

float Graphic::CanvasScale() const {
    Canvas* c = GetCanvas();
    return c ? c->ScaleFactor() : 1.0f;
}

bool Graphic::HitTest(Vector2 screen) const {
    const RectTransform* rt = GetRectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

Color Graphic::CurrentTint() const {
    // A zero duration gives the end colour at once and keeps the division below away from zero.
    if (_tintDuration <= 0.0f) return _tintTo;
    const float t = static_cast<float>((Time::RealtimePrecise() - _tintStart) / _tintDuration);
    return Color::Lerp(_tintFrom, _tintTo, std::clamp(t, 0.0f, 1.0f));
}

void Graphic::CrossFadeColor(Color target, float duration, bool useAlpha) {
    // Read before the fields change, because CurrentTint depends on them; a fade begun during
    // another then starts from the tint on show, without a jump.
    const Color now = CurrentTint();
    if (!useAlpha) target.a = now.a;
    _tintFrom = now;
    _tintTo = target;
    _tintStart = Time::RealtimePrecise();
    _tintDuration = std::max(0.0f, duration);
}

void Graphic::CrossFadeAlpha(float alpha, float duration) {
    Color target = CurrentTint();
    target.a = alpha;
    CrossFadeColor(target, duration, true);
}

Color Graphic::DrawColor(float alpha) const {
    Color c = color * CurrentTint();
    c.a *= alpha;
    return c;
}

}  // namespace zv
