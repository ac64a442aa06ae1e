/*
 * Measures and places children in a single line; the same two methods serve rows and columns on
 * both axes, with isVertical telling them apart. CalcAlongAxis gathers each child's sizes, keeps
 * them in childSizes_ and reports the totals. SetChildrenAlongAxis reads those totals back and
 * shares out the space the group really has. For each axis the calculation must therefore run
 * before the placing, or the totals are out of date.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIProperty.h"

namespace engine {

PR_REGISTER(HorizontalOrVerticalLayoutGroup) {
    using G = HorizontalOrVerticalLayoutGroup;
    ui::Property<float>(
        type, "spacing", [](const G& g) { return g.spacing(); }, [](G& g, float v) { g.set_spacing(v); });
    ui::Property<bool>(
        type, "childForceExpandWidth", [](const G& g) { return g.childForceExpandWidth(); },
        [](G& g, bool v) { g.set_childForceExpandWidth(v); });
    ui::Property<bool>(
        type, "childForceExpandHeight", [](const G& g) { return g.childForceExpandHeight(); },
        [](G& g, bool v) { g.set_childForceExpandHeight(v); });
    ui::Property<bool>(
        type, "childControlWidth", [](const G& g) { return g.childControlWidth(); },
        [](G& g, bool v) { g.set_childControlWidth(v); });
    ui::Property<bool>(
        type, "childControlHeight", [](const G& g) { return g.childControlHeight(); },
        [](G& g, bool v) { g.set_childControlHeight(v); });
    ui::Property<bool>(
        type, "childScaleWidth", [](const G& g) { return g.childScaleWidth(); },
        [](G& g, bool v) { g.set_childScaleWidth(v); });
    ui::Property<bool>(
        type, "childScaleHeight", [](const G& g) { return g.childScaleHeight(); },
        [](G& g, bool v) { g.set_childScaleHeight(v); });
    ui::Property<bool>(
        type, "reverseArrangement", [](const G& g) { return g.reverseArrangement(); },
        [](G& g, bool v) { g.set_reverseArrangement(v); });
}

namespace {
float AxisOf(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// A child whose size is not controlled reports its current sizeDelta as both minimum and
// preferred, so it cannot be squeezed. Force expand still raises its flexible size to 1: its cell
// then grows while the child keeps its size.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        LayoutUtility::GetLayoutSizes(child, axis, min, preferred, flexible);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const bool controlSize = control_[axis];
    const bool useScale = scale_[axis];
    const bool forceExpand = forceExpand_[axis];
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the line: the width of a column or the height of a row. Sizes
    // are then combined by maximum, otherwise by sum.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    std::vector<ChildSizes>& cache = childSizes_[axis];
    cache.clear();
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Stored before scaling, because SetChildrenAlongAxis applies the scale itself; caching
        // scaled values would apply it twice.
        cache.push_back({min, preferred, flexible});
        if (useScale) {
            float s = AxisOf(child->localScale(), axis);
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            // Padding is part of each candidate, as the total starts from the padding and not from
            // zero.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // Each child added a gap, so one is too many. Children of 50 and 70 with spacing 10 and
    // padding 20 total 20 + 60 + 80 - 10 = 150. An empty group added none and keeps just its
    // padding.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child may report a preferred size below its minimum; the group's total never does.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* self = rectTransform();
    if (!self) return;
    const float size = axis == 0 ? self->rect().width : self->rect().height;
    const bool controlSize = control_[axis];
    const bool useScale = scale_[axis];
    const bool forceExpand = forceExpand_[axis];
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const int count = static_cast<int>(rectChildren_.size());
    // Reversal only changes the order of visiting. The cache is in the order of rectChildren_, so
    // children and cached sizes must both be looked up through this index.
    auto indexAt = [&](int i) { return reverse_ ? count - 1 - i : i; };
    auto childAt = [&](int i) { return rectChildren_[indexAt(i)]; };
    const std::vector<ChildSizes>& cache = childSizes_[axis];
    // Only the counts are compared. If they differ, for instance because no calculation ran, the
    // sizes are measured again.
    const bool cached = cache.size() == rectChildren_.size();
    auto sizesOf = [&](int i, float& min, float& preferred, float& flexible) {
        if (cached) {
            const ChildSizes& c = cache[indexAt(i)];
            min = c.min;
            preferred = c.preferred;
            flexible = c.flexible;
        } else {
            GetChildSizes(childAt(i), axis, controlSize, forceExpand, min, preferred, flexible);
        }
    };

    if (alongOtherAxis) {
        const float innerSize = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            sizesOf(i, min, preferred, flexible);
            float scale = useScale ? AxisOf(child->localScale(), axis) : 1.0f;
            // Fills the inner size within the child's limits. With an inner size of 80, minimum 20
            // and preferred 50, a rigid child gets 50, while a flexible one may go up to the full
            // size and gets 80. The inner max keeps the upper bound from falling below the lower
            // one, which std::clamp requires.
            float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, start, required, scale);
            } else {
                float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // Aligns the child inside its cell: a child of 60 in a cell of 100 with alignment
                // 0.5 is moved by 20.
                float offsetInCell = (required - own) * alignment;
                SetChildAlongAxisWithScale(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float itemFlexibleMultiplier = 0;
    // Left-over space is used in one of two ways. If no child is flexible, the whole line is
    // shifted by the alignment; otherwise it is divided by the flexible total. A surplus of 60
    // over a total of 3 gives 20 per unit, so a child with flexible 2 gains 40.
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0) itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Guards against dividing by zero when the two totals are equal. Between them, all children
    // shrink by the same fraction: size 150 with minimum 100 and preferred 200 gives 0.5, so a
    // child ranging from 20 to 60 gets 40. Below the minimum the factor stays 0 and the line
    // overflows.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        sizesOf(i, min, preferred, flexible);
        float scale = useScale ? AxisOf(child->localScale(), axis) : 1.0f;
        // The two terms do not compete: the multiplier is above 0 only when there is a surplus,
        // and children then already have their preferred size.
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
        } else {
            float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            float offsetInCell = (childSize - own) * alignment;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
        }
        // Advances by the scaled size, as spacing itself is not scaled: a child of 40 at scale 0.5
        // with spacing 10 moves the next one by 30.
        pos += childSize * scale + spacing_;
    }
}

}  // namespace engine
