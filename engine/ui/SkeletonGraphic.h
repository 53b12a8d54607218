#pragma once
// A skeleton drawn on a canvas: its slots' attachments in slot order, placed by their bones,
// with the skeleton's origin at the element's pivot. Every frame its animation state advances
// (on real time unless `unscaledTime` is off) and poses it.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Skeleton.h"
#include "engine/ui/SkeletonAnimationState.h"

namespace zv {

class SkeletonGraphic : public Graphic {
    ZV_COMPONENT(SkeletonGraphic, Graphic)
  public:
    // The skeleton's resource path (see SkeletonData.h).
    std::string skeletonDataPath;
    // Played on track 0 when the skeleton is made ("" for none).
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1.0f;
    bool unscaledTime = true;

    void Awake() override;
    void Update() override;

    // Uses a skeleton description directly (in place of the path); nullptr clears it.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    bool IsValid() const { return _skeleton != nullptr; }
    // nullptr while there is no valid skeleton.
    Skeleton* GetSkeleton() { return _skeleton.get(); }
    SkeletonAnimationState* AnimationState() { return _state.get(); }

    void Draw(UiPainter& painter, float alpha) override;

  private:
    std::shared_ptr<const SkeletonData> _data;
    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<SkeletonAnimationState> _state;
};

}  // namespace zv
