#pragma once
// Pictures of what a camera sees, drawn off-screen: the level editor's thumbnails. The
// smaller capture and the box blur are kept for screens that want a blurred backdrop.
#include <memory>

namespace zv {
class Camera;
class RenderTarget;
class Texture;
}  // namespace zv

namespace zorvane {

class ScreenshotAndBlur {
  public:
    // The camera drawn once into a new target of that size; the camera's own target is
    // put back after.
    static std::shared_ptr<zv::Texture> GetScreenshot(zv::Camera& camera, int width, int height);
    // At the camera's pixel size divided by `divisor` (at least 1 pixel each way).
    static std::shared_ptr<zv::Texture> GetScreenshot(zv::Camera& camera, int divisor);
    static std::shared_ptr<zv::Texture> GetRTPixels(const zv::RenderTarget& target);
    // A box blur of 2 x radius + 1 pixels, horizontally then vertically, `iterations` times.
    static std::shared_ptr<zv::Texture> GetBlurred(const zv::Texture& image, int radius, int iterations);
};

}  // namespace zorvane
