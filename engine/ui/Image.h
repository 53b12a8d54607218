#pragma once
// A sprite (or a plain colour when it has none) filling its rectangle: whole, as nine slices
// that keep their corners, or filled partly (a bar or a clock hand sweep) by `fillAmount`.
#include <memory>

#include "engine/ui/Graphic.h"

namespace zv {

class Sprite;

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// Fill origins by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial90 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right;
// Radial180 and Radial360 0 bottom, 1 left, 2 top, 3 right.

class Image : public Graphic {
    ZV_COMPONENT(Image, Graphic)
  public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Sliced: the borders of the sprite in its own pixels (left, bottom) and (right, top).
    Vector2 sliceBorderMin{0, 0};
    Vector2 sliceBorderMax{0, 0};
    bool fillCenter = true;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float f);

    // The sprite's own size in canvas units (its pixels at 100 pixels per unit).
    Vector2 NativeSize() const;
    void SetNativeSize();

    void Draw(UiPainter& painter, float alpha) override;
    Vector2 PreferredSize() const override { return NativeSize(); }

  private:
    void DrawFilled(UiPainter& painter, Color color);
    void DrawSliced(UiPainter& painter, Color color);
};

}  // namespace zv
