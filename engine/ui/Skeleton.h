#pragma once
// One posed instance of a skeleton: the bones' current pose and world placement, and the
// slots' current attachment and colour. Slots are found by name; attachments are looked up
// per slot by name and set or cleared there (the dial's marks and buttons).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/SkeletonData.h"

namespace zv {

class Skeleton {
  public:
    struct Bone {
        const SkeletonBoneData* data;
        float x, y, rotation, scaleX, scaleY;
        // World (skeleton space) placement: x' = a x + b y + worldX, y' = c x + d y + worldY.
        float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
        Vector2 LocalToSkeleton(Vector2 p) const {
            return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY};
        }
    };
    class Slot {
      public:
        const std::string& Name() const { return _data->name; }
        const SkeletonSlotData& Data() const { return *_data; }
        int BoneIndex() const { return _data->bone; }
        const SkeletonAttachment* Attachment() const { return _attachment; }
        // nullptr clears the slot.
        void SetAttachment(const SkeletonAttachment* attachment) { _attachment = attachment; }
        Color color = Color::White();

      private:
        friend class Skeleton;
        const SkeletonSlotData* _data = nullptr;
        const SkeletonAttachment* _attachment = nullptr;
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *_data; }
    Slot* FindSlot(const std::string& name);
    Bone* FindBone(const std::string& name);
    // The attachment of that name in that slot, or nullptr.
    const SkeletonAttachment* GetAttachment(const std::string& slotName,
                                            const std::string& attachmentName) const;
    // Gives a slot an attachment by name (an empty name clears it); false when either is missing.
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    std::vector<Bone>& Bones() { return _bones; }
    std::vector<Slot>& Slots() { return _slots; }
    const std::vector<Slot>& Slots() const { return _slots; }

  private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
};

}  // namespace zv
