#pragma once
// Children in a row or a column: spacing, padding, alignment, and whether the layout sets
// the children's sizes (from their minimum, preferred and flexible sizes) and stretches
// their cells over free space.
#include "engine/ui/LayoutGroup.h"

namespace zv {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ZV_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
  public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
    size_t SettingsHash() const override;

  private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace zv
