#pragma once
// Base of the layout groups: arranges the active children (those not ignoring layout) inside
// its rectangle less the padding, placed by childAlignment when they do not fill it. Children
// are anchored at the top left and driven: their size and position are rewritten every layout.
#include <vector>

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
    PR_TYPE(LayoutGroup, UIBehaviour)
public:
    const RectOffset& padding() const { return padding_; }
    void set_padding(const RectOffset& p) {
        padding_ = p;
        SetLayoutSettingDirty();
    }
    TextAnchor childAlignment() const { return childAlignment_; }
    void set_childAlignment(TextAnchor a) {
        childAlignment_ = a;
        SetLayoutSettingDirty();
    }

    // Collects the children to arrange (the width pass runs first, so it does it).
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    ILayoutElement* AsLayoutElement() override { return this; }
    ILayoutController* AsLayoutController() override { return this; }
    bool IsLayoutGroup() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

protected:
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Offset from the top/left edge where a block of this size starts, by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const { return AnchorFraction(childAlignment_, axis); }
    // Places a child `pos` in from the left (axis 0) or top (axis 1), optionally sizing it.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
    void SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float scaleFactor) const;
    void SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float size, float scaleFactor) const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;  // valid during one layout pass

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
