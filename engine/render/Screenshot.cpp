/*
 * Draws the scene into a temporary off-screen target and returns or saves its pixels.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace zv {

// Null when the target cannot be made. A missing camera only logs a warning: the overlays are
// still drawn, on black.
std::shared_ptr<Texture> Screenshot::Capture(int width, int height) {
    RenderTexture target(width, height);
    if (!target.Valid()) return nullptr;
    if (Camera::AllCameras().empty()) Log::Warning("Screenshot of a scene without a camera");
    RenderSystem::Current().RenderScene(target);
    return target.ReadPixels();
}

bool Screenshot::Save(const std::string& file, int width, int height) {
    auto picture = Capture(width, height);
    if (!picture) return false;
    // The ending is compared with case, so "shot.JPG" is written as PNG.
    const bool jpeg = file.ends_with(".jpg") || file.ends_with(".jpeg");
    return jpeg ? picture->SaveJpg(file) : picture->SavePng(file);
}

}  // namespace zv
