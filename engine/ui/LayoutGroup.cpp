/*
 * Collects the children a layout group arranges, keeps its size totals per axis, and turns
 * positions measured from the top left into anchored positions. The width calculation fills
 * rectChildren_, and later steps of the pass rely on that list. Derived groups store their totals
 * with SetLayoutInputForAxis and place children with the SetChildAlongAxis family.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIProperty.h"

namespace engine {

PR_REGISTER(LayoutGroup) {
    ui::Property<RectOffset>(
        type, "padding", [](const LayoutGroup& g) { return g.padding(); },
        [](LayoutGroup& g, RectOffset p) { g.set_padding(p); });
    ui::Property<TextAnchor>(
        type, "childAlignment", [](const LayoutGroup& g) { return g.childAlignment(); },
        [](LayoutGroup& g, TextAnchor a) { g.set_childAlignment(a); });
}

// The rebuilder finds layout roots by walking up from registered controllers, so an unregistered
// group starts no layout.
void LayoutGroup::OnEnable() { LayoutRebuilder::RegisterController(this); }
void LayoutGroup::OnDisable() { LayoutRebuilder::UnregisterController(this); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt from scratch each time, since children may have been removed, deactivated or
    // reordered since the last pass.
    rectChildren_.clear();
    for (Transform* t : transform()->children()) {
        if (!t->gameObject()->activeInHierarchy() || !t->GetType().IsA(RectTransform::StaticType())) continue;
        auto* child = static_cast<RectTransform*>(t);
        bool ignored = false;
        // One enabled ignorer that says yes is enough to leave the child out; disabled ones have
        // no say.
        for (const UIComponentEntry& e : child->uiComponents())
            if (e.ignorer && e.ui->enabled() && e.ignorer->ignoreLayout()) ignored = true;
        if (!ignored) rectChildren_.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// With a width of 200, padding of 10 on each side and content of 100, the surplus is 80; an
// alignment fraction of 0.5 gives 10 + 40 = 50. Content that is too large makes the surplus
// negative, so any fraction above 0 moves the start back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    RectTransform* rt = rectTransform();
    float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

namespace {
float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float ComponentOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    SetChildAlongAxisWithScale(child, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    SetChildAlongAxisWithScale(child, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float scaleFactor) const {
    if (!child) return;
    Vector2 ap = child->anchoredPosition();
    const Vector2& sd = child->sizeDelta();
    float p = ComponentOf(child->pivot(), axis);
    // The anchored position locates the pivot, and y grows upwards while pos counts down from the
    // top. For pos 10, height 40, pivot 0.5 and scale 1, y is -10 - 20 = -30.
    AxisRef(ap, axis) = axis == 0 ? pos + ComponentOf(sd, axis) * p * scaleFactor
                                  : -pos - ComponentOf(sd, axis) * (1 - p) * scaleFactor;
    child->SetLayoutValues(Vector2(0, 1), Vector2(0, 1), sd, ap);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float size,
                                             float scaleFactor) const {
    if (!child) return;
    Vector2 sd = child->sizeDelta();
    // Only this axis is replaced, so the height pass keeps the width and x that the width pass
    // set.
    AxisRef(sd, axis) = size;
    Vector2 ap = child->anchoredPosition();
    float p = ComponentOf(child->pivot(), axis);
    AxisRef(ap, axis) = axis == 0 ? pos + size * p * scaleFactor : -pos - size * (1 - p) * scaleFactor;
    child->SetLayoutValues(Vector2(0, 1), Vector2(0, 1), sd, ap);
}

}  // namespace engine
