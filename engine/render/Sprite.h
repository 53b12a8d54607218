#pragma once
// A picture to draw: a rectangle of a texture, its pivot and its size in world units.
// Loaded by resource path from a PNG file or from a vector description (see VectorArt.h);
// a sprite file "*.json" may instead name an image with its own scale and pivot:
//   { "image": "Sprites/Wood", "pixelsPerUnit": 50, "pivot": [0.5, 0] }
#include <memory>
#include <string>

#include "engine/core/FieldTraits.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace zv {

class Texture;
class Sprite;
template <>
struct FieldTraits<std::shared_ptr<Sprite>>;

class Sprite {
  public:
    // `rect` in texture pixels counted from the bottom-left; `pivot` normalised within it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // By resource path, cached by path without case; nullptr (and a log line) when missing or broken.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // From a description (vector shapes or an image reference); nullptr and a log line naming
    // `where` when it is malformed.
    static std::shared_ptr<Sprite> FromDescription(const Json& description, const std::string& where = "");

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    Rect TextureRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Size in world units at scale 1.
    Vector2 Size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
    // The local rectangle it covers around its pivot, in world units.
    Rect LocalBounds() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Path() const { return _path; }
    uint64_t Id() const { return _id; }

    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

  private:
    friend struct FieldTraits<std::shared_ptr<Sprite>>;
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    std::string _name, _path;
    uint64_t _id;
    Json _description;  // kept for inline sprites so that copies of objects keep their art
};

// In templates a sprite is a resource path, or an inline description.
template <>
struct FieldTraits<std::shared_ptr<Sprite>> {
    static void Read(std::shared_ptr<Sprite>& v, const Json& j, FieldContext&);
    static Json Write(const std::shared_ptr<Sprite>& v, FieldContext&);
};

}  // namespace zv
