/*
 * Runs the UI once per frame: it lays out the root canvases, flattens their hierarchies into
 * groups of placed items, delivers queued input against that snapshot and turns the groups into
 * draw lists for the renderer. One shared State carries each step's result to the next, so the
 * order in RunFrame matters: Layout collects the roots, BuildSnapshot walks them, and both the hit
 * tests and BuildDrawLists read the groups it leaves. Raycasts walk the groups and items
 * backwards, so what is drawn last is hit first.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UIMesh.h"

namespace engine {

namespace {

// One graphic as the traversal found it, with placement, clip and alpha resolved, so hit tests and
// drawing need not walk the hierarchy again. Hit and BuildDrawLists look the handle up anew and
// skip the item when it yields null.
struct Item {
    Handle<Graphic> graphic;
    Matrix4x4 world;
    Vector2 corners[4];
    bool clipped = false;
    Rect clip;
    float alpha = 1;
    // False keeps the item out of the draw list only. Hit does not read it, so a graphic hidden by
    // its mask can still take pointers.
    bool draw = true;
};

// The items of a canvas that sorts on its own: a root, or a nested canvas that overrides sorting.
// Other nested canvases add their items to the enclosing group.
struct Group {
    Handle<Canvas> canvas;
    int sortingOrder = 0;
    size_t discovery = 0;
    bool raycast = true;
    // A world-space canvas (or a canvas sorting on its own inside one): its items are in the world
    // root's plane and `model` places that plane in the world.
    bool world = false;
    Matrix4x4 model;
    int layer = 0;
    std::vector<Item> items;
};

struct State {
    int hookId = 0;
    bool installed = false;
    std::vector<Group> groups;
    // Only the first groupCount entries of groups belong to the current snapshot; the rest are
    // spare slots kept for their item storage.
    size_t groupCount = 0;
    std::vector<size_t> order;  // groups in draw order
    // Held by pointer because the renderer is given the address of each drawList, which must not
    // move when this vector grows.
    std::vector<std::unique_ptr<CanvasDrawList>> lists;
    size_t listCount = 0;
    int drawn = 0;
    std::vector<Canvas*> roots;
};

// Allocated on first use and never freed, so it stays valid while other statics are destroyed at
// exit.
State& S() {
    static State* s = new State();
    return *s;
}

RectTransform* AsRectTransform(Transform* t) {
    return t && t->GetType().IsA(RectTransform::StaticType()) ? static_cast<RectTransform*>(t) : nullptr;
}

// Scene, then sibling indices from the root: the order objects appear in the hierarchy.
std::vector<int> HierarchyKey(Transform* t) {
    // Collected from the object up to its root, then the scene, and reversed so that vector
    // comparison starts at the scene. The third child (2) of the second root object (1) in scene 0
    // gives 0, 1, 2. A parent's key is a prefix of its child's and so sorts first.
    std::vector<int> key;
    for (Transform* p = t; p; p = p->parent()) key.push_back(p->GetSiblingIndex());
    Scene* scene = t->root()->gameObject()->scene();
    int sceneIndex = 0;
    auto scenes = SceneManager::AllScenes();
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == scene) sceneIndex = static_cast<int>(i);
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

void CollectRoots(State& s) {
    s.roots.clear();
    for (Canvas* c : Canvas::ActiveCanvases())
        if (c->isRootCanvas()) s.roots.push_back(c);
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    keyed.reserve(s.roots.size());
    for (Canvas* c : s.roots) keyed.emplace_back(HierarchyKey(c->transform()), c);
    std::sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) s.roots[i] = keyed[i].second;
}

void PrepareRoots(State& s) {
    for (Canvas* c : s.roots) {
        for (auto* scaler : c->gameObject()->GetComponents<CanvasScaler>())
            if (scaler->isActiveAndEnabled()) {
                scaler->Handle();
                // Only the first active and enabled scaler on the object counts.
                break;
            }
        c->DriveRootTransform();
    }
}

// The axis-aligned box around four corners. For a turned rectangle it is larger than the
// rectangle, so a turned mask clips to its bounding box.
Rect WorldAabb(const Vector2 corners[4]) {
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i].x);
        x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        y1 = std::max(y1, corners[i].y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Boxes that do not meet collapse to zero size instead of a negative one: x ranges 0..10 and
    // 20..30 give 20..20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Takes a local rectangle and writes its corners after the matrix, dropping z. The order (bottom
// left, top left, top right, bottom right) is the one PointInQuad relies on.
void LocalCorners(const Rect& r, const Matrix4x4& world, Vector2 out[4]) {
    const Vector3 local[4] = {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
                              Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
    for (int i = 0; i < 4; ++i) {
        Vector3 w = world.MultiplyPoint3x4(local[i]);
        out[i] = Vector2(w.x, w.y);
    }
}

// parent * TRS(position, rotation, scale); most UI objects are not turned, which saves the full
// matrix product.
Matrix4x4 Compose(const Matrix4x4& parent, const Vector3& p, const Quaternion& r, const Vector3& s) {
    if (!r.Equals(Quaternion::identity())) return parent * Matrix4x4::TRS(p, r, s);
    Matrix4x4 m;
    // Without rotation the product is the parent with its columns scaled and its last column moved
    // by p. Under an identity parent, with p.x = 5 and s.x = 2, a local x of 3 lands at 3 * 2 + 5
    // = 11.
    for (int row = 0; row < 4; ++row) {
        m(row, 0) = parent(row, 0) * s.x;
        m(row, 1) = parent(row, 1) * s.y;
        m(row, 2) = parent(row, 2) * s.z;
        m(row, 3) = parent(row, 0) * p.x + parent(row, 1) * p.y + parent(row, 2) * p.z + parent(row, 3);
    }
    return m;
}

// Takes the next free slot and resets it. Growing the vector invalidates references into groups,
// so callers must hold an index or copies across this call. The model and layer keep old values,
// which drawing reads only when world is set.
Group& NewGroup(State& s, Canvas* canvas, bool raycast) {
    if (s.groupCount == s.groups.size()) s.groups.emplace_back();
    Group& g = s.groups[s.groupCount];
    g.canvas = canvas;
    g.sortingOrder = canvas->sortingOrder();
    g.discovery = s.groupCount;
    g.raycast = raycast;
    g.world = false;
    g.items.clear();
    ++s.groupCount;
    return g;
}

// The first GraphicRaycaster on the canvas object decides through its enabled flag. Without one
// the caller's value stands: true for a screen root, the outer group's setting for a nested
// canvas.
bool RaycasterAllows(Canvas* canvas, bool inherited) {
    for (auto* r : canvas->gameObject()->GetComponents<GraphicRaycaster>()) return r->enabled();
    return inherited;
}

// Walks depth first and appends an item for each object with an enabled graphic, parents before
// children, which is the draw order. Alpha, clip and group travel as arguments, so a change
// reaches this object's subtree but not its siblings. An inactive object, or one without a
// RectTransform, ends the walk for everything below it.
void Traverse(State& s, Transform* t, const Matrix4x4& parentWorld, float alpha, bool clipped, const Rect& clip,
              size_t group, bool isGroupRoot) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    RectTransform* rt = AsRectTransform(t);
    if (!rt) return;
    const Matrix4x4 world = Compose(parentWorld, t->localPosition(), t->localRotation(), t->localScale());
    bool childClipped = clipped;
    Rect childClip = clip;
    bool hideGraphic = false;
    Graphic* graphic = nullptr;
    for (const UIComponentEntry& e : rt->uiComponents()) {
        UIBehaviour* ui = e.ui;
        if (!ui->enabled()) continue;
        if (e.is(UIComponentEntry::kCanvas)) {
            auto* canvas = static_cast<Canvas*>(ui);
            if (!isGroupRoot && canvas->overrideSorting()) {
                // These values are copied out first because NewGroup may reallocate groups and
                // leave outer dangling.
                const Group& outer = s.groups[group];
                const bool world = outer.world;
                const Matrix4x4 model = outer.model;
                const int layer = outer.layer;
                // Pointers reach screen canvases only.
                bool raycast = !world && RaycasterAllows(canvas, outer.raycast);
                Group& inner = NewGroup(s, canvas, raycast);
                inner.world = world;
                inner.model = model;
                inner.layer = layer;
                group = s.groupCount - 1;
                // Masks do not reach into a canvas that sorts on its own.
                clipped = childClipped = false;
            }
        } else if (e.is(UIComponentEntry::kCanvasGroup)) {
            auto* cg = static_cast<CanvasGroup*>(ui);
            // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 when parent groups
            // are ignored. The item is made after this loop, so the object's own graphic is
            // affected too.
            alpha = cg->ignoreParentGroups() ? cg->alpha() : alpha * cg->alpha();
        } else if (e.is(UIComponentEntry::kClip)) {
            Vector2 corners[4];
            LocalCorners(rt->rect(), world, corners);
            Rect box = WorldAabb(corners);
            // Only the child clip narrows. The object's own graphic keeps the clip it inherited,
            // so a mask does not cut its own image.
            childClip = childClipped ? Intersect(childClip, box) : box;
            childClipped = true;
            if (e.is(UIComponentEntry::kMask) && !static_cast<Mask*>(ui)->showMaskGraphic()) hideGraphic = true;
        } else if (!graphic && e.is(UIComponentEntry::kGraphic)) {
            // The first enabled graphic wins; an object yields at most one item.
            graphic = static_cast<Graphic*>(ui);
        }
    }
    if (graphic) {
        Group& g = s.groups[group];
        Item item;
        item.graphic = graphic;
        item.world = world;
        LocalCorners(rt->rect(), world, item.corners);
        item.clipped = clipped;
        item.clip = clip;
        item.alpha = alpha;
        item.draw = !hideGraphic && !graphic->canvasRenderer().cull;
        // An item wholly outside its clip is not drawn but is still stored, which keeps depths and
        // indices consistent.
        if (item.draw && clipped) item.draw = WorldAabb(item.corners).Overlaps(clip);
        // Set before the push, so the depth equals the item's index in its group, the same number
        // MakeResult reports.
        graphic->set_depth(static_cast<int>(g.items.size()));
        g.items.push_back(item);
    }
    for (Transform* child : t->children()) Traverse(s, child, world, alpha, childClipped, childClip, group, false);
}

void BuildSnapshot(State& s) {
    s.groupCount = 0;
    for (Canvas* root : s.roots) {
        if (!Handle<Canvas>(root) || !root->isActiveAndEnabled()) continue;
        Transform* t = root->transform();
        Matrix4x4 parentWorld = t->parent() ? t->parent()->localToWorldMatrix() : Matrix4x4::identity();
        if (root->renderMode() == Canvas::RenderMode::WorldSpace) {
            // Laid out in the canvas's own plane; the renderer places it with the transform.
            Group& g = NewGroup(s, root, false);
            g.world = true;
            g.model = t->localToWorldMatrix();
            g.layer = root->gameObject()->layer();
            // Traverse multiplies the root's local matrix onto this inverse, so the two cancel and
            // the root itself comes out as identity. Its placement is then applied once, through
            // model.
            parentWorld = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()).inverse();
        } else {
            NewGroup(s, root, RaycasterAllows(root, true));
        }
        Traverse(s, t, parentWorld, 1.0f, false, Rect(), s.groupCount - 1, true);
    }
    s.order.resize(s.groupCount);
    for (size_t i = 0; i < s.groupCount; ++i) s.order[i] = i;
    // Stability matters: groups with equal sorting order stay in hierarchy order. Sorting orders
    // 1, 0, 0 give the sequence 1, 2, 0.
    std::stable_sort(s.order.begin(), s.order.end(),
                     [&](size_t a, size_t b) { return s.groups[a].sortingOrder < s.groups[b].sortingOrder; });
    for (size_t k = 0; k < s.order.size(); ++k)
        if (Canvas* c = s.groups[s.order[k]].canvas.get()) c->set_renderOrder(static_cast<int>(k));
}

bool PointInQuad(const Vector2 c[4], const Vector2& p) {
    // Solves p = c[0] + u * e1 + v * e2, with e1 the bottom edge and e2 the left one, so turned
    // and skewed rectangles work too. For a 100 by 50 rectangle at the origin and p = (25, 10),
    // det is 5000, u is 0.25 and v is 0.2.
    Vector2 e1 = c[3] - c[0], e2 = c[1] - c[0], d = p - c[0];
    float det = e1.x * e2.y - e1.y * e2.x;
    // A rectangle with almost no area cannot be hit, and the divisions below never see a zero.
    if (std::fabs(det) < 1e-9f) return false;
    float u = (d.x * e2.y - d.y * e2.x) / det;
    float v = (e1.x * d.y - e1.y * d.x) / det;
    // The far edges are excluded, so a point on the border of two adjoining rectangles belongs to
    // one of them.
    return u >= 0 && u < 1 && v >= 0 && v < 1;
}

// Combines the graphic's present flags with the geometry of the snapshot. The graphic's own
// Raycast has the last word and is asked only once the clip and the rectangle contain the point.
bool Hit(const Group& g, const Item& item, const Vector2& sp) {
    Graphic* gr = item.graphic.get();
    if (!gr || !gr->raycastTarget() || !gr->isActiveAndEnabled() || gr->canvasRenderer().cull) return false;
    if (item.clipped && !item.clip.Contains(sp)) return false;
    if (!PointInQuad(item.corners, sp)) return false;
    return gr->Raycast(sp);
}

// Call only for an item Hit has just accepted, since the graphic is used here without a null
// check.
RaycastResult MakeResult(const Group& g, const Item& item, size_t index, const Vector2& sp, int rank) {
    RaycastResult r;
    Graphic* gr = item.graphic.get();
    r.gameObject = gr->gameObject();
    r.graphic = gr;
    r.depth = static_cast<int>(index);
    r.sortingOrder = g.sortingOrder;
    r.index = rank;
    r.screenPosition = sp;
    r.worldPosition = Vector3(sp.x, sp.y, item.world.GetPosition().z);
    return r;
}

// Scales each channel, clamps it and rounds to nearest: 255 * 0.5 = 127.5 becomes 128. The clamp
// is needed because converting an out-of-range float to uint8_t is undefined.
Color32 Tint(Color32 c, const Color& t) {
    auto ch = [](uint8_t v, float f) {
        float x = v * f;
        return static_cast<uint8_t>(x >= 255 ? 255 : (x <= 0 ? 0 : x + 0.5f));
    };
    return Color32(ch(c.r, t.r), ch(c.g, t.g), ch(c.b, t.b), ch(c.a, t.a));
}

// Fills list k from the k-th group in draw order, then hands all lists to the renderer.
void BuildDrawLists(State& s) {
    ui::GlyphAtlas& atlas = ui::GlyphAtlas::Get();
    // The atlas is made by the first plain quad (or text) that needs it, not by every frame.
    const Texture* atlasTexture = nullptr;
    Vector2 white;
    // Lists no longer needed leave the renderer before they are reused.
    for (size_t i = s.order.size(); i < s.listCount; ++i) Renderer::WithdrawOverlay(&s.lists[i]->drawList);
    while (s.lists.size() < s.order.size()) s.lists.push_back(std::make_unique<CanvasDrawList>());
    s.listCount = s.order.size();
    s.drawn = 0;
    for (size_t k = 0; k < s.order.size(); ++k) {
        Group& g = s.groups[s.order[k]];
        CanvasDrawList& out = *s.lists[k];
        out.canvas = g.canvas;
        out.sortingOrder = g.sortingOrder;
        out.world = g.world;
        DrawList2D& dl = out.drawList;
        dl.Clear();
        bool curClipped = false;
        Rect curClip;
        for (const Item& item : g.items) {
            if (!item.draw) continue;
            Graphic* gr = item.graphic.get();
            if (!gr || !gr->isActiveAndEnabled()) continue;
            Color tint = gr->canvasRenderer().GetColor();
            tint.a *= item.alpha;
            // Practically transparent graphics are left out and do not count as drawn.
            if (tint.a <= 0.0001f) continue;
            const UIMesh& mesh = gr->mesh();
            if (mesh.size() == 0) continue;
            const Texture* tex = gr->mainTexture();
            const bool plain = tex == nullptr;
            if (plain) {
                if (!atlasTexture) {
                    atlasTexture = atlas.texture().get();
                    white = atlas.WhiteUV();
                }
                tex = atlasTexture;
            }
            // The clip changes only when it differs from that of the previous drawn item, so
            // neighbours under one mask share a push. Popping before pushing suffices because
            // Traverse has already intersected nested masks.
            if (item.clipped != curClipped || (item.clipped && item.clip != curClip)) {
                if (curClipped) dl.PopClip();
                if (item.clipped) dl.PushClip(item.clip);
                curClipped = item.clipped;
                curClip = item.clip;
            }
            Graphic::ScreenQuads& sq = gr->screenQuads();
            // The vertices are cached on the graphic and rebuilt only when the mesh, atlas
            // generation, texture kind, tint or matrix has changed. An input added to the loop
            // below must be added to this test and to the stored values. The matrix is compared
            // byte by byte, so 0 against -0 merely costs a rebuild.
            if (sq.meshGeneration != gr->meshGeneration() || sq.atlasGeneration != atlas.generation() ||
                sq.plain != plain || !sq.tint.Equals(tint) ||
                std::memcmp(&sq.world, &item.world, sizeof item.world) != 0) {
                const bool tinted = !tint.Equals(Color(1, 1, 1, 1));
                sq.vertices.clear();
                for (const UIQuad& q : mesh.quads())
                    for (int i = 0; i < 4; ++i) {
                        Vector3 w = item.world.MultiplyPoint3x4(Vector3(q.position[i].x, q.position[i].y, 0));
                        // Plain quads take the atlas's white UV at all four corners, so they can
                        // use the atlas texture and still show their own colour.
                        sq.vertices.push_back(UIVertex{Vector2(w.x, w.y), plain ? white : q.uv[i],
                                                       tinted ? Tint(q.color[i], tint) : q.color[i]});
                    }
                sq.meshGeneration = gr->meshGeneration();
                sq.atlasGeneration = atlas.generation();
                sq.plain = plain;
                sq.tint = tint;
                sq.world = item.world;
            }
            dl.AddQuads(tex, sq.vertices.data(), sq.vertices.size() / 4);
            ++s.drawn;
        }
        // Closes the clip left open by the last item, so pushes and pops balance in each list.
        if (curClipped) dl.PopClip();
    }
    atlas.Flush();
    for (size_t k = 0; k < s.listCount; ++k) {
        const Group& g = s.groups[s.order[k]];
        // A list may have been the other kind earlier in this frame.
        Renderer::WithdrawOverlay(&s.lists[k]->drawList);
        if (g.world) Renderer::SubmitWorldCanvas(&s.lists[k]->drawList, g.model, g.layer, g.sortingOrder);
        else Renderer::SubmitOverlay(&s.lists[k]->drawList, s.lists[k]->sortingOrder);
    }
}

void Layout(State& s) {
    CollectRoots(s);
    PrepareRoots(s);
    LayoutRebuilder::RebuildAll();
}

}  // namespace

void UISystem::Install() {
    State& s = S();
    // Removing the earlier hook first keeps a repeated Install from running the pass twice per
    // frame.
    if (s.hookId) Engine::Get().RemoveHook(s.hookId);
    // Must precede the reset of listCount, which tells how many lists were submitted.
    for (size_t i = 0; i < s.listCount; ++i) Renderer::WithdrawOverlay(&s.lists[i]->drawList);
    s.groups.clear();
    s.groupCount = 0;
    s.order.clear();
    s.listCount = 0;
    s.roots.clear();
    s.drawn = 0;
    ui::PointerInput::Clear();
    ui::TextInput::Clear();
    s.hookId = Engine::Get().AddHook(FramePhase::UI, [] { UISystem::RunFrame(); });
    s.installed = true;
}

// Removes the hook only; the last snapshot and lists remain readable.
void UISystem::Uninstall() {
    State& s = S();
    if (s.hookId) Engine::Get().RemoveHook(s.hookId);
    s.hookId = 0;
    s.installed = false;
}

bool UISystem::installed() { return S().installed; }

void UISystem::LayoutNow() { Layout(S()); }

void UISystem::RunFrame() {
    State& s = S();
    Layout(s);
    BuildSnapshot(s);

    // Both queues are taken before the roots are checked, so without a root canvas this input is
    // dropped, not saved for a later one.
    auto pointerEvents = ui::PointerInput::TakeEvents();
    auto textEvents = ui::TextInput::TakeEvents();
    bool changed = false;
    if (!s.roots.empty()) {
        const uint64_t before = ExecuteEvents::invocations();
        // Without pointer events an existing event system still gets its Process call, but none is
        // created for it.
        EventSystem* es = pointerEvents.empty() ? EventSystem::current() : EventSystem::GetOrCreate();
        if (es) es->Process(pointerEvents);
        for (const auto& e : textEvents)
            if (InputField* field = InputField::focused()) field->ProcessEvent(e);
        // A moved invocation counter shows that some handler ran; typed text counts as a change in
        // any case.
        changed = ExecuteEvents::invocations() != before || !textEvents.empty();
    }
    Selectable::UpdateAll();
    if (changed) {
        // Handlers may have moved, shown or hidden things: lay out and look again.
        Layout(s);
        // Replaces the first snapshot, so drawing and later raycasts see what the handlers did.
        BuildSnapshot(s);
    }
    BuildDrawLists(s);
}

// The pass keeps ownership, and the next frame rewrites the lists in place, so read them before
// then.
std::vector<const CanvasDrawList*> UISystem::DrawLists() {
    State& s = S();
    std::vector<const CanvasDrawList*> out;
    for (size_t i = 0; i < s.listCount; ++i) out.push_back(s.lists[i].get());
    return out;
}

int UISystem::drawnGraphicCount() { return S().drawn; }

bool UISystem::Raycast(const Vector2& sp, RaycastResult& result) {
    State& s = S();
    result = RaycastResult();
    // The test happens before the decrement, so the unsigned index reaches 0 without wrapping and
    // an empty order is skipped.
    for (size_t k = s.order.size(); k-- > 0;) {
        const Group& g = s.groups[s.order[k]];
        if (!g.raycast) continue;
        for (size_t i = g.items.size(); i-- > 0;)
            if (Hit(g, g.items[i], sp)) {
                result = MakeResult(g, g.items[i], i, sp, 0);
                return true;
            }
    }
    return false;
}

// Results are ranked as found: the top graphic gets index 0, the next 1. Earlier contents of the
// vector are discarded.
void UISystem::RaycastAll(const Vector2& sp, std::vector<RaycastResult>& results) {
    State& s = S();
    results.clear();
    for (size_t k = s.order.size(); k-- > 0;) {
        const Group& g = s.groups[s.order[k]];
        if (!g.raycast) continue;
        for (size_t i = g.items.size(); i-- > 0;)
            if (Hit(g, g.items[i], sp))
                results.push_back(MakeResult(g, g.items[i], i, sp, static_cast<int>(results.size())));
    }
}

}  // namespace engine
