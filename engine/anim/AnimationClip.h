#pragma once
// A clip: curves bound to properties of objects below the animated object, and events at
// given times. Built at run time; shared by the Animation components that play it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/WrapMode.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace zv {

class GameObject;
class Component;

// One curve and what it drives: the component of type `type` on the object at `path`
// below the animated object ("" is that object itself), and its property `property`
// (see AnimationBindings.h for the names).
struct CurveBinding {
    std::string path;
    std::string type;
    std::string property;
    AnimationCurve curve;
};

class AnimationClip final : public Object {
  public:
    explicit AnimationClip(std::string name = "");

    // Binds a curve; a curve already bound to the same path, type and property is replaced.
    void SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve);
    void ClearCurves();
    const std::vector<CurveBinding>& Curves() const { return _curves; }

    // Events stay in time order (those at one time in the order added).
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& Events() const { return _events; }

    // The last key or event time (the clip runs from 0).
    float Length() const;
    // Neither curves nor events.
    bool Empty() const { return _curves.empty() && _events.empty(); }

    // Quaternion keys are sign-flipped where needed so that each turn from one key to the
    // next takes the shorter way (for every set of four curves "<name>.x|y|z|w" on one
    // object and type with keys at the same times).
    void EnsureQuaternionContinuity();

    // How playback goes on past the end (Default: stop and rewind).
    WrapMode wrapMode = WrapMode::Default;

    // Writes every bound property, evaluated at `time`, on the objects below `root`.
    void SampleAnimation(GameObject* root, float time) const;

    // The curves grouped by the property they write (parts of one vector together).
    struct Group {
        std::string path;
        std::string type;
        std::string property;  // the whole property, or the base of the parts
        bool parts = false;
        bool colour = false;
        // Indices into Curves(): the scalar's curve at [0], or each part's (or -1).
        std::array<int, 4> curves{-1, -1, -1, -1};
    };
    const std::vector<Group>& Groups() const;

    // What a player keeps between samples: the component found for each group, and the
    // groups already reported missing. Reset whenever the clip's curves change.
    struct BindingCache {
        unsigned version = ~0u;
        std::vector<Ref<Component>> resolved;
        std::vector<bool> warned;
    };
    void SampleGroups(GameObject* root, float time, BindingCache& cache) const;

  private:
    std::vector<CurveBinding> _curves;
    std::vector<AnimationEvent> _events;
    mutable std::vector<Group> _groups;
    mutable bool _groupsDirty = true;
    mutable unsigned _version = 0;
};

}  // namespace zv
