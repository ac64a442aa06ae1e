#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {

std::vector<Handle<UIBehaviour>>& Controllers() {
    static std::vector<Handle<UIBehaviour>> c;
    return c;
}

bool HasLayoutGroup(const RectTransform* t) {
    for (const UIComponentEntry& e : t->uiComponents())
        if (e.is(UIComponentEntry::kLayoutGroup) && e.ui->enabled()) return true;
    return false;
}

RectTransform* AsRect(Transform* t) {
    return t && t->GetType().IsA(RectTransform::StaticType()) ? static_cast<RectTransform*>(t) : nullptr;
}

void CalcPass(RectTransform* rect, int axis) {
    const auto& entries = rect->uiComponents();
    bool any = false;
    for (const UIComponentEntry& e : entries)
        if (e.ui->enabled() && (e.element || e.is(UIComponentEntry::kLayoutGroup))) {
            any = true;
            break;
        }
    if (!any) return;
    // Children first: a parent's sizes come from theirs.
    for (Transform* t : rect->children())
        if (RectTransform* child = AsRect(t); child && child->gameObject()->activeInHierarchy()) CalcPass(child, axis);
    for (const UIComponentEntry& e : rect->uiComponents()) {
        if (!e.element || !e.ui->enabled()) continue;
        if (axis == 0) e.element->CalculateLayoutInputHorizontal();
        else e.element->CalculateLayoutInputVertical();
    }
}

void ControlPass(RectTransform* rect, int axis) {
    bool any = false;
    // Controllers of their own rectangle first, then the groups that use it. By index: the
    // list is rebuilt if a controller changes the object's components.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < rect->uiComponents().size(); ++i) {
            const UIComponentEntry e = rect->uiComponents()[i];
            if (!e.controller || !e.ui->enabled() || e.is(UIComponentEntry::kSelfController) != (round == 0)) continue;
            any = true;
            if (axis == 0) e.controller->SetLayoutHorizontal();
            else e.controller->SetLayoutVertical();
        }
    if (!any) return;
    for (Transform* t : rect->children())
        if (RectTransform* child = AsRect(t); child && child->gameObject()->activeInHierarchy())
            ControlPass(child, axis);
}

uint64_t rebuilds = 0;

void Rebuild(RectTransform* root) {
    ++rebuilds;
    CalcPass(root, 0);
    ControlPass(root, 0);
    CalcPass(root, 1);
    ControlPass(root, 1);
}

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

void LayoutRebuilder::RegisterController(UIBehaviour* controller) {
    auto& c = Controllers();
    for (auto& h : c)
        if (h.get() == controller) return;
    c.emplace_back(controller);
}

void LayoutRebuilder::UnregisterController(UIBehaviour* controller) {
    std::erase_if(Controllers(), [controller](const Handle<UIBehaviour>& h) { return !h || h.get() == controller; });
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect) Rebuild(rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect) rect->MarkLayoutDirty();
}

uint64_t LayoutRebuilder::rebuildCount() { return rebuilds; }

// Whole subtree: an object moved in under a clean parent may still carry its old mark.
void LayoutRebuilder::ClearMarks(RectTransform* rect) {
    rect->layoutDirty_ = false;
    for (Transform* t : rect->children())
        if (RectTransform* child = AsRect(t)) ClearMarks(child);
}

bool LayoutRebuilder::NeedsRebuild(RectTransform* root) {
    const Vector2 size = root->size();
    return root->layoutDirty_ || root->layoutBuiltStructure_ != World::structureVersion() ||
           !size.Equals(root->layoutBuiltSize_) || !root->pivot().Equals(root->layoutBuiltPivot_);
}

void LayoutRebuilder::RebuildRoot(RectTransform* root) {
    // Cleared first: whatever this layout moves marks the root again, for one more pass.
    ClearMarks(root);
    Rebuild(root);
    root->layoutBuiltStructure_ = World::structureVersion();
    root->layoutBuiltSize_ = root->size();
    root->layoutBuiltPivot_ = root->pivot();
}

void LayoutRebuilder::RebuildAll() {
    auto& ctrls = Controllers();
    RemoveDeadHandles(ctrls);
    std::vector<std::pair<int, RectTransform*>> roots;
    std::unordered_set<RectTransform*> seen;
    for (auto& h : ctrls) {
        UIBehaviour* ui = h.get();
        if (!ui || !ui->isActiveAndEnabled()) continue;
        RectTransform* root = ui->rectTransform();
        if (!root) continue;
        while (RectTransform* p = AsRect(root->parent())) {
            if (!p->gameObject()->activeInHierarchy()) break;
            if (!HasLayoutGroup(p)) break;
            root = p;
        }
        if (seen.insert(root).second) roots.emplace_back(Depth(root), root);
    }
    // Outer layouts first: an inner root may sit in a rectangle an outer one sizes.
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Decided before any runs: an outer root's layout clears the marks of the inner roots
    // inside it, and those still need their own pass.
    std::vector<char> due(roots.size());
    for (size_t i = 0; i < roots.size(); ++i) due[i] = NeedsRebuild(roots[i].second);
    for (size_t i = 0; i < roots.size(); ++i)
        if (due[i] || NeedsRebuild(roots[i].second)) RebuildRoot(roots[i].second);
}

}  // namespace engine
