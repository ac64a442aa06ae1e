#pragma once
// The transform of UI objects: a rectangle placed by anchors inside its parent's rectangle.
//
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent's rectangle
//   pivot                the point (fraction of its own rectangle) the object sits and turns on
//   anchoredPosition     the pivot's offset from the anchor reference point
//   sizeDelta            the size beyond the anchor box (the whole size when the anchors meet)
//
// The local position is derived from these (and follows when the parent's rectangle changes);
// moving the transform directly (localPosition, position, a tween) updates anchoredPosition.
// Reparenting keeps the anchored values when the local position was kept (SetParent(p, false))
// and the world position otherwise.
// A root overlay canvas drives its own rectangle: the screen in canvas units.
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIComponentCache.h"

namespace engine {

class RectTransform : public Transform {
    PR_TYPE(RectTransform, Transform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    // A new UI object (active) with a RectTransform, as the last child of `parent` or as a root
    // of the active scene.
    static RectTransform* Create(const std::string& name, Transform* parent = nullptr);

    const Vector2& anchorMin() const { return anchorMin_; }
    void set_anchorMin(const Vector2& v);
    const Vector2& anchorMax() const { return anchorMax_; }
    void set_anchorMax(const Vector2& v);
    const Vector2& pivot() const { return pivot_; }
    void set_pivot(const Vector2& v);
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    void set_anchoredPosition(const Vector2& v);
    Vector3 anchoredPosition3D() const;
    void set_anchoredPosition3D(const Vector3& v);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(const Vector2& v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void set_offsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void set_offsetMax(const Vector2& v);
    // Anchors, size delta and anchored position at once (one update of the children).
    void SetLayoutValues(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& sizeDelta,
                         const Vector2& anchoredPosition);

    // The rectangle in local space (its position is minus the pivot times the size).
    Rect rect() const;
    Vector2 size() const;
    // Corners in order bottom left, top left, top right, bottom right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // Size along an axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` in from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Size of the parent's rectangle (zero without a rectangle parent).
    Vector2 GetParentSize() const;
    // Rectangles are always up to date; game code may still ask for the update.
    void ForceUpdateRectTransforms() { EnsureFresh(); }
    // The UI components of this object (for the layout and event passes).
    const std::vector<UIComponentEntry>& uiComponents() const { return uiCache_.Get(gameObject()); }

    // Something the layout reads changed here (this rectangle, a layout component's setting, a
    // text's or sprite's preferred size): this object and its parents up to the first one
    // already marked. A marked object's parents are always marked, so an unmarked object's
    // subtree is clean.
    void MarkLayoutDirty();
    bool layoutDirty() const { return layoutDirty_; }

protected:
    void Changed() override;

private:
    void ParentRect(Vector2& min, Vector2& size) const;
    Vector2 AnchorReference(const Vector2& parentMin, const Vector2& parentSize) const;
    void EnsureFresh() const {
        if (!fresh_ || parent() != lastParent_) const_cast<RectTransform*>(this)->Refresh();
    }
    // Recomputes the size and the local position; updates the children when the rectangle moved.
    void Refresh();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};

    Vector2 size_{0, 0};  // cached rectangle size
    Vector2 lastPivot_{0.5f, 0.5f};
    Vector2 lastLocal_{0, 0};  // local position as last written or seen
    const Transform* lastParent_ = nullptr;
    bool fresh_ = false;
    bool writing_ = false;
    mutable UIComponentCache uiCache_;

    // Layout bookkeeping (LayoutRebuilder): the mark, and what this object's last layout as a
    // layout root was made against.
    friend class LayoutRebuilder;
    bool layoutDirty_ = true;
    uint64_t layoutBuiltStructure_ = 0;
    Vector2 layoutBuiltSize_{-1, -1};
    Vector2 layoutBuiltPivot_{-1, -1};
};

}  // namespace engine
