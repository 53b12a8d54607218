/*
 * Makes a picture in memory with a software renderer on it, starting fully transparent.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace zv {

// Sizes are held to 1..8192, so a width of 0 becomes 1. On failure the renderer stays null and
// Valid() is false.
RenderTexture::RenderTexture(int width, int height, int /*depthBits*/)
    : _width(std::clamp(width, 1, 8192)), _height(std::clamp(height, 1, 8192)) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        Log::Error(std::string("Could not make an off-screen picture: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
}

// The order matters: textures belong to the renderer, and the renderer draws into the surface.
RenderTexture::~RenderTexture() {
    ReleaseTextures();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

}  // namespace zv
