/*
 * Holds the changing pose of one skeleton over shared, constant data. Bones and slots sit at the
 * same indices as in the data, so an index found there by name is valid here too. Changing a bone
 * or returning to the setup pose touches only local values; UpdateWorldTransform must run
 * afterwards to bring the world placement up to date.
 */
#include "engine/ui/Skeleton.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace zv {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    // Each bone and slot keeps a raw pointer into the data, which stays valid because `_data`
    // shares ownership of it.
    for (const SkeletonBoneData& b : _data->bones)
        _bones.push_back({&b, b.x, b.y, b.rotation, b.scaleX, b.scaleY});
    _slots.resize(_data->slots.size());
    for (size_t i = 0; i < _slots.size(); ++i) _slots[i]._data = &_data->slots[i];
    SetToSetupPose();
}

Skeleton::Slot* Skeleton::FindSlot(const std::string& name) {
    const int i = _data->FindSlot(name);
    return i < 0 ? nullptr : &_slots[static_cast<size_t>(i)];
}

Skeleton::Bone* Skeleton::FindBone(const std::string& name) {
    const int i = _data->FindBone(name);
    return i < 0 ? nullptr : &_bones[static_cast<size_t>(i)];
}

const SkeletonAttachment* Skeleton::GetAttachment(const std::string& slotName,
                                                  const std::string& attachmentName) const {
    return _data->FindAttachment(_data->FindSlot(slotName), attachmentName);
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    if (attachmentName.empty()) {
        slot->SetAttachment(nullptr);
        return true;
    }
    const SkeletonAttachment* a = GetAttachment(slotName, attachmentName);
    // An unknown attachment name leaves the slot as it was.
    if (!a) return false;
    slot->SetAttachment(a);
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : _bones) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        s.color = s._data->color;
        // A setup attachment name that the slot does not have gives an empty slot, not an error.
        s._attachment = s._data->attachment.empty()
                            ? nullptr
                            : _data->FindAttachment(static_cast<int>(i), s._data->attachment);
    }
}

void Skeleton::UpdateWorldTransform() {
    for (Bone& b : _bones) {
        const float r = b.rotation * Mathf::Deg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        const float la = cs * b.scaleX, lb = -sn * b.scaleY, lc = sn * b.scaleX, ld = cs * b.scaleY;
        if (b.data->parent < 0) {
            b.a = la;
            b.b = lb;
            b.c = lc;
            b.d = ld;
            b.worldX = b.x;
            b.worldY = b.y;
            continue;
        }
        // Parents come before their children in the list.
        const Bone& p = _bones[static_cast<size_t>(b.data->parent)];
        // The parent's matrix times the local one. With a parent at (10, 0) turned 90 degrees (a
        // 0, b -1, c 1, d 0), a child at x 5, y 0 lands at (10, 5).
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
    }
}

}  // namespace zv
