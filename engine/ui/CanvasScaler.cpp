/*
 * Registers the scaler's settings and turns a screen size into the scale of a canvas.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace zv {

ZV_REGISTER(CanvasScaler) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::ComputeScale(int w, int h) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // The logarithms below need positive ratios, so an empty reference or screen scales by 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
    const float lw = std::log2(static_cast<float>(w) / referenceResolution.x);
    const float lh = std::log2(static_cast<float>(h) / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1920x1080 reference on a 3840x1080 screen, lw is 1 and lh is 0; a match of 0.5 gives
    // exp2(0.5), about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace zv
