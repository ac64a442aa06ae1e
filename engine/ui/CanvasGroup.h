#pragma once
// Fades and gates a whole subtree: its alpha multiplies every graphic below, interactable off
// disables every selectable below, blocksRaycasts off lets pointers pass through. With
// ignoreParentGroups the groups above it no longer count for its subtree.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
    PR_TYPE(CanvasGroup, UIBehaviour)
public:
    float alpha() const { return alpha_; }
    void set_alpha(float v) { alpha_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool interactable() const { return interactable_; }
    void set_interactable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void set_blocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    bool IsRaycastLocationValid(const Vector2&) const override { return blocksRaycasts_; }
    ICanvasRaycastFilter* AsRaycastFilter() override { return this; }

    // Whether the groups above and on `object` let its selectables be used.
    static bool AllowsInteraction(const GameObject* object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
