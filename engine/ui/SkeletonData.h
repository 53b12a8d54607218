#pragma once
// A 2D skeleton for animated interface graphics (the item chooser's dial): bones in a tree,
// slots that hold one attachment each (a picture placed on a bone), named attachments per
// slot, and named animations that key bone poses, slot colours and attachments over time.
// Described in JSON (a resource "*.json"):
//   { "bones": [ {"name": "root"},
//                {"name": "arm", "parent": "root", "x": 0, "y": 120, "rotation": 0, "scaleX": 1, "scaleY": 1}
//                ],
//     "slots": [ {"name": "Select_1", "bone": "arm", "attachment": "A2", "color": "#ffffff"} ],
//     "attachments": { "Select_1": { "A1": {"sprite": "Dial/Mark", "x": 0, "y": 0, "width": 90, "height": 90,
//                                           "rotation": 0, "color": "#44dd44"},
//                                    "A2": {"width": 90, "height": 90, "color": "#888888"} } },
//     "animations": { "1_FadeIn": { "duration": 0.5,
//          "bones": { "arm": { "rotate": [[0, -90], [0.5, 0]], "translate": [[0, 0, -50], [0.5, 0, 0]],
//                              "scale": [[0, 0, 0], [0.5, 1, 1]] } },
//          "slots": { "Select_1": { "color": [[0, "#ffffff00"], [0.5, "#ffffff"]],
//                                   "attachment": [[0.25, "A1"]] } } } } }
// Units are canvas units, y up, degrees counter-clockwise. "sprite" is a sprite resource path
// or an inline vector description; an attachment without one is a plain rectangle. Keys are
// eased linearly; attachment keys switch when the playhead passes them.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldTraits.h"

namespace zv {

class Sprite;

struct SkeletonAttachment {
    std::string name;
    std::shared_ptr<Sprite> sprite;
    float x = 0, y = 0, width = 100, height = 100, rotation = 0;
    Color color = Color::White();
};

struct SkeletonBoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // empty: none at first
    Color color = Color::White();
};

struct SkeletonAnimation {
    struct FloatKey {
        float time;
        float a, b;  // rotate: a; translate and scale: a, b
    };
    struct BoneTimeline {
        int bone;
        std::vector<FloatKey> rotate, translate, scale;
    };
    struct ColorKey {
        float time;
        Color color;
    };
    struct AttachmentKey {
        float time;
        std::string name;  // empty clears the slot
    };
    struct SlotTimeline {
        int slot;
        std::vector<ColorKey> color;
        std::vector<AttachmentKey> attachment;
    };
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

class SkeletonData {
  public:
    // nullptr with `error` set when the description is malformed.
    static std::shared_ptr<SkeletonData> Parse(const Json& description, std::string* error = nullptr);
    // By resource path, cached; nullptr (and a log line) when missing or broken.
    static std::shared_ptr<SkeletonData> Load(const std::string& path);

    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonSlotData> slots;
    // Per slot index: attachments by name.
    std::vector<std::map<std::string, SkeletonAttachment>> attachments;
    std::map<std::string, SkeletonAnimation> animations;

    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    const SkeletonAttachment* FindAttachment(int slot, const std::string& name) const;
    const SkeletonAnimation* FindAnimation(const std::string& name) const;
};

}  // namespace zv
