/*
 * Builds sprites from textures, image files and JSON descriptions, and turns sprite fields into
 * JSON and back. Load and the field reader share one cache: files are keyed by lower-case path,
 * inline art by its text. Both hand JSON to FromDescription, which loads an image or rasterises
 * vector art and ends in Create. What a sprite remembers of its origin, a path or a description,
 * decides how Write stores it.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/AssetFiles.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorArt.h"

namespace zv {

namespace {

// Both maps are touched only with the mutex held. The cache owns its sprites, and nothing here
// removes them, so they outlive the objects that use them.
struct SpriteCache {
    std::recursive_mutex mutex;
    std::map<std::string, std::shared_ptr<Sprite>> loaded;  // lower-case path, or the description text
    // Paths that could not be loaded, so that each is read and logged once and not at every
    // request.
    std::map<std::string, bool> failed;
};

SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// A scale of zero or less becomes 100, which keeps the division in Size() valid.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : _texture(std::move(texture)),
      _rect(rect),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      _id(NextAssetId()) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>(texture, rect, pivot, pixelsPerUnit);
    s->_name = texture->Name();
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit) {
    if (!texture) return nullptr;
    // Measured before the move below, which empties the pointer.
    const Rect r{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Create(std::move(texture), r, pivot, pixelsPerUnit);
}

// A 100 x 50 pixel sprite at 50 pixels per unit is 2 x 1 units; with pivot (0.5, 0) its rectangle
// starts at (-1, 0).
Rect Sprite::LocalBounds() const {
    const Vector2 s = Size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

// An "image" key picks the image branch; everything else is parsed as vector art. A malformed
// pivot or scale does not fail the sprite: the centre and 100 pixels per unit are used instead.
std::shared_ptr<Sprite> Sprite::FromDescription(const Json& d, const std::string& where) {
    if (d.is_object() && d.contains("image")) {
        if (!d["image"].is_string()) {
            Log::Error("Sprite " + where + ": image must be a path");
            return nullptr;
        }
        auto tex = Texture::Load(d["image"].get<std::string>());
        if (!tex) return nullptr;
        Vector2 pivot{0.5f, 0.5f};
        float ppu = 100.0f;
        if (auto p = d.find("pivot");
            p != d.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number()) {
            pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
        }
        if (auto p = d.find("pixelsPerUnit"); p != d.end() && p->is_number() && p->get<float>() > 0)
            ppu = p->get<float>();
        return Create(tex, pivot, ppu);
    }
    std::string error;
    auto art = VectorArt::Parse(d, &error);
    if (!art) {
        Log::Error("Sprite " + where + " is not a valid vector description: " + error);
        return nullptr;
    }
    Vector2 pivot;
    // Vector art has its pivot set by the rasteriser, through the pointer.
    auto tex = art->Rasterise(&pivot);
    return Create(tex, pivot, art->pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    SpriteCache& c = Cache();
    const std::string key = AssetFiles::Lower(path);
    // Held through reading and decoding, so two threads asking for one path do not load it twice.
    std::lock_guard lock(c.mutex);
    if (auto it = c.loaded.find(key); it != c.loaded.end()) return it->second;
    if (c.failed.count(key)) return nullptr;
    std::string found;
    auto data = AssetFiles::Read(path, {".json", ".png"}, &found);
    std::shared_ptr<Sprite> sprite;
    if (!data) {
        Log::Error("Sprite not found: " + path);
    } else if (AssetFiles::Lower(found).ends_with(".json")) {
        // The last argument turns exceptions off; bad JSON comes back as a discarded value.
        const Json d = Json::parse(data->begin(), data->end(), nullptr, false);
        if (d.is_discarded())
            Log::Error("Sprite " + found + " is not valid JSON");
        else
            sprite = FromDescription(d, found);
    } else if (auto tex = Texture::Decode(*data, BaseName(path))) {
        sprite = Create(tex);
    } else {
        Log::Error("Sprite " + found + " is not a readable image");
    }
    // Every failure above leaves the sprite null and ends here.
    if (!sprite) {
        c.failed[key] = true;
        return nullptr;
    }
    // Replaces the name that Create took from the texture. The path keeps the first caller's
    // spelling: after "Sprites/Wood", asking for "sprites/wood" returns the same sprite with the
    // first path.
    sprite->_name = BaseName(path);
    sprite->_path = path;
    c.loaded[key] = sprite;
    return sprite;
}

// The "asset" test must come before the general object case, or such a reference would be parsed
// as art. A path that fails to load leaves the field null, while a bad inline description throws.
void FieldTraits<std::shared_ptr<Sprite>>::Read(std::shared_ptr<Sprite>& v, const Json& j, FieldContext&) {
    if (j.is_null()) {
        v = nullptr;
    } else if (j.is_string()) {
        v = Sprite::Load(j.get<std::string>());
    } else if (j.is_object() && j.contains("asset")) {
        v = LiveAssets<Sprite>::Find(j);
    } else if (j.is_object()) {
        // Inline art: the same description gives the same sprite.
        SpriteCache& c = Cache();
        // The prefix keeps inline keys apart from file paths in the shared map.
        const std::string key = "inline:" + j.dump();
        std::lock_guard lock(c.mutex);
        if (auto it = c.loaded.find(key); it != c.loaded.end()) {
            v = it->second;
            return;
        }
        v = Sprite::FromDescription(j, "(inline)");
        if (!v) throw FieldError("not a valid sprite description");
        // Kept so that Write can give the same description back.
        v->_description = j;
        c.loaded[key] = v;
    } else {
        throw FieldError("expected a sprite path or description");
    }
}

// The path comes first, then the inline description. A sprite with neither was built in code and
// is stored as a live reference, the counterpart of Find in Read.
Json FieldTraits<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& v, FieldContext&) {
    if (!v) return nullptr;
    if (!v->Path().empty()) return v->Path();
    if (!v->_description.is_null()) return v->_description;
    return LiveAssets<Sprite>::Remember(v);
}

}  // namespace zv
