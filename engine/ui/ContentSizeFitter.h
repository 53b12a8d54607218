#pragma once
// Sizes its own rectangle to what it asks for (its layout group's children, its text),
// so that a scroll view's content grows with its list.
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace zv {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Component, public ILayoutSelfController {
    ZV_COMPONENT(ContentSizeFitter, Component)
  public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void OnEnable() override { MarkLayoutDirty(); }
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    size_t LayoutSignature() const override;

  private:
    void Fit(int axis);
};

}  // namespace zv
