/*
 * Lays children out in equal cells. The two calculation passes turn the child count into columns
 * and rows and report the space these need; the two placing passes then size and position the
 * children through SetCellsAlongAxis. The vertical calculation reads the group's current width to
 * count flexible columns, so the width has to be settled before it runs. Placing works the counts
 * out afresh from the actual rectangle instead of reusing the calculated ones.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIProperty.h"

namespace engine {

PR_REGISTER(GridLayoutGroup) {
    using G = GridLayoutGroup;
    ui::Property<G::Corner>(
        type, "startCorner", [](const G& g) { return g.startCorner(); },
        [](G& g, G::Corner v) { g.set_startCorner(v); });
    ui::Property<G::Axis>(
        type, "startAxis", [](const G& g) { return g.startAxis(); }, [](G& g, G::Axis v) { g.set_startAxis(v); });
    ui::Property<Vector2>(
        type, "cellSize", [](const G& g) { return g.cellSize(); }, [](G& g, Vector2 v) { g.set_cellSize(v); });
    ui::Property<Vector2>(
        type, "spacing", [](const G& g) { return g.spacing(); }, [](G& g, Vector2 v) { g.set_spacing(v); });
    ui::Property<G::Constraint>(
        type, "constraint", [](const G& g) { return g.constraint(); },
        [](G& g, G::Constraint v) { g.set_constraint(v); });
    ui::Property<int>(
        type, "constraintCount", [](const G& g) { return g.constraintCount(); },
        [](G& g, int v) { g.set_constraintCount(v); });
}

namespace {
// Rounds up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows. A divisor of zero or less returns
// a.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base pass runs before rectChildren_ is counted.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, constraintCount_);
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // have a root of about 3.16 and so ask for 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // Each column is counted with a gap and the surplus last gap is taken off again. Three columns
    // of 100 with spacing 10 and padding 20 need 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(padding_.horizontal() + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          padding_.horizontal() + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        RectTransform* rt = rectTransform();
        float width = rt ? rt->rect().width : 0;
        int perRow = 1;
        // Spacing is added to the width because the last column has no gap after it, and 0.001
        // keeps float error from dropping a column that fits exactly. Width 320 without padding,
        // cells of 100 and spacing 10 give 330.001 / 110, so 3 columns.
        if (cellSize_.x + spacing_.x > 0)
            perRow = std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                             (cellSize_.x + spacing_.x))));
        minRows = CeilDiv(n, perRow);
    }
    float space = padding_.vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    // Minimum and preferred are the same, since the number of rows is already decided here.
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes on the width pass; positions (both axes) on the height pass.
        for (RectTransform* child : rectChildren_)
            child->SetLayoutValues(Vector2(0, 1), Vector2(0, 1), cellSize_, child->anchoredPosition());
        return;
    }
    RectTransform* rt = rectTransform();
    // An empty group must leave here: the clamps below need an upper bound of at least 1.
    if (!rt || n == 0) return;
    const float width = rt->rect().width, height = rt->rect().height;
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        // Seven children in 3 fixed columns take 3 rows; with 3 or fewer, cellsY stays 1.
        if (n > cellsX) cellsY = CeilDiv(n, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (n > cellsY) cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = cellSize_.x + spacing_.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                               (cellSize_.x + spacing_.x))));
        cellsY = cellSize_.y + spacing_.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((height - padding_.vertical() + spacing_.y + 0.001f) /
                                                               (cellSize_.y + spacing_.y))));
    }
    // Splits the corner into a right flag and a lower flag: LowerLeft is 2, giving cornerX = 0 and
    // cornerY = 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMain, actualX, actualY;
    // perMain is how many children fill one line along the start axis before the next line begins.
    // actualX and actualY are the cells really occupied, so a half-empty grid is aligned by its
    // content and not by its capacity.
    if (startAxis_ == Axis::Horizontal) {
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perMain));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perMain));
    }
    // Gaps lie only between cells: 3 columns of 100 with spacing 10 take 320.
    const Vector2 required(actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                           actualY * cellSize_.y + (actualY - 1) * spacing_.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            // With 3 per row, child 5 goes to column 2 of row 1.
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors the column when filling starts on the right: of 3 columns, column 2 becomes 0.
        // Mirroring within the occupied cells keeps the block where start put it.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* child = rectChildren_[i];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y);
    }
}

}  // namespace engine
