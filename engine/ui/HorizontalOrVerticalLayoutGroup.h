#pragma once
// Children in a row or a column with spacing between them. Along the main axis each child gets
// its preferred size (squeezed towards its min size when short of room, or its share of the
// surplus by flexible size); across, it fills the inner height/width up to what it allows.
// childControlWidth/Height: the group sets the children's sizes (else it only places them).
// childForceExpandWidth/Height: every child counts as at least flexible 1.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    PR_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    float spacing() const { return spacing_; }
    void set_spacing(float v) {
        spacing_ = v;
        SetLayoutSettingDirty();
    }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void set_childForceExpandWidth(bool v) {
        forceExpand_[0] = v;
        SetLayoutSettingDirty();
    }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void set_childForceExpandHeight(bool v) {
        forceExpand_[1] = v;
        SetLayoutSettingDirty();
    }
    bool childControlWidth() const { return control_[0]; }
    void set_childControlWidth(bool v) {
        control_[0] = v;
        SetLayoutSettingDirty();
    }
    bool childControlHeight() const { return control_[1]; }
    void set_childControlHeight(bool v) {
        control_[1] = v;
        SetLayoutSettingDirty();
    }
    bool childScaleWidth() const { return scale_[0]; }
    void set_childScaleWidth(bool v) {
        scale_[0] = v;
        SetLayoutSettingDirty();
    }
    bool childScaleHeight() const { return scale_[1]; }
    void set_childScaleHeight(bool v) {
        scale_[1] = v;
        SetLayoutSettingDirty();
    }
    bool reverseArrangement() const { return reverse_; }
    void set_reverseArrangement(bool v) {
        reverse_ = v;
        SetLayoutSettingDirty();
    }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    // Each child's min, preferred and flexible size along an axis, from the calculation pass to
    // the placing pass of the same axis (nothing they depend on changes in between).
    struct ChildSizes {
        float min, preferred, flexible;
    };
    std::vector<ChildSizes> childSizes_[2];

    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
    bool scale_[2] = {false, false};
    bool reverse_ = false;
};

}  // namespace engine
