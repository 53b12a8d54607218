/*
 * Gives the concrete targets their shared drawing code: clearing, reading pixels back, and a cache
 * of SDL textures keyed by texture id. Everything goes through the renderer that the derived class
 * returns from Sdl(), and without one the methods draw nothing. Upload fills the cache and prunes
 * it as it grows; ReleaseTextures empties it and has to run while the renderer still exists.
 */
#include "engine/render/RenderTarget.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace zv {

// By now the derived part is gone. If it released its textures as it should, the cache is empty
// and this does nothing.
RenderTarget::~RenderTarget() {
    ReleaseTextures();
}

void RenderTarget::ReleaseTextures() {
    for (auto& [id, u] : _uploaded) {
        if (u.texture) SDL_DestroyTexture(u.texture);
    }
    _uploaded.clear();
}

// Drops the copies whose engine texture no longer exists. The next sweep waits until the cache has
// doubled, so sweeps stay rare: 100 survivors set the mark at 200, 10 survivors leave it at 64.
void RenderTarget::Prune() {
    for (auto it = _uploaded.begin(); it != _uploaded.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _uploaded.erase(it);
        } else {
            ++it;
        }
    }
    _pruneAt = std::max<size_t>(64, _uploaded.size() * 2);
}

SDL_Texture* RenderTarget::Upload(const Texture& texture) {
    SDL_Renderer* r = Sdl();
    if (!r || texture.Width() == 0 || texture.Height() == 0) return nullptr;
    // Pruning must come before the entry is looked up: a new entry has no owner yet, counts as
    // expired, and would be erased under the reference.
    if (_uploaded.size() >= _pruneAt) Prune();
    Uploaded& u = _uploaded[texture.Id()];
    if (u.texture && u.version == texture.Version() && u.width == texture.Width() &&
        u.height == texture.Height()) {
        return u.texture;
    }
    // An SDL texture cannot change size, so a new size needs a new one; a new version of the same
    // size is written into the existing texture below.
    if (u.texture && (u.width != texture.Width() || u.height != texture.Height())) {
        SDL_DestroyTexture(u.texture);
        u.texture = nullptr;
    }
    if (!u.texture) {
        u.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                      texture.Height());
        if (!u.texture) {
            Log::Error(std::string("Could not make a texture for drawing: ") + SDL_GetError());
            // Without this an entry with no texture would stay behind; the next call tries again.
            _uploaded.erase(texture.Id());
            return nullptr;
        }
        u.width = texture.Width();
        u.height = texture.Height();
        // A weak reference, so that the cache does not keep the texture alive and Prune can tell
        // when it is gone.
        u.owner = texture.weak_from_this();
    }
    SDL_UpdateTexture(u.texture, nullptr, texture.Pixels().data(), texture.Width() * 4);
    SDL_SetTextureScaleMode(
        u.texture, texture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    u.version = texture.Version();
    return u.texture;
}

void RenderTarget::Clear(Color color) {
    SDL_Renderer* r = Sdl();
    if (!r) return;
    const Color32 c = color.ToColor32();
    // The clip stays off afterwards, so a caller that wants one sets it again.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r);
}

// Without a renderer the picture comes back unfilled, and a failed read is logged but still
// returns the picture.
std::shared_ptr<Texture> RenderTarget::ReadPixels() const {
    auto tex = Texture::Create(Width(), Height());
    SDL_Renderer* r = Sdl();
    if (!r) return tex;
    SDL_RenderFlush(r);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, tex->MutablePixels().data(), Width() * 4) !=
        0) {
        Log::Error(std::string("Could not read the drawn pixels: ") + SDL_GetError());
    }
    tex->Apply();
    return tex;
}

Color32 RenderTarget::GetPixel(int x, int y) const {
    SDL_Renderer* r = Sdl();
    if (!r || x < 0 || y < 0 || x >= Width() || y >= Height()) return {0, 0, 0, 0};
    SDL_RenderFlush(r);
    Color32 c{0, 0, 0, 0};
    // SDL counts rows from the top: at height 720, y 0 reads row 719. Points outside have already
    // returned transparent black.
    const SDL_Rect one{x, Height() - 1 - y, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &c, 4);
    return c;
}

bool RenderTarget::SavePng(const std::string& file) const {
    return ReadPixels()->SavePng(file);
}

}  // namespace zv
