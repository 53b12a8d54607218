#pragma once
// The base of the components that mark what a replay records of their object: each one
// describes a few value curves (a property of a component type on its own object, and how
// to read the live value), which the recorder samples while a run is recorded.
#include <vector>

#include "engine/core/Component.h"
#include "game/data/ReplayCurve.h"

namespace zorvane {

class BaseReplayElement : public zv::Component {
    ZV_COMPONENT(BaseReplayElement, zv::Component)
  public:
    // Builds the element's curves, their path taken from where the object lies now.
    virtual void PrepareToRecord() {}
    // Appends a curve (an empty one is ignored).
    void AddCurve(ReplayCurve curve);
    // A key of this time on every curve, each with the live value.
    void AddKey(float time);
    const std::vector<ReplayCurve>& GetCurves() const { return _curves; }

  protected:
    // Forgets the curves of an earlier preparation (an element prepared for a second run).
    void ClearCurves() { _curves.clear(); }

  private:
    std::vector<ReplayCurve> _curves;
};

}  // namespace zorvane
