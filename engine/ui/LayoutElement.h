#pragma once
// Sizes an element asks of its parent's layout, over what its graphic would ask; a negative
// value leaves that size to the others. `ignoreLayout` takes it out of the layout.
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace zv {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
    ZV_COMPONENT(LayoutElement, Component)
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
    bool IgnoreLayout() const override { return ignoreLayout; }
};

}  // namespace zv
