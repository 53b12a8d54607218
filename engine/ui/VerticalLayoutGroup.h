/*
 * Turns the layout code shared by rows and columns into a column. The four overrides hand it the
 * axis, 0 for horizontal and 1 for vertical, with true marking the group as vertical.
 */
#pragma once
// Children in a column, top to bottom.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace zv {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ZV_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
  public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace zv
