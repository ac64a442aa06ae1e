/*
 * Holds the settings of a grid layout and declares its four layout passes. Every setter stores its
 * value and then calls SetLayoutSettingDirty, even when the value has not changed. The settings
 * take effect when the passes next run, not inside the setter.
 */
#pragma once
// Children in cells of one size, filling rows (or columns) from a start corner. The constraint
// fixes the number of columns or rows; flexible fits as many columns as the width allows.
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
    PR_TYPE(GridLayoutGroup, LayoutGroup)
public:
    // The numbers carry meaning: SetCellsAlongAxis reads value % 2 as right and value / 2 as
    // lower, so reordering them would move the start corner.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    // Flexible ignores constraintCount_; the other two use it as the exact number of columns or
    // rows.
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return startCorner_; }
    void set_startCorner(Corner c) {
        startCorner_ = c;
        SetLayoutSettingDirty();
    }
    Axis startAxis() const { return startAxis_; }
    void set_startAxis(Axis a) {
        startAxis_ = a;
        SetLayoutSettingDirty();
    }
    const Vector2& cellSize() const { return cellSize_; }
    void set_cellSize(const Vector2& v) {
        cellSize_ = v;
        SetLayoutSettingDirty();
    }
    const Vector2& spacing() const { return spacing_; }
    void set_spacing(const Vector2& v) {
        spacing_ = v;
        SetLayoutSettingDirty();
    }
    Constraint constraint() const { return constraint_; }
    void set_constraint(Constraint c) {
        constraint_ = c;
        SetLayoutSettingDirty();
    }
    // At least 1.
    int constraintCount() const { return constraintCount_; }
    void set_constraintCount(int v) {
        // The count serves as a divisor and a clamp bound in the passes, so 0 or a negative number
        // is stored as 1.
        constraintCount_ = v < 1 ? 1 : v;
        SetLayoutSettingDirty();
    }

    void CalculateLayoutInputHorizontal() override;
    // Needs the final width when the constraint is Flexible, so it belongs after
    // SetLayoutHorizontal.
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    // Axis 0 gives the children their size; axis 1 positions them along both axes.
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine

// The names follow the enumerators in numeric order from 0 and have to be kept in step with them.
PR_ENUM_NAMES(engine::GridLayoutGroup::Corner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight")
PR_ENUM_NAMES(engine::GridLayoutGroup::Axis, "Horizontal", "Vertical")
PR_ENUM_NAMES(engine::GridLayoutGroup::Constraint, "Flexible", "FixedColumnCount", "FixedRowCount")
