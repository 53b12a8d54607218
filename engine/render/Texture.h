#pragma once
// Pixels in memory: sprites, icons, thumbnails and read-backs of render targets.
// Rows are kept top row first (as image files store them); GetPixel and SetPixel count
// y from the bottom, as screen points do.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldTraits.h"

namespace zv {

enum class FilterMode { Point = 0, Bilinear = 1 };

class Texture : public std::enable_shared_from_this<Texture> {
  public:
    // A texture filled with one colour (transparent by default).
    static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = {0, 0, 0, 0});
    // From PNG (or any format stb_image reads) data; nullptr when the data is not an image.
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> data, const std::string& name = "");
    // A texture of a known size whose pixels `paint` fills the first time they are needed
    // (pictures drawn from a description that a run without drawing never looks at).
    static std::shared_ptr<Texture> Deferred(int width, int height,
                                             std::function<void(std::vector<Color32>& pixels)> paint);
    // An image file from the resources folder by path ("Sprites/Ground"), cached by path
    // without case; nullptr (and a log line) when missing or broken.
    static std::shared_ptr<Texture> Load(const std::string& path);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The resource path it was loaded by; empty for textures made at run time.
    const std::string& Path() const { return _path; }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Row-major, top row first.
    const std::vector<Color32>& Pixels() const {
        Realise();
        return _pixels;
    }
    std::vector<Color32>& MutablePixels() {
        Realise();
        return _pixels;
    }
    // Whether the pixels exist yet (a deferred texture's are painted on first use).
    bool IsRealised() const { return !_paint; }
    // Marks the pixels changed so that drawing uploads them again.
    void Apply() { ++_version; }
    // Replaces size and pixels with a decoded image; false (texture unchanged) when not an image.
    bool LoadImage(std::span<const uint8_t> data);
    void Resize(int width, int height, Color32 fill = {0, 0, 0, 0});

    std::vector<uint8_t> EncodeToPng() const;
    // Written to a temporary file and renamed, so a reader never sees half a picture.
    bool SavePng(const std::string& file) const;
    // JPEG (no alpha) at a quality of 1..100.
    std::vector<uint8_t> EncodeToJpg(int quality = 90) const;
    bool SaveJpg(const std::string& file, int quality = 90) const;

    FilterMode filterMode = FilterMode::Bilinear;

    // Identity and change count for the drawing caches.
    uint64_t Id() const { return _id; }
    unsigned Version() const { return _version; }
    // The same alpha with white colour, for outlines and silhouettes (kept up to date).
    std::shared_ptr<Texture> Silhouette() const;
    // For each row, top row first: the first column with any alpha and one past the last
    // (begin == end for an empty row). Kept up to date with Apply; software drawing skips
    // what lies outside.
    struct RowSpan {
        int begin = 0, end = 0;
    };
    const std::vector<RowSpan>& RowSpans() const;
    // Every texel with any alpha is white (soft dots, silhouettes): a tint alone gives the
    // colour. Kept up to date with Apply.
    bool Colourless() const;

    Texture(int width, int height, Color32 fill);

  private:
    void Realise() const {
        if (_paint) PaintDeferred();
    }
    void PaintDeferred() const;

    int _width = 0, _height = 0;
    mutable std::vector<Color32> _pixels;
    mutable std::function<void(std::vector<Color32>&)> _paint;
    std::string _name, _path;
    uint64_t _id;
    unsigned _version = 0;
    mutable std::shared_ptr<Texture> _silhouette;
    mutable unsigned _silhouetteVersion = ~0u;
    mutable std::vector<RowSpan> _rowSpans;
    mutable unsigned _rowSpansVersion = ~0u;
    mutable bool _colourless = false;
};

// Textures in templates are resource paths.
template <>
struct FieldTraits<std::shared_ptr<Texture>> {
    static void Read(std::shared_ptr<Texture>& v, const Json& j, FieldContext&);
    static Json Write(const std::shared_ptr<Texture>& v, FieldContext&);
};

}  // namespace zv
