/*
 * Turns anchors, pivot, anchored position and size delta into a cached size and a local position.
 * Setters store their values and end in Refresh, which reads the parent's rectangle, writes the
 * position and passes a changed rectangle on to the children. Movement from outside arrives
 * through Changed, which runs the same formula backwards to update the anchored position. The
 * writing_ flag and lastLocal_ tell the two directions apart, while layout marks travel up the
 * parent chain.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIProperty.h"

namespace engine {

PR_REGISTER(RectTransform) {
    ui::Property<Vector2>(
        type, "anchorMin", [](const RectTransform& r) { return r.anchorMin(); },
        [](RectTransform& r, Vector2 v) { r.set_anchorMin(v); });
    ui::Property<Vector2>(
        type, "anchorMax", [](const RectTransform& r) { return r.anchorMax(); },
        [](RectTransform& r, Vector2 v) { r.set_anchorMax(v); });
    ui::Property<Vector2>(
        type, "pivot", [](const RectTransform& r) { return r.pivot(); },
        [](RectTransform& r, Vector2 v) { r.set_pivot(v); });
    ui::Property<Vector2>(
        type, "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.set_anchoredPosition(v); });
    ui::Property<Vector2>(
        type, "sizeDelta", [](const RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.set_sizeDelta(v); });
}

RectTransform* RectTransform::Create(const std::string& name, Transform* parent) {
    GameObject* go = World::Get().CreateGameObject(name, nullptr, parent, &RectTransform::StaticType());
    return static_cast<RectTransform*>(go->transform());
}

// Gives the parent's rectangle in the parent's local space, where the pivot is the origin. Both
// outputs stay zero without a parent, or when a plain parent has no Canvas.
void RectTransform::ParentRect(Vector2& min, Vector2& size) const {
    min = Vector2::zero();
    size = Vector2::zero();
    Transform* p = parent();
    if (!p) return;
    if (p->GetType().IsA(RectTransform::StaticType())) {
        auto* rp = static_cast<RectTransform*>(p);
        // The parent's cached size may be stale, so it is refreshed first; that can climb further
        // up the chain.
        rp->EnsureFresh();
        size = rp->size_;
        min = Vector2(-rp->pivot_.x * size.x, -rp->pivot_.y * size.y);
        return;
    }
    // A canvas on a plain transform still gives its children the screen's rectangle.
    if (auto* canvas = p->gameObject()->GetComponent<Canvas>()) {
        // The canvas rectangle is centred on its origin: 1920x1080 units start at (-960, -540).
        size = canvas->canvasSize();
        min = size * -0.5f;
    }
}

// The reference is the point of the anchor box picked by the pivot. With anchors 0.2 to 0.6 and
// pivot 0.5 it lies at 0.4 of the parent's size from its lower-left corner.
Vector2 RectTransform::AnchorReference(const Vector2& parentMin, const Vector2& parentSize) const {
    Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentMin + Vector2::Scale(parentSize, a);
}

void RectTransform::Refresh() {
    Vector2 pmin, psize;
    ParentRect(pmin, psize);
    // An 800-wide parent with anchors 0.25 to 0.75 and sizeDelta 20 gives 800 * 0.5 + 20 = 420.
    Vector2 newSize = Vector2::Scale(psize, anchorMax_ - anchorMin_) + sizeDelta_;
    // The pivot counts as a change of rectangle because it shifts the local minimum corner that
    // children are placed from, even when the size stays the same.
    bool rectChanged = !fresh_ || !newSize.Equals(size_) || !pivot_.Equals(lastPivot_);
    if (rectChanged) MarkLayoutDirty();
    size_ = newSize;
    lastPivot_ = pivot_;
    lastParent_ = parent();
    fresh_ = true;
    Vector2 pos = AnchorReference(pmin, psize) + anchoredPosition_;
    const Vector3& lp = localPosition();
    if (lp.x != pos.x || lp.y != pos.y) {
        // The flag keeps Changed from treating this write as an outside move and deriving the
        // anchored position again. The z coordinate is kept.
        writing_ = true;
        set_localPosition(Vector3(pos.x, pos.y, lp.z));
        writing_ = false;
    }
    lastLocal_ = pos;
    // Children depend on this rectangle and not on where it sits, so a plain move stops here. The
    // cached state above must be set before the recursion, since each child reads it through
    // ParentRect.
    if (rectChanged)
        for (Transform* c : children())
            if (c->GetType().IsA(RectTransform::StaticType())) static_cast<RectTransform*>(c)->Refresh();
}

void RectTransform::MarkLayoutDirty() {
    for (Transform* t = this; t && t->GetType().IsA(RectTransform::StaticType()); t = t->parent()) {
        auto* r = static_cast<RectTransform*>(t);
        // Ancestors of a marked object are already marked, so the walk can end early. Clearing a
        // mark on a parent but not on its child would break this and lose later changes.
        if (r->layoutDirty_) return;
        r->layoutDirty_ = true;
    }
}

void RectTransform::Changed() {
    Transform::Changed();
    MarkLayoutDirty();
    // During Refresh or a z write the anchored values are already right, so only the layout mark
    // is wanted.
    if (writing_) return;
    const Vector3& lp = localPosition();
    if (lp.x != lastLocal_.x || lp.y != lastLocal_.y) {
        // Moved from outside: the anchored position follows.
        Vector2 pmin, psize;
        ParentRect(pmin, psize);
        // The inverse of the position formula in Refresh: with the reference at x = 50 and the
        // object moved to x = 80, the anchored x becomes 30.
        anchoredPosition_ = Vector2(lp.x, lp.y) - AnchorReference(pmin, psize);
        lastLocal_ = Vector2(lp.x, lp.y);
    }
    // If reparenting kept the local position, the block above was skipped, so the old anchored
    // values are now applied against the new parent.
    if (parent() != lastParent_) Refresh();
}

void RectTransform::set_anchorMin(const Vector2& v) {
    if (v.x != anchorMin_.x || v.y != anchorMin_.y) MarkLayoutDirty();
    anchorMin_ = v;
    Refresh();
}
void RectTransform::set_anchorMax(const Vector2& v) {
    if (v.x != anchorMax_.x || v.y != anchorMax_.y) MarkLayoutDirty();
    anchorMax_ = v;
    Refresh();
}
void RectTransform::set_pivot(const Vector2& v) {
    if (v.x != pivot_.x || v.y != pivot_.y) MarkLayoutDirty();
    pivot_ = v;
    Refresh();
}
void RectTransform::set_anchoredPosition(const Vector2& v) {
    if (v.x != anchoredPosition_.x || v.y != anchoredPosition_.y) MarkLayoutDirty();
    anchoredPosition_ = v;
    Refresh();
}
void RectTransform::set_sizeDelta(const Vector2& v) {
    if (v.x != sizeDelta_.x || v.y != sizeDelta_.y) MarkLayoutDirty();
    sizeDelta_ = v;
    Refresh();
}

Vector3 RectTransform::anchoredPosition3D() const {
    return Vector3(anchoredPosition_.x, anchoredPosition_.y, localPosition().z);
}

void RectTransform::set_anchoredPosition3D(const Vector3& v) {
    if (v.x != anchoredPosition_.x || v.y != anchoredPosition_.y) MarkLayoutDirty();
    anchoredPosition_ = Vector2(v.x, v.y);
    Vector3 lp = localPosition();
    if (lp.z != v.z) {
        // Only z is written here, under the flag, so x and y aren't read back as an outside move.
        // Refresh then places x and y and preserves this z.
        writing_ = true;
        set_localPosition(Vector3(lp.x, lp.y, v.z));
        writing_ = false;
    }
    Refresh();
}

void RectTransform::SetLayoutValues(const Vector2& aMin, const Vector2& aMax, const Vector2& sd, const Vector2& ap) {
    auto differs = [](const Vector2& a, const Vector2& b) { return a.x != b.x || a.y != b.y; };
    if (differs(aMin, anchorMin_) || differs(aMax, anchorMax_) || differs(sd, sizeDelta_) ||
        differs(ap, anchoredPosition_))
        MarkLayoutDirty();
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    sizeDelta_ = sd;
    anchoredPosition_ = ap;
    Refresh();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, raising x
// by 10 shrinks the width by 10 and shifts the anchored position by 5.
void RectTransform::set_offsetMin(const Vector2& v) {
    Vector2 offset = v - offsetMin();
    if (offset.x != 0 || offset.y != 0) MarkLayoutDirty();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    Refresh();
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// The mirror case: the lower-left corner stays, so the size grows by the offset and the anchored
// position moves by the pivot's share of it.
void RectTransform::set_offsetMax(const Vector2& v) {
    Vector2 offset = v - offsetMax();
    if (offset.x != 0 || offset.y != 0) MarkLayoutDirty();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Refresh();
}

Vector2 RectTransform::size() const {
    EnsureFresh();
    return size_;
}

Rect RectTransform::rect() const {
    EnsureFresh();
    return Rect(-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

Vector2 RectTransform::GetParentSize() const {
    Vector2 pmin, psize;
    ParentRect(pmin, psize);
    return psize;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = GetParentSize();
    Vector2 sd = sizeDelta_;
    // The anchors already supply span times the parent's size, and sizeDelta holds the rest. For a
    // wanted 500 in an 800 parent with span 0.5, it becomes 100.
    float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    float ps = i == 0 ? parentSize.x : parentSize.y;
    (i == 0 ? sd.x : sd.y) = size - ps * span;
    set_sizeDelta(sd);
}

// Both anchors on the axis go to the chosen edge, and the pivot is offset from there. With inset
// 10, size 100 and pivot 0.5, the anchored value is 60 for Left and -10 - 50 = -60 for Right. The
// other axis keeps its values.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    Vector2 aMin = anchorMin_, aMax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
    float p = axis == 0 ? pivot_.x : pivot_.y;
    (axis == 0 ? aMin.x : aMin.y) = anchor;
    (axis == 0 ? aMax.x : aMax.y) = anchor;
    (axis == 0 ? sd.x : sd.y) = size;
    (axis == 0 ? ap.x : ap.y) = end ? -inset - size * (1 - p) : inset + size * p;
    SetLayoutValues(aMin, aMax, sd, ap);
}

}  // namespace engine
