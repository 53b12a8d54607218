/*
 * Gives the engine an SDL renderer for the window, in one of two forms. An accelerated renderer
 * draws to the window itself; otherwise a software renderer draws into _frame, which Present
 * copies to the window. The choice is made once, in the constructor, and _software records it for
 * Resize and Present.
 */
#include "engine/platform/WindowTarget.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace zv {

WindowTarget::WindowTarget(SDL_Window* window, bool software, bool vsync) : _window(window) {
    if (!software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        _renderer = SDL_CreateRenderer(window, -1, flags);
        if (!_renderer) {
            Log::Warning(std::string("No accelerated drawing (") + SDL_GetError() +
                         "); using the software renderer");
        }
    }
    if (_renderer) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(_renderer, &info);
        _name = info.name ? info.name : "accelerated";
        // Read back from the renderer, since asking for vsync does not ensure it.
        _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    } else {
        _software = true;
        _name = "software";
        MakeSoftwareFrame();
    }
    if (_renderer) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

WindowTarget::~WindowTarget() {
    ReleaseTextures();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_frame) SDL_FreeSurface(_frame);
}

void WindowTarget::MakeSoftwareFrame() {
    // Textures belong to the renderer and the renderer draws into the surface, so they are
    // released in that order.
    ReleaseTextures();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    if (_frame) SDL_FreeSurface(_frame);
    _frame = nullptr;
    SDL_GetWindowSize(_window, &_width, &_height);
    // A surface needs at least one pixel each way to be drawn on.
    if (_width < 1) _width = 1;
    if (_height < 1) _height = 1;
    _frame = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_frame) _renderer = SDL_CreateSoftwareRenderer(_frame);
    if (!_renderer) {
        Log::Error(std::string("The window cannot be drawn: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

bool WindowTarget::Resize() {
    int w = 0, h = 0;
    if (_software) {
        SDL_GetWindowSize(_window, &w, &h);
        // Avoids rebuilding the surface, and losing the textures, when the size is unchanged.
        if (w == _width && h == _height) return false;
        MakeSoftwareFrame();
        return true;
    }
    if (!_renderer) return false;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (w == _width && h == _height) return false;
    _width = w;
    _height = h;
    return true;
}

void WindowTarget::Present() {
    if (!_renderer) return;
    if (!_software) {
        SDL_RenderPresent(_renderer);
        return;
    }
    // SDL may hold drawing back in batches; it must reach the surface before the copy.
    SDL_RenderFlush(_renderer);
    // Fetched each time, because a resize makes the earlier window surface invalid.
    SDL_Surface* screen = SDL_GetWindowSurface(_window);
    if (!screen) return;
    // Copies the pixels as they are, without mixing them by alpha with the last picture.
    SDL_SetSurfaceBlendMode(_frame, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(_frame, nullptr, screen, nullptr);
    SDL_UpdateWindowSurface(_window);
}

}  // namespace zv
