#pragma once
// A strip of world-space slides made from templates: the pointer drags it sideways, it glides
// on and slows by `Damping`, then the slide nearest the middle is snapped to it in `SnapTime`;
// slides shrink and fade with their distance from the middle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace zv {
class GameObject;
}

namespace zorvane {

class ScrollingSystem : public zv::Component {
    ZV_COMPONENT(ScrollingSystem, zv::Component)
  public:
    // Set on the scene object: the slide templates (kept inactive) and the strip's settings.
    std::vector<zv::Ref<zv::GameObject>> SlidePrefabs;
    float offset = 0;
    float FocusedSlideScale = 1;
    float UnfocusedSlideScale = 0.5f;
    float Damping = 1;
    float SnapTime = 1;
    float AlphaOutOrder = 1;

    // The scale of a slide at x, before its own authored scale.
    float InterpolateScale(float x) const;
    const std::vector<zv::Ref<zv::GameObject>>& Slides() const { return _slides; }
    float Speed() const { return speed; }
    bool IsSnapping() const { return TEMPisSnap; }

    void Awake() override;
    void Update() override;

  private:
    std::vector<zv::Ref<zv::GameObject>> _slides;
    std::vector<zv::Vector3> _grabPositions;
    std::vector<zv::Vector3> _authoredScales;
    int length = 0;
    zv::Vector3 screenSize;
    zv::Vector3 firstSlideScale{1, 1, 1};
    zv::Vector3 mousePosition, initialMousePosition;
    bool inBwy = false;
    bool isDrawerGrabbed = false;
    float speed = 0;
    float timeTakenToDrag = 0;
    float TEMPspeed = 0;
    bool TEMPsimulateInertia = false;
    bool TEMPisSnap = false;
    int ToBeSnapSlide = -1;
    float retardation = 0;
    float displacement = 0;
};

}  // namespace zorvane
