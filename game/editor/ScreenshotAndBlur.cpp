/*
 * Draws a camera into an off-screen target and reads the result back as a texture, and can blur a
 * texture on the CPU. The divisor overload only works out a size and hands over to the other one.
 * GetBlurred works on a copy, running BoxPass along rows and then columns.
 */
#include "game/editor/ScreenshotAndBlur.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace zorvane {

using namespace zv;

std::shared_ptr<Texture> ScreenshotAndBlur::GetScreenshot(Camera& camera, int width, int height) {
    // Holding the old target here keeps it alive while the camera points at the new one, and lets
    // it be put back before the pixels are read.
    std::shared_ptr<RenderTarget> before = camera.targetTexture;
    auto target = std::make_shared<RenderTexture>(std::max(1, width), std::max(1, height), 24);
    camera.targetTexture = target;
    camera.Render();
    camera.targetTexture = std::move(before);
    return GetRTPixels(*target);
}

std::shared_ptr<Texture> ScreenshotAndBlur::GetScreenshot(Camera& camera, int divisor) {
    // A divisor below 1 counts as 1. For 1920 x 1080, a divisor of 4 gives 480 x 270.
    const int d = std::max(1, divisor);
    return GetScreenshot(camera, std::max(1, camera.PixelWidth() / d), std::max(1, camera.PixelHeight() / d));
}

std::shared_ptr<Texture> ScreenshotAndBlur::GetRTPixels(const RenderTarget& target) {
    return target.ReadPixels();
}

namespace {

// One pass of the running box average along rows (or columns).
void BoxPass(std::vector<Color32>& px, int w, int h, int radius, bool horizontal) {
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    std::vector<Color32> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> Color32& {
            return horizontal ? px[static_cast<size_t>(l * w + i)] : px[static_cast<size_t>(i * w + l)];
        };
        // The pass writes over its own input, so the averages read from this copy.
        for (int i = 0; i < length; ++i) line[static_cast<size_t>(i)] = at(i);
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            const Color32& c = line[static_cast<size_t>(std::clamp(i, 0, length - 1))];
            sum[0] += sign * c.r;
            sum[1] += sign * c.g;
            sum[2] += sign * c.b;
            sum[3] += sign * c.a;
        };
        // Indexes past an end repeat the edge pixel. With radius 1 and values 10, 20, 60, the
        // first sum is 10 + 10 + 20 = 40, giving 13; the next adds 60 and drops 10, giving 30.
        for (int i = -radius; i <= radius; ++i) add(i, 1);
        const int window = 2 * radius + 1;
        for (int i = 0; i < length; ++i) {
            Color32& out = at(i);
            out.r = static_cast<uint8_t>(sum[0] / window);
            out.g = static_cast<uint8_t>(sum[1] / window);
            out.b = static_cast<uint8_t>(sum[2] / window);
            out.a = static_cast<uint8_t>(sum[3] / window);
            add(i + radius + 1, 1);
            add(i - radius, -1);
        }
    }
}

}  // namespace

std::shared_ptr<Texture> ScreenshotAndBlur::GetBlurred(const Texture& image, int radius, int iterations) {
    auto out = Texture::Create(image.Width(), image.Height());
    out->MutablePixels() = image.Pixels();
    // An empty image must not reach BoxPass, whose clamp needs at least one pixel in a line.
    if (radius > 0 && image.Width() > 0 && image.Height() > 0) {
        for (int i = 0; i < iterations; ++i) {
            BoxPass(out->MutablePixels(), image.Width(), image.Height(), radius, true);
            BoxPass(out->MutablePixels(), image.Width(), image.Height(), radius, false);
        }
    }
    out->Apply();
    return out;
}

}  // namespace zorvane
