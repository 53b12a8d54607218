#pragma once
// How a renderer's picture is drawn: a tint, the texture's tiling (scale and offset, which
// levels use to repeat ground textures), the blend, and an optional outline around the
// picture's shape (icons of locked items swap to an outline material).
//
// A material file "*.json" under the resources folder:
//   { "color": "#ffffff", "mainTextureScale": [4, 1], "mainTextureOffset": [0, 0],
//     "blend": "alpha" | "additive", "outlineWidth": 2, "outlineColor": "#000000",
//     "silhouette": false }
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Vector2.h"

namespace zv {

enum class BlendMode { Alpha = 0, Additive = 1 };

class Material {
  public:
    Material() = default;
    static std::shared_ptr<Material> Create(std::string name = "Material");
    // By resource path, cached; nullptr (and a log line) when missing or broken.
    static std::shared_ptr<Material> Load(const std::string& path);
    static std::optional<Material> Parse(const Json& description, std::string* error = nullptr);
    // An independent copy (what a renderer's own material starts as).
    std::shared_ptr<Material> Clone() const;

    std::string name = "Material";
    Color color = Color::White();
    // How many times the texture repeats across the picture, and where the repeats start.
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    BlendMode blend = BlendMode::Alpha;
    // An outline of this many target pixels around the picture's opaque shape.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    // Paints the shape in the tint alone, ignoring the texture's colours.
    bool silhouette = false;

    const std::string& Path() const { return _path; }
    uint64_t Id() const { return _id; }

  private:
    std::string _path;
    uint64_t _id = 0;
};

template <>
struct FieldTraits<std::shared_ptr<Material>> {
    static void Read(std::shared_ptr<Material>& v, const Json& j, FieldContext&);
    static Json Write(const std::shared_ptr<Material>& v, FieldContext&);
};

}  // namespace zv
