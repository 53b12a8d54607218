#pragma once
// Children in cells of one size, filled row by row (or column by column) from a corner,
// with as many columns as fit or a fixed number of columns or rows.
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace zv {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
    ZV_COMPONENT(GridLayoutGroup, LayoutGroup)
  public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  protected:
    size_t SettingsHash() const override;
    bool UsesChildSizes() const override { return false; }

  private:
    void SetCellsAlongAxis(int axis);
};

}  // namespace zv
