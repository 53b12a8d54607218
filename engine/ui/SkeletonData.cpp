/*
 * Reads a skeleton description from JSON into bones, slots, attachments and animations, and caches
 * the loaded ones by path. Load finds the text and hands it to Parse, which works in a fixed
 * order: bones, slots, attachments, then animations, because each part turns names into indices of
 * the parts before it. The small helpers throw on a wrong type, and Parse turns the exception into
 * a null result with a message. A skeleton is therefore returned whole or not at all.
 */
#include "engine/ui/SkeletonData.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/AssetFiles.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace zv {

namespace {

// Thrown by the helpers and by Parse itself, and caught at the end of Parse, where its text
// becomes the error message.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Only a missing key gives the fallback; a key that is there with another type, null included, is
// an error.
float Num(const Json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw ParseError(std::string("\"") + key + "\" must be a number");
    return j[key].get<float>();
}

// A missing key gives an empty text, which callers read as "not given": an error for a name, a
// default for a slot's bone.
std::string Str(const Json& j, const char* key) {
    if (!j.contains(key)) return {};
    if (!j[key].is_string()) throw ParseError(std::string("\"") + key + "\" must be a text");
    return j[key].get<std::string>();
}

Color ColorOf(const Json& j) {
    if (!j.is_string()) throw ParseError("a colour must be a text like \"#rrggbb\"");
    const auto c = Color::Parse(j.get<std::string>());
    if (!c) throw ParseError("not a colour: " + j.get<std::string>());
    return *c;
}

// `values` is how many numbers follow the time, 1 or 2. With 2, [0.5, 10, 20] becomes time 0.5, a
// 10, b 20; with 1, b is 0. Longer keys are accepted, but their extra entries must still be
// numbers.
std::vector<SkeletonAnimation::FloatKey> FloatKeys(const Json& j, int values) {
    std::vector<SkeletonAnimation::FloatKey> keys;
    if (!j.is_array()) throw ParseError("keys must be an array");
    for (const Json& k : j) {
        if (!k.is_array() || k.size() < static_cast<size_t>(values + 1))
            throw ParseError("a key is [time, value...]");
        for (const Json& v : k) {
            if (!v.is_number()) throw ParseError("key values must be numbers");
        }
        keys.push_back({k[0].get<float>(), k[1].get<float>(), values > 1 ? k[2].get<float>() : 0.0f});
    }
    // Sampling and the duration both rely on time order, so the file may list keys in any order.
    // The stable sort keeps keys of equal time as they were written.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return keys;
}

// A text is a path to load; an object describes the sprite in place, with `where` passed along to
// tell which attachment it belongs to.
std::shared_ptr<Sprite> SpriteOf(const Json& j, const std::string& where) {
    if (j.is_string()) return Sprite::Load(j.get<std::string>());
    if (j.is_object()) return Sprite::FromDescription(j, where);
    throw ParseError("\"sprite\" must be a path or a description");
}

}  // namespace

// A linear search over what is in the list so far. Parse relies on that while the list is still
// growing, both to detect duplicates and to resolve parents.
int SkeletonData::FindBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const SkeletonAttachment* SkeletonData::FindAttachment(int slot, const std::string& name) const {
    // Accepts the -1 that FindSlot returns for an unknown name, so callers can pass its result
    // straight in.
    if (slot < 0 || slot >= static_cast<int>(attachments.size())) return nullptr;
    const auto& m = attachments[static_cast<size_t>(slot)];
    auto it = m.find(name);
    // The pointer leads into this data's own map, so it is good only while the data lives and the
    // entry stays in place.
    return it == m.end() ? nullptr : &it->second;
}

