/*
 * Implements the shared behaviour of drawable UI elements: finding their canvas, producing their
 * mesh, fading and answering pointer tests. Colour setters store the value and call
 * SetVerticesDirty, which subclasses may override. BuildMesh takes the quads from the virtual
 * PopulateMesh and hands them to the mesh effects on the same object. Raycast instead walks up the
 * hierarchy and lets each active filter on the way veto the hit.
 */
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIProperty.h"

namespace engine {

PR_REGISTER(Graphic) {
    ui::Property<Color>(
        type, "color", [](const Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.set_color(c); });
    ui::Property<bool>(
        type, "raycastTarget", [](const Graphic& g) { return g.raycastTarget(); },
        [](Graphic& g, bool v) { g.set_raycastTarget(v); });
    ui::Property<Color>(
        type, "materialColor", [](const Graphic& g) { return g.materialColor(); },
        [](Graphic& g, Color c) { g.set_materialColor(c); });
}

void Graphic::Awake() {
    if (!rectTransform())
        Log::Warning(
            GetType().fullName() + " on '" + gameObject()->name() + "' needs a RectTransform; it will not be drawn",
            gameObject());
}

void Graphic::set_color(const Color& c) {
    // An equal colour returns early, so overrides of SetVerticesDirty do no needless work.
    if (color_.Equals(c)) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::set_materialColor(const Color& c) {
    if (materialColor_.Equals(c)) return;
    materialColor_ = c;
    SetVerticesDirty();
}

// Walks up from this object and caches the first active canvas. A null result is cached as well,
// so the walk is not repeated until the structure version moves on.
Canvas* Graphic::canvas() const {
    if (canvasVersion_ == World::structureVersion()) return canvas_;
    canvasVersion_ = World::structureVersion();
    canvas_ = nullptr;
    for (Transform* t = transform(); t && !canvas_; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (c->isActiveAndEnabled() && c->GetType().IsA(Canvas::StaticType())) {
                canvas_ = static_cast<Canvas*>(c.get());
                break;
            }
    return canvas_;
}

Color32 Graphic::VertexColor() const { return static_cast<Color32>(color_ * materialColor_); }

Rect Graphic::GetPixelAdjustedRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect();
}

void Graphic::PopulateMesh(UIMesh& mesh) {
    Rect r = GetPixelAdjustedRect();
    mesh.AddRect(r.min(), r.max(), Vector2(0, 0), Vector2(1, 1), VertexColor());
}

// Effects run in the order of uiComponents, each one working on the mesh left by those before it,
// so their order can change the result.
void Graphic::BuildMesh(UIMesh& mesh) {
    PopulateMesh(mesh);
    RectTransform* rt = rectTransform();
    if (!rt) return;
    for (const UIComponentEntry& e : rt->uiComponents())
        if (e.is(UIComponentEntry::kMeshEffect) && e.ui->isActiveAndEnabled())
            static_cast<BaseMeshEffect*>(e.ui)->ModifyMesh(mesh);
}

// Fades act on the renderer's tint; color_ and the vertices built from it stay as they are.
void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    renderer_.FadeTo(target, duration, ignoreTimeScale, useAlpha, useRGB);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Only alpha is faded (useAlpha true, useRGB false), so the white is just a filler.
    renderer_.FadeTo(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

// Begins with the components on this object itself, then climbs. It returns false at the first
// filter that rejects the point; a graphic with no filters above it accepts every point.
bool Graphic::Raycast(const Vector2& sp) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (Transform* t = transform(); t; t = t->parent()) {
        // The walk ends at the first ancestor without a RectTransform, so filters further up have
        // no say.
        if (!t->GetType().IsA(RectTransform::StaticType())) break;
        bool stop = false;
        const auto& entries = static_cast<RectTransform*>(t)->uiComponents();
        for (const UIComponentEntry& e : entries) {
            UIBehaviour* ui = e.ui;
            if (!ui->isActiveAndEnabled()) continue;
            // A canvas with its own sorting cuts the graphic off from its ancestors, but the flag
            // is acted on after the loop, so the remaining filters on this object still count.
            if (e.is(UIComponentEntry::kCanvas) && static_cast<Canvas*>(ui)->overrideSorting()) stop = true;
            ICanvasRaycastFilter* filter = e.filter;
            if (!filter) continue;
            bool valid = true;
            if (e.is(UIComponentEntry::kCanvasGroup)) {
                auto* group = static_cast<CanvasGroup*>(ui);
                // The group that sets ignoreParentGroups is still asked itself; groups met after
                // it are skipped. Filters that are not canvas groups go on being asked.
                if (!ignoreParentGroups && group->ignoreParentGroups()) {
                    ignoreParentGroups = true;
                    valid = filter->IsRaycastLocationValid(sp);
                } else if (!ignoreParentGroups) {
                    valid = filter->IsRaycastLocationValid(sp);
                }
            } else {
                valid = filter->IsRaycastLocationValid(sp);
            }
            if (!valid) return false;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace engine
