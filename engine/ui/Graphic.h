#pragma once
// The base of everything an interface draws (images, texts, skeletons). It has a colour, an
// optional material, and whether the pointer can hit it (`raycastTarget`). Controls fade
// their graphics through the cross-fade tint, which multiplies the colour.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace zv {

class Canvas;
class Material;
class RectTransform;
class UiPainter;

class Graphic : public Component {
    ZV_COMPONENT(Graphic, Component)
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Shared with every graphic that names it; nullptr draws plainly.
    std::shared_ptr<Material> material;

    void Awake() override;

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    RectTransform* GetRectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* GetCanvas() const;
    // Canvas units to screen pixels.
    float CanvasScale() const;

    // Draws with `alpha` from the canvas groups above.
    virtual void Draw(UiPainter& painter, float alpha) {
        (void)painter;
        (void)alpha;
    }
    // Whether a screen point hits this graphic (its rectangle by default).
    virtual bool HitTest(Vector2 screen) const;
    // The size a layout gives it when it controls the size (canvas units); 0 when none.
    virtual Vector2 PreferredSize() const { return {0, 0}; }

    // Eases the tint to `target` over `duration` seconds of real time (0: at once).
    void CrossFadeColor(Color target, float duration, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration);
    Color CurrentTint() const;
    // color x tint x alpha.
    Color DrawColor(float alpha) const;

  private:
    Color _tintFrom = Color::White(), _tintTo = Color::White();
    double _tintStart = 0;
    float _tintDuration = 0;
};

}  // namespace zv
