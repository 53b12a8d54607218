/*
 * Holds a picture as a block of 32-bit colours, fills it from image data, a single colour or a
 * delayed painter, and writes it out as PNG or JPEG. Code that reads or edits existing texels
 * first calls Realise, which runs a pending painter once. Changes are announced by raising a
 * version number through Apply; the silhouette and the row spans remember the version they were
 * built from and are rebuilt on request when it differs. Textures loaded by path are shared
 * through one cache behind a mutex.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/AssetFiles.h"

namespace zv {

namespace {

struct TextureCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Texture>> loaded;  // lower-case path
    // Keys that could not be loaded, so a repeated request neither reads the disk nor logs again.
    std::map<std::string, bool> failed;
};

TextureCache& Cache() {
    static TextureCache cache;
    return cache;
}

}  // namespace

Texture::Texture(int width, int height, Color32 fill)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height), fill),
      _id(NextAssetId()) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color32 fill) {
    return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height,
                                           std::function<void(std::vector<Color32>& pixels)> paint) {
    // Starting at 0 by 0 allocates no pixels; the real size is set afterwards, so Width and Height
    // are right before painting.
    auto t = std::make_shared<Texture>(0, 0, Color32{0, 0, 0, 0});
    t->_width = std::max(0, width);
    t->_height = std::max(0, height);
    t->_paint = std::move(paint);
    return t;
}

void Texture::PaintDeferred() const {
    // The painter is moved out and the member cleared before it runs, so a call back into Pixels
    // would not start it a second time. A moved-from std::function has an unspecified value, hence
    // the explicit nullptr.
    auto paint = std::move(_paint);
    _paint = nullptr;
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color32{0, 0, 0, 0});
    paint(_pixels);
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> data, const std::string& name) {
    auto t = Create(0, 0);
    if (!t->LoadImage(data)) return nullptr;
    t->_name = name;
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    TextureCache& c = Cache();
    const std::string key = AssetFiles::Lower(path);
    // Held through reading and decoding, so two threads asking for the same path share one
    // texture.
    std::lock_guard lock(c.mutex);
    if (auto it = c.loaded.find(key); it != c.loaded.end()) return it->second;
    if (c.failed.count(key)) return nullptr;
    std::string found;
    auto data = AssetFiles::Read(path, {".png"}, &found);
    if (!data) {
        Log::Error("Texture not found: " + path);
        c.failed[key] = true;
        return nullptr;
    }
    const size_t slash = path.find_last_of('/');
    auto t = Decode(*data, slash == std::string::npos ? path : path.substr(slash + 1));
    if (!t) {
        Log::Error("Texture is not a readable image: " + found);
        c.failed[key] = true;
        return nullptr;
    }
    t->_path = path;
    c.loaded[key] = t;
    return t;
}

Color32 Texture::GetPixel(int x, int y) const {
    // std::clamp needs a lower bound not above the upper one; a zero width would give it 0 and -1.
    if (_width == 0 || _height == 0) return {0, 0, 0, 0};
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    Realise();
    // Flips y to the stored order: with height 4, y = 0 reads row 3 and y = 3 reads row 0.
    return _pixels[static_cast<size_t>(_height - 1 - y) * static_cast<size_t>(_width) +
                   static_cast<size_t>(x)];
}

// Writes outside the picture are dropped, where GetPixel clamps to the edge. The version stays as
// it is, so call Apply after a batch of writes.
void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    Realise();
    _pixels[static_cast<size_t>(_height - 1 - y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = c;
}

bool Texture::LoadImage(std::span<const uint8_t> data) {
    if (data.empty() || data.size() > static_cast<size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, n = 0;
    // Guard against images whose header claims a size that would exhaust memory.
    if (!stbi_info_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &n)) return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    stbi_uc* pixels = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &n, 4);
    if (!pixels) return false;
    // The failure returns all lie above, so a failed load changes nothing. A pending painter must
    // go, or the next Realise would paint over the decoded image.
    _paint = nullptr;
    _width = w;
    _height = h;
    _pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::copy_n(reinterpret_cast<const Color32*>(pixels), _pixels.size(), _pixels.data());
    stbi_image_free(pixels);
    Apply();
    return true;
}

void Texture::Resize(int width, int height, Color32 fill) {
    _paint = nullptr;
    _width = std::max(0, width);
    _height = std::max(0, height);
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), fill);
    Apply();
}

namespace {
// The encoders' writer: appends what they give to a byte vector.
void AppendBytes(void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    const auto* bytes = static_cast<const uint8_t*>(data);
    v->insert(v->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> Texture::EncodeToPng() const {
    std::vector<uint8_t> out;
    if (_width == 0 || _height == 0) return out;
    Realise();
    stbi_write_png_to_func(&AppendBytes, &out, _width, _height, 4, _pixels.data(), _width * 4);
    return out;
}

std::vector<uint8_t> Texture::EncodeToJpg(int quality) const {
    std::vector<uint8_t> out;
    if (_width == 0 || _height == 0) return out;
    Realise();
    stbi_write_jpg_to_func(&AppendBytes, &out, _width, _height, 4, _pixels.data(), std::clamp(quality, 1, 100));
    return out;
}

namespace {
// An empty vector is what the encoders return for a texture with no area; an existing file is then
// left alone.
bool WritePicture(const std::string& file, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        Log::Error("No picture to write to " + file);
        return false;
    }
    if (!AssetFiles::WriteFileAtomically(file, bytes)) {
        Log::Error("Could not write the picture " + file);
        return false;
    }
    return true;
}
}  // namespace

bool Texture::SavePng(const std::string& file) const {
    return WritePicture(file, EncodeToPng());
}

bool Texture::SaveJpg(const std::string& file, int quality) const {
    return WritePicture(file, EncodeToJpg(quality));
}

std::shared_ptr<Texture> Texture::Silhouette() const {
    if (!_silhouette) _silhouette = Create(_width, _height);
    // _silhouetteVersion starts at the largest unsigned value and _version at 0, so the first call
    // builds the picture. Later rebuilds refill the same object, so holders of the pointer see the
    // update.
    if (_silhouetteVersion != _version) {
        Realise();
        _silhouette->Resize(_width, _height);
        auto& out = _silhouette->MutablePixels();
        for (size_t i = 0; i < _pixels.size(); ++i) out[i] = {255, 255, 255, _pixels[i].a};
        _silhouette->filterMode = filterMode;
        _silhouette->Apply();
        _silhouetteVersion = _version;
    }
    return _silhouette;
}

const std::vector<Texture::RowSpan>& Texture::RowSpans() const {
    if (_rowSpansVersion == _version && _rowSpans.size() == static_cast<size_t>(_height)) return _rowSpans;
    Realise();
    _rowSpans.assign(static_cast<size_t>(_height), RowSpan{});
    _colourless = true;
    for (int y = 0; y < _height; ++y) {
        const Color32* row = _pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(_width);
        // With alphas 0 0 9 0 5 0 the span is {2, 5}; a blank row of six gives {6, 6}.
        int begin = 0, end = _width;
        while (begin < end && row[begin].a == 0) ++begin;
        while (end > begin && row[end - 1].a == 0) --end;
        _rowSpans[static_cast<size_t>(y)] = {begin, end};
        // Colour tests stop after the first texel that is not white, while the spans of the
        // remaining rows are still found.
        for (int x = begin; x < end && _colourless; ++x) {
            const Color32 c = row[x];
            _colourless = c.a == 0 || (c.r == 255 && c.g == 255 && c.b == 255);
        }
    }
    _rowSpansVersion = _version;
    return _rowSpans;
}

bool Texture::Colourless() const {
    // Called for its side effect: the same scan sets _colourless.
    RowSpans();
    return _colourless;
}

void FieldTraits<std::shared_ptr<Texture>>::Read(std::shared_ptr<Texture>& v, const Json& j, FieldContext&) {
    if (j.is_null()) {
        v = nullptr;
    } else if (j.is_string()) {
        v = Texture::Load(j.get<std::string>());
    } else if (j.is_object()) {
        v = LiveAssets<Texture>::Find(j);
    } else {
        throw FieldError("expected a texture path");
    }
}

Json FieldTraits<std::shared_ptr<Texture>>::Write(const std::shared_ptr<Texture>& v, FieldContext&) {
    if (!v) return nullptr;
    if (!v->Path().empty()) return v->Path();
    // A texture without a path is registered as a live asset, and Read looks it up again when it
    // meets an object.
    return LiveAssets<Texture>::Remember(v);
}

}  // namespace zv
