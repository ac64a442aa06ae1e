/*
 * Tracks enabled canvases, finds the root of a canvas tree and fits a root's transform to the
 * screen. OnEnable and OnDisable maintain the registry that ActiveCanvases reads. The scale and
 * pixels-per-unit getters defer to the root, so a nested canvas keeps its own values but does not
 * report them while an active canvas is above it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIProperty.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Holds handles rather than raw pointers, so entries for destroyed canvases can be recognised and
// removed.
std::vector<Handle<Canvas>>& Registry() {
    static std::vector<Handle<Canvas>> r;
    return r;
}
}  // namespace

PR_REGISTER(Canvas) {
    ui::Property<Canvas::RenderMode>(
        type, "renderMode", [](const Canvas& c) { return c.renderMode(); },
        [](Canvas& c, Canvas::RenderMode m) { c.set_renderMode(m); });
    ui::Property<int>(
        type, "sortingOrder", [](const Canvas& c) { return c.sortingOrder(); },
        [](Canvas& c, int v) { c.set_sortingOrder(v); });
    ui::Property<bool>(
        type, "overrideSorting", [](const Canvas& c) { return c.overrideSorting(); },
        [](Canvas& c, bool v) { c.set_overrideSorting(v); });
    ui::Property<float>(
        type, "scaleFactor", [](const Canvas& c) { return c.scaleFactor(); },
        [](Canvas& c, float v) { c.set_scaleFactor(v); });
    ui::Property<float>(
        type, "referencePixelsPerUnit", [](const Canvas& c) { return c.referencePixelsPerUnit(); },
        [](Canvas& c, float v) { c.set_referencePixelsPerUnit(v); });
    type.Field("pixelPerfect", &Canvas::pixelPerfect);
}

void Canvas::OnEnable() {
    auto& r = Registry();
    RemoveDeadHandles(r);
    // The search keeps a canvas from being listed twice.
    if (std::find(r.begin(), r.end(), Handle<Canvas>(this)) == r.end()) r.emplace_back(this);
    if (isRootCanvas()) DriveRootTransform();
}

void Canvas::OnDisable() {
    auto& r = Registry();
    std::erase_if(r, [this](const Handle<Canvas>& h) { return !h || h.get() == this; });
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    auto& r = Registry();
    // Must come before the loop, which dereferences the handles without checking them.
    RemoveDeadHandles(r);
    std::vector<Canvas*> out;
    out.reserve(r.size());
    for (auto& h : r)
        if (h->isActiveAndEnabled()) out.push_back(h.get());
    return out;
}

float Canvas::scaleFactor() const {
    // The root != this test ends the recursion: the root returns its own field.
    if (const Canvas* root = rootCanvas(); root && root != this) return root->scaleFactor();
    return scaleFactor_;
}

void Canvas::set_scaleFactor(float v) {
    // A zero or negative scale would make the canvas infinitely large.
    scaleFactor_ = v > 0.0001f ? v : 0.0001f;
}

float Canvas::referencePixelsPerUnit() const {
    if (const Canvas* root = rootCanvas(); root && root != this) return root->referencePixelsPerUnit();
    return referencePixelsPerUnit_;
}

// Disabled or inactive canvases above do not count, so disabling a parent canvas can turn a nested
// one into a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (auto* c : t->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return false;
    return true;
}

// The walk continues past the first match, so the highest active canvas wins.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (auto* c : t->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) root = c;
    return const_cast<Canvas*>(root);
}

Vector2 Canvas::canvasSize() const {
    // A nested canvas reports its own rectangle. Otherwise the screen is divided by the scale:
    // 1280x720 at scale 2 gives 640x360.
    if (RectTransform* rt = rectTransform(); rt && !isRootCanvas()) return rt->size();
    float s = scaleFactor();
    return Vector2(Screen::width() / s, Screen::height() / s);
}

// On a 1280x720 screen at scale 2 the rectangle is 640x360 units, scaled by 2 and centred at (640,
// 360). World-space canvases keep their own transform. Values are compared before they are
// written, so an unchanged canvas does not touch its transform on repeated calls.
void Canvas::DriveRootTransform() {
    if (renderMode_ == RenderMode::WorldSpace) return;
    float s = scaleFactor();
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    Transform* t = transform();
    if (!t->localRotation().Equals(Quaternion::identity())) t->set_localRotation(Quaternion::identity());
    Vector3 scale(s, s, s);
    if (!t->localScale().Equals(scale)) t->set_localScale(scale);
    if (RectTransform* rt = rectTransform()) {
        Vector2 size = screen / s;
        Vector2 center = screen * 0.5f;
        if (!rt->anchorMin().Equals(Vector2::zero()) || !rt->anchorMax().Equals(Vector2::zero()) ||
            !rt->pivot().Equals(Vector2(0.5f, 0.5f)) || !rt->sizeDelta().Equals(size) ||
            !rt->anchoredPosition().Equals(center)) {
            rt->set_pivot(Vector2(0.5f, 0.5f));
            rt->SetLayoutValues(Vector2::zero(), Vector2::zero(), size, center);
        }
    } else {
        // Without a RectTransform there is no size to set, so only the position is centred.
        Vector3 center(screen.x * 0.5f, screen.y * 0.5f, 0);
        if (!t->localPosition().Equals(center)) t->set_localPosition(center);
    }
}

void Canvas::ForceUpdateCanvases() { UISystem::LayoutNow(); }

}  // namespace engine