const SkeletonAnimation* SkeletonData::FindAnimation(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(const Json& d, std::string* error) {
    auto data = std::make_shared<SkeletonData>();
    try {
        if (!d.is_object()) throw ParseError("a skeleton is an object");
        if (!d.contains("bones") || !d["bones"].is_array() || d["bones"].empty()) {
            throw ParseError("\"bones\" must list at least one bone");
        }
        for (const Json& b : d["bones"]) {
            if (!b.is_object()) throw ParseError("a bone is an object");
            SkeletonBoneData bone;
            bone.name = Str(b, "name");
            if (bone.name.empty()) throw ParseError("a bone needs a name");
            if (data->FindBone(bone.name) >= 0) throw ParseError("two bones are named " + bone.name);
            const std::string parent = Str(b, "parent");
            if (!parent.empty()) {
                // Only bones already read can be found, so a parent's index is always lower than
                // its child's. Skeleton::UpdateWorldTransform needs this to place all bones in a
                // single pass.
                bone.parent = data->FindBone(parent);
                if (bone.parent < 0)
                    throw ParseError("bone " + bone.name + ": parent " + parent +
                                     " comes later or is missing");
            }
            bone.x = Num(b, "x", 0);
            bone.y = Num(b, "y", 0);
            bone.rotation = Num(b, "rotation", 0);
            bone.scaleX = Num(b, "scaleX", 1);
            bone.scaleY = Num(b, "scaleY", 1);
            data->bones.push_back(bone);
        }
        if (d.contains("slots")) {
            if (!d["slots"].is_array()) throw ParseError("\"slots\" must be an array");
            for (const Json& s : d["slots"]) {
                if (!s.is_object()) throw ParseError("a slot is an object");
                SkeletonSlotData slot;
                slot.name = Str(s, "name");
                if (slot.name.empty()) throw ParseError("a slot needs a name");
                if (data->FindSlot(slot.name) >= 0) throw ParseError("two slots are named " + slot.name);
                const std::string bone = Str(s, "bone");
                // A slot that names no bone hangs on the first one, which exists because an empty
                // bone list was refused above.
                slot.bone = bone.empty() ? 0 : data->FindBone(bone);
                if (slot.bone < 0) throw ParseError("slot " + slot.name + ": no bone " + bone);
                // Kept as a name only, since the attachments are read later; it is looked up when
                // a skeleton takes its setup pose.
                slot.attachment = Str(s, "attachment");
                if (s.contains("color")) slot.color = ColorOf(s["color"]);
                data->slots.push_back(slot);
            }
        }
        // One map per slot at the slot's own index, even for slots without attachments, so a valid
        // slot index is always valid here too.
        data->attachments.resize(data->slots.size());
        if (d.contains("attachments")) {
            if (!d["attachments"].is_object()) throw ParseError("\"attachments\" must be an object by slot");
            for (const auto& [slotName, list] : d["attachments"].items()) {
                const int slot = data->FindSlot(slotName);
                if (slot < 0) throw ParseError("attachments for a missing slot " + slotName);
                if (!list.is_object()) throw ParseError("attachments of " + slotName + " must be an object");
                for (const auto& [name, a] : list.items()) {
                    if (!a.is_object()) throw ParseError("attachment " + name + " must be an object");
                    SkeletonAttachment att;
                    att.name = name;
                    if (a.contains("sprite")) att.sprite = SpriteOf(a["sprite"], slotName + "/" + name);
                    att.x = Num(a, "x", 0);
                    att.y = Num(a, "y", 0);
                    att.width = Num(a, "width", 100);
                    att.height = Num(a, "height", 100);
                    att.rotation = Num(a, "rotation", 0);
                    if (a.contains("color")) att.color = ColorOf(a["color"]);
                    data->attachments[static_cast<size_t>(slot)][name] = att;
                }
            }
        }
        if (d.contains("animations")) {
            if (!d["animations"].is_object()) throw ParseError("\"animations\" must be an object by name");
            for (const auto& [name, a] : d["animations"].items()) {
                if (!a.is_object()) throw ParseError("animation " + name + " must be an object");
                SkeletonAnimation anim;
                anim.name = name;
                // The latest key time over all timelines, used below as the animation's length.
                float last = 0;
                if (a.contains("bones")) {
                    for (const auto& [boneName, t] : a["bones"].items()) {
                        SkeletonAnimation::BoneTimeline tl;
                        tl.bone = data->FindBone(boneName);
                        if (tl.bone < 0) throw ParseError("animation " + name + ": no bone " + boneName);
                        if (t.contains("rotate")) tl.rotate = FloatKeys(t["rotate"], 1);
                        if (t.contains("translate")) tl.translate = FloatKeys(t["translate"], 2);
                        if (t.contains("scale")) tl.scale = FloatKeys(t["scale"], 2);
                        for (const auto* keys : {&tl.rotate, &tl.translate, &tl.scale}) {
                            // The keys are sorted by now, so the last one is the latest.
                            if (!keys->empty()) last = std::max(last, keys->back().time);
                        }
                        anim.bones.push_back(std::move(tl));
                    }
                }
                if (a.contains("slots")) {
                    for (const auto& [slotName, t] : a["slots"].items()) {
                        SkeletonAnimation::SlotTimeline tl;
                        tl.slot = data->FindSlot(slotName);
                        if (tl.slot < 0) throw ParseError("animation " + name + ": no slot " + slotName);
                        if (t.contains("color")) {
                            for (const Json& k : t["color"]) {
                                if (!k.is_array() || k.size() < 2 || !k[0].is_number())
                                    throw ParseError("a colour key is [time, colour]");
                                tl.color.push_back({k[0].get<float>(), ColorOf(k[1])});
                                last = std::max(last, k[0].get<float>());
                            }
                        }
                        if (t.contains("attachment")) {
                            for (const Json& k : t["attachment"]) {
                                if (!k.is_array() || k.size() < 2 || !k[0].is_number() ||
                                    !(k[1].is_string() || k[1].is_null())) {
                                    throw ParseError("an attachment key is [time, name or null]");
                                }
                                // A null is stored as an empty name, which
                                // SkeletonAnimationState::Apply takes as an order to clear the
                                // slot.
                                tl.attachment.push_back(
                                    {k[0].get<float>(), k[1].is_null() ? "" : k[1].get<std::string>()});
                                last = std::max(last, k[0].get<float>());
                            }
                        }
                        anim.slots.push_back(std::move(tl));
                    }
                }
                // With the last key at 1.5 and no "duration", the length is 1.5; a "duration" of 2
                // holds the final values for another 0.5. An animation with neither keys nor a
                // duration has length 0 and completes on its first update.
                anim.duration = a.contains("duration") ? Num(a, "duration", last) : last;
                data->animations[name] = std::move(anim);
            }
        }
    } catch (const std::exception& e) {
        // Catches the JSON library's own exceptions as well as ParseError. The half-filled data is
        // dropped.
        if (error) *error = e.what();
        return nullptr;
    }
    return data;
}

// Callers asking for a cached path share one object, so a change made through the returned pointer
// shows up for all of them.
std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& path) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<SkeletonData>> cache;
    // Paths that differ only in case share one entry.
    const std::string key = AssetFiles::Lower(path);
    {
        // The lock covers only the lookup and is released while the file is read and parsed, so a
        // slow load does not hold up others. Two threads may then load the same path at once; the
        // later one replaces the cache entry, and both results stay valid through their shared
        // pointers.
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    const auto text = Resources::ReadText(path, {".json"});
    if (!text) {
        Log::Error("Skeleton not found: " + path);
        return nullptr;
    }
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value to
    // test for.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("Skeleton " + path + " is not valid JSON");
        return nullptr;
    }
    std::string error;
    auto data = Parse(j, &error);
    if (!data) {
        Log::Error("Skeleton " + path + ": " + error);
        return nullptr;
    }
    std::lock_guard lock(mutex);
    // Only successes are stored: after a failure, the next call reads the file again and logs
    // again. Nothing removes an entry, so a loaded skeleton stays in memory until the program
    // ends.
    cache[key] = data;
    return data;
}

}  // namespace zv
