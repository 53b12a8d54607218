/*
 * Lays children out as equal cells by first reporting the space the grid wants and then sizing and
 * placing the cells. The horizontal input pass works from the child count alone, while the
 * vertical one may read the rectangle's current width, so the width has to be settled before it
 * runs. Placement is split unevenly: the axis 0 pass only sets anchors and sizes, and the axis 1
 * pass positions children on both axes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "engine/ui/RectTransform.h"

namespace zv {

ZV_REGISTER(GridLayoutGroup) {
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

size_t GridLayoutGroup::SettingsHash() const {
    std::hash<float> hf;
    // The shifts keep equal values from cancelling under XOR: without them a square cell would
    // hash to zero whatever its size. A new field that affects the layout must be mixed in here
    // too, or changing it leaves the hash as it was.
    size_t h = hf(cellSize.x) ^ (hf(cellSize.y) << 1) ^ (hf(spacing.x) << 2) ^ (hf(spacing.y) << 3);
    h = h * 31 + static_cast<size_t>(startCorner);
    h = h * 31 + static_cast<size_t>(startAxis);
    h = h * 31 + static_cast<size_t>(constraint);
    return h * 31 + static_cast<size_t>(constraintCount);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(_rectChildren.size());
    const int k = std::max(1, constraintCount);
    int minColumns = 0, preferredColumns = 0;
    if (constraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = k;
    } else if (constraint == GridConstraint::FixedRowCount) {
        // Division rounded up: 7 children in 3 rows need (7 + 3 - 1) / 3 = 3 columns.
        minColumns = preferredColumns = (count + k - 1) / k;
    } else {
        // A flexible grid can shrink to one column but prefers a near square: 10 children give
        // ceil(sqrt(10)) = 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // Each column is counted with a gap after it, so one spacing is taken off for the last column.
    SetLayoutInputForAxis(Padding(0) + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          Padding(0) + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(_rectChildren.size());
    const int k = std::max(1, constraintCount);
    int minRows = 0;
    if (constraint == GridConstraint::FixedColumnCount) {
        minRows = (count + k - 1) / k;
    } else if (constraint == GridConstraint::FixedRowCount) {
        minRows = k;
    } else {
        // The row count follows from how many columns fit the present width. At width 350 without
        // padding, cells of 100 and spacing 10 give floor(360.001 / 110) = 3 columns, so 7
        // children need 3 rows. The 0.001 keeps rounding from losing a column that fits exactly.
        const float width = GetRectTransform()->Size().x;
        const int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - Padding(0) + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        minRows = (count + cellCountX - 1) / cellCountX;
    }
    const float minSpace = Padding(1) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(_rectChildren.size());
    if (axis == 0) {
        // Sizes first; positions once both axes are known.
        for (RectTransform* c : _rectChildren) {
            c->SetAnchors({0, 1}, {0, 1});
            c->SetSizeDelta(cellSize);
        }
        return;
    }
    // With no children the clamps below would get an upper bound of 0 under a lower bound of 1,
    // which std::clamp does not allow.
    if (count == 0) return;
    const Vector2 size = GetRectTransform()->Size();
    const int k = std::max(1, constraintCount);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        cellCountX = k;
        if (count > cellCountX) cellCountY = (count + cellCountX - 1) / cellCountX;
    } else if (constraint == GridConstraint::FixedRowCount) {
        cellCountY = k;
        if (count > cellCountY) cellCountX = (count + cellCountY - 1) / cellCountY;
    } else {
        cellCountX =
            cellSize.x + spacing.x <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((size.x - Padding(0) + spacing.x + 0.001f) /
                                                          (cellSize.x + spacing.x))));
        cellCountY =
            cellSize.y + spacing.y <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((size.y - Padding(1) + spacing.y + 0.001f) /
                                                          (cellSize.y + spacing.y))));
    }
    // Relies on the numeric values of GridCorner: the low bit means right and the next one means
    // lower, so LowerLeft (2) gives 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == GridAxis::Horizontal) {
        perMainAxis = cellCountX;
        // Counts only the columns and rows in use, so alignment and mirroring work on the filled
        // block: 2 children in 5 fixed columns take up 2 columns, not 5.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, (count + perMainAxis - 1) / perMainAxis);
    } else {
        perMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, (count + perMainAxis - 1) / perMainAxis);
    }
    const Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                           actualY * cellSize.y + (actualY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == GridAxis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index within the used block. With 3 columns filled by rows, child 3 has x =
        // 0 and moves to column 2 when starting from the right.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* c = _rectChildren[static_cast<size_t>(i)];
        SetChildAlongAxis(c, 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(c, 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace zv
