/*
 * Registers the group's settings and decides whether an object can be interacted with by checking
 * the groups on it and its ancestors.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIProperty.h"

namespace engine {

// Writes go through the setters, so the clamp of alpha to 0..1 applies here too.
PR_REGISTER(CanvasGroup) {
    ui::Property<float>(
        type, "alpha", [](const CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float v) { g.set_alpha(v); });
    ui::Property<bool>(
        type, "interactable", [](const CanvasGroup& g) { return g.interactable(); },
        [](CanvasGroup& g, bool v) { g.set_interactable(v); });
    ui::Property<bool>(
        type, "blocksRaycasts", [](const CanvasGroup& g) { return g.blocksRaycasts(); },
        [](CanvasGroup& g, bool v) { g.set_blocksRaycasts(v); });
    ui::Property<bool>(
        type, "ignoreParentGroups", [](const CanvasGroup& g) { return g.ignoreParentGroups(); },
        [](CanvasGroup& g, bool v) { g.set_ignoreParentGroups(v); });
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        // Ends the walk at the first plain Transform, which also makes the cast below valid. A
        // null object skips the loop and is allowed.
        if (!t->GetType().IsA(RectTransform::StaticType())) break;
        bool stop = false;
        for (const UIComponentEntry& e : static_cast<const RectTransform*>(t)->uiComponents()) {
            if (!e.is(UIComponentEntry::kCanvasGroup) || !e.ui->isActiveAndEnabled()) continue;
            auto* g = static_cast<CanvasGroup*>(e.ui);
            if (!g->interactable()) return false;
            // Acted on only after this object's other entries are checked, so a second,
            // non-interactable group here still blocks.
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace engine
