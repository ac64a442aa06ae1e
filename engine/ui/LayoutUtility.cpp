/*
 * Answers what size an object wants by combining the enabled layout elements on it.
 * GetLayoutProperty resolves one property, and the min, preferred and flexible getters build on
 * it; GetLayoutSizes resolves all three in a single walk and must stay in step with them. Nothing
 * is cached, so results reflect the elements' current values.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, Property property, int axis, float defaultValue) {
    // Null yields 0 whatever defaultValue is; an inactive object yields defaultValue.
    if (!rect) return 0;
    float value = defaultValue;
    int maxPriority = INT_MIN;
    if (!rect->gameObject()->activeInHierarchy()) return value;
    for (const UIComponentEntry& entry : rect->uiComponents()) {
        ILayoutElement* e = entry.element;
        if (!e || !entry.ui->enabled()) continue;
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float prop;
        switch (property) {
            case Property::Min:
                prop = axis == 0 ? e->minWidth() : e->minHeight();
                break;
            case Property::Preferred:
                prop = axis == 0 ? e->preferredWidth() : e->preferredHeight();
                break;
            default:
                prop = axis == 0 ? e->flexibleWidth() : e->flexibleHeight();
                break;
        }
        // Skipped before maxPriority is raised, so a high-priority element without an opinion
        // doesn't hide lower ones.
        if (prop < 0) continue;
        // A higher priority replaces the value even with a smaller one: 80 at priority 0, then 50
        // at priority 1, gives 50. At equal priority the result would be 80.
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

void LayoutUtility::GetLayoutSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
    min = preferred = flexible = 0;
    if (!rect || !rect->gameObject()->activeInHierarchy()) return;
    // The same rule as GetLayoutProperty, for the three properties in one walk.
    float value[3] = {0, 0, 0};
    // Tracked per property, because an element may set its preferred size at priority 1 and leave
    // min to an element at priority 0.
    int best[3] = {INT_MIN, INT_MIN, INT_MIN};
    for (const UIComponentEntry& entry : rect->uiComponents()) {
        ILayoutElement* e = entry.element;
        if (!e || !entry.ui->enabled()) continue;
        const int priority = e->layoutPriority();
        const float props[3] = {axis == 0 ? e->minWidth() : e->minHeight(),
                                axis == 0 ? e->preferredWidth() : e->preferredHeight(),
                                axis == 0 ? e->flexibleWidth() : e->flexibleHeight()};
        for (int k = 0; k < 3; ++k) {
            if (priority < best[k] || props[k] < 0) continue;
            if (priority > best[k]) {
                value[k] = props[k];
                best[k] = priority;
            } else if (props[k] > value[k]) {
                value[k] = props[k];
            }
        }
    }
    min = value[0];
    // Preferred never drops below min, as in GetPreferredSize: min 120 with preferred 100 gives
    // 120.
    preferred = std::max(value[0], value[1]);
    flexible = value[2];
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return GetLayoutProperty(rect, Property::Min, axis, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return std::max(GetMinSize(rect, axis), GetLayoutProperty(rect, Property::Preferred, axis, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return GetLayoutProperty(rect, Property::Flexible, axis, 0);
}

}  // namespace engine
