#pragma once
// A surface that SDL's renderer draws on: an off-screen picture or (later) the window.
// Both share the drawing code; textures are uploaded to each target once per change.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Color.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace zv {

class Texture;

class RenderTarget {
  public:
    RenderTarget() = default;
    virtual ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // nullptr when the target could not be made.
    virtual SDL_Renderer* Sdl() const = 0;
    // The RGBA32 pixels a software target draws into (flush the renderer before touching
    // them); nullptr for targets drawn by the graphics card.
    virtual SDL_Surface* Surface() const { return nullptr; }
    // Shows what was drawn (a window flips; an off-screen target has nothing to do).
    virtual void Present() {}
    bool Valid() const { return Sdl() != nullptr; }

    void Clear(Color color);
    // The drawn pixels; y of GetPixel counts from the bottom, as screen points do.
    std::shared_ptr<Texture> ReadPixels() const;
    Color32 GetPixel(int x, int y) const;
    bool SavePng(const std::string& file) const;

    // The target's copy of a texture, uploaded again when the texture changed.
    SDL_Texture* Upload(const Texture& texture);

  protected:
    // Derived targets call this before their SDL renderer goes away.
    void ReleaseTextures();

  private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
        int width = 0, height = 0;
        std::weak_ptr<const Texture> owner;
    };
    void Prune();
    std::unordered_map<uint64_t, Uploaded> _uploaded;
    size_t _pruneAt = 64;
};

}  // namespace zv
