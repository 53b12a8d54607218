/*
 * Makes materials in code, from JSON descriptions and from resource files, and converts material
 * fields to and from JSON. Parse yields a plain value without id or path; Load, Clone and Create
 * turn values into shared objects with an id of their own. Loaded files are cached by path, so
 * holders of one path share one object. On writing, a material with a path is stored as that path,
 * others by their id through LiveAssets.
 */
#include "engine/render/Material.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/AssetFiles.h"

namespace zv {

namespace {

// The mutex guards both maps. `failed` keeps paths that gave no material, so a bad file is read
// and logged once, not on each request.
struct MaterialCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Material>> loaded;
    std::map<std::string, bool> failed;
};

MaterialCache& Cache() {
    static MaterialCache cache;
    return cache;
}

Vector2 ReadVector2(const Json& j, const char* key) {
    // Exactly two numbers are accepted; the error thrown here is caught in Parse and becomes its
    // message.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        throw FieldError(std::string(key) + " must be [x, y]");
    }
    return {j[0].get<float>(), j[1].get<float>()};
}

Color ReadColorValue(const Json& j, const char* key) {
    // The colour reader requires a field context, but a material has no object tree, so this one
    // resolves nothing.
    struct NoTree : FieldContext {
        GameObject* ResolveObject(const Json&) override { return nullptr; }
        void Defer(std::function<void()>) override {}
        Json RefOf(const GameObject*) const override { return nullptr; }
    } none;
    Color c;
    try {
        FieldTraits<Color>::Read(c, j, none);
    } catch (const FieldError&) {
        // Thrown again so that the message names the key at fault.
        throw FieldError(std::string(key) + " is not a colour");
    }
    return c;
}

}  // namespace

std::shared_ptr<Material> Material::Create(std::string name) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->_id = NextAssetId();
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*this);
    // Copying also copied the id, and two live materials with one id would overwrite each other in
    // LiveAssets.
    m->_id = NextAssetId();
    // With the path kept, Write would store the file's path and changes made to the copy would be
    // lost.
    m->_path.clear();
    return m;
}

// Absent keys keep their defaults, while a bad value in a checked key rejects the whole material.
// Nothing is thrown to the caller: the message goes to `error`, if given.
std::optional<Material> Material::Parse(const Json& d, std::string* error) {
    try {
        if (!d.is_object()) throw FieldError("a material must be an object");
        Material m;
        if (d.contains("name") && d["name"].is_string()) m.name = d["name"].get<std::string>();
        if (d.contains("color")) m.color = ReadColorValue(d["color"], "color");
        if (d.contains("mainTextureScale"))
            m.mainTextureScale = ReadVector2(d["mainTextureScale"], "mainTextureScale");
        if (d.contains("mainTextureOffset"))
            m.mainTextureOffset = ReadVector2(d["mainTextureOffset"], "mainTextureOffset");
        if (d.contains("blend")) {
            const std::string b = d["blend"].is_string() ? d["blend"].get<std::string>() : "";
            if (b == "alpha")
                m.blend = BlendMode::Alpha;
            else if (b == "additive")
                m.blend = BlendMode::Additive;
            else
                throw FieldError("blend must be \"alpha\" or \"additive\"");
        }
        if (d.contains("outlineWidth")) {
            if (!d["outlineWidth"].is_number()) throw FieldError("outlineWidth must be a number");
            // Negative widths become 0, which means no outline.
            m.outlineWidth = std::max(0.0f, d["outlineWidth"].get<float>());
        }
        if (d.contains("outlineColor")) m.outlineColor = ReadColorValue(d["outlineColor"], "outlineColor");
        if (d.contains("silhouette")) {
            if (!d["silhouette"].is_boolean()) throw FieldError("silhouette must be true or false");
            m.silhouette = d["silhouette"].get<bool>();
        }
        return m;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::shared_ptr<Material> Material::Load(const std::string& path) {
    MaterialCache& c = Cache();
    // Paths differing only in case share one entry: "UI/Lock" and "ui/lock" both use "ui/lock".
    const std::string key = AssetFiles::Lower(path);
    // Held through reading and parsing, so two threads asking for the same path cannot load it
    // twice.
    std::lock_guard lock(c.mutex);
    // This is the shared object itself; a change to it shows for every holder, so Clone it first
    // for a private variant.
    if (auto it = c.loaded.find(key); it != c.loaded.end()) return it->second;
    if (c.failed.count(key)) return nullptr;
    std::string found;
    auto data = AssetFiles::Read(path, {".json"}, &found);
    std::shared_ptr<Material> result;
    if (!data) {
        Log::Error("Material not found: " + path);
    } else {
        // Parsing is told not to throw; a discarded value signals bad text and leaves the preset
        // message in place.
        const Json d = Json::parse(data->begin(), data->end(), nullptr, false);
        std::string error = "not valid JSON";
        std::optional<Material> m = d.is_discarded() ? std::nullopt : Parse(d, &error);
        if (!m) {
            Log::Error("Material " + found + ": " + error);
        } else {
            result = std::make_shared<Material>(*m);
            result->_id = NextAssetId();
            result->_path = path;
            if (!d.contains("name")) {
                // The name falls back to the last part of the requested path: "ui/locked" gives
                // "locked".
                const size_t slash = path.find_last_of('/');
                result->name = slash == std::string::npos ? path : path.substr(slash + 1);
            }
        }
    }
    if (!result) {
        c.failed[key] = true;
        return nullptr;
    }
    c.loaded[key] = result;
    return result;
}

void FieldTraits<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& v, const Json& j,
                                                  FieldContext&) {
    if (j.is_null()) {
        v = nullptr;
    } else if (j.is_string()) {
        // A missing or broken file sets the field to null and does not throw, unlike a bad inline
        // description.
        v = Material::Load(j.get<std::string>());
    } else if (j.is_object() && j.contains("asset")) {
        // Tested before the general object case, since a live reference is an object too. It gives
        // null once the material is gone.
        v = LiveAssets<Material>::Find(j);
    } else if (j.is_object()) {
        std::string error;
        auto m = Material::Parse(j, &error);
        if (!m) throw FieldError("material: " + error);
        // Parse leaves the id at 0; cloning gives the material its own.
        v = m->Clone();
    } else {
        throw FieldError("expected a material path or description");
    }
}

Json FieldTraits<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& v, FieldContext&) {
    if (!v) return nullptr;
    if (!v->Path().empty()) return v->Path();
    // LiveAssets holds it weakly, so the reference works only while something else keeps the
    // material alive.
    return LiveAssets<Material>::Remember(v);
}

}  // namespace zv
