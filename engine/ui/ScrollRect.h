/*
 * Declares a draggable view as a single component that receives pointer events through five
 * handler interfaces and lifecycle calls through UIBehaviour. The settings are plain public
 * fields, so writing one runs no code by itself. Other objects are reached through handles, and
 * code that reads them has to cope with a null result. The private part keeps the velocity, the
 * drag state, and current and previous bounds side by side, so that one pass can be compared with
 * the one before.
 */
#pragma once
// A scroll view: dragging moves `content` inside `viewport` (its own rectangle when unset).
// Elastic content springs back inside the view after a drag past its edges, clamped content
// never leaves it, unrestricted content goes anywhere. With inertia the content keeps moving
// after a release, slowing by decelerationRate per second. normalizedPosition is 0..1 per axis
// (0 left / bottom). Scrollbars follow the content and move it.
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Each handler interface matches one of the pointer overrides below. Dropping an interface makes
// its override fail to compile.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    PR_TYPE(ScrollRect, UIBehaviour)
public:
    // The values run from 0 without gaps, in the same order as the names listed for this enum
    // after the namespace.
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
    using ScrollRectEvent = UIEvent<Vector2>;

    RectTransform* content() const { return content_.get(); }
    // Only swaps the handle: velocity_, the stored bounds and a drag in progress stay as they
    // were.
    void set_content(RectTransform* c) { content_ = c; }
    RectTransform* viewport() const { return viewport_.get(); }
    void set_viewport(RectTransform* v) { viewport_ = v; }
    // The viewport, or this object's rectangle.
    RectTransform* viewRect() const;
    // The two axes are switched separately, and both are on by default.
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
    void set_horizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
    void set_verticalScrollbar(Scrollbar* s);
    ScrollRectEvent& onValueChanged() { return onValueChanged_; }

    const Vector2& velocity() const { return velocity_; }
    // Replaces both axes at once, whatever inertia or dragging_ say.
    void set_velocity(const Vector2& v) { velocity_ = v; }
    // Clears the velocity and nothing else: the content keeps its position and a drag in progress
    // stays in progress.
    void StopMovement() { velocity_ = Vector2::zero(); }
    Vector2 normalizedPosition();
    void set_normalizedPosition(const Vector2& v);
    float horizontalNormalizedPosition();
    // Axis 0 is x, axis 1 is y. Each of the two single-axis setters passes its own index to the
    // same helper.
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition();
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Hand out pointers to private members so that registration code outside the class can name
    // them. A write through such a pointer bypasses the setters.
    static auto contentField() { return &ScrollRect::content_; }
    static auto viewportField() { return &ScrollRect::viewport_; }
    static auto horizontalScrollbarField() { return &ScrollRect::horizontalScrollbar_; }
    static auto verticalScrollbarField() { return &ScrollRect::verticalScrollbar_; }
    static auto onValueChangedField() { return &ScrollRect::onValueChanged_; }

private:
    // An axis-aligned rectangle kept as two corners. With min (0, 0) and max (200, 100), size is
    // (200, 100) and center is (100, 50).
    struct Bounds2 {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        // Both corners must match, so a rectangle that moved without changing size counts as
        // different.
        bool operator==(const Bounds2& o) const { return min.Equals(o.min) && max.Equals(o.max); }
    };
    void UpdateBounds();
    Bounds2 GetContentBounds() const;
    Vector2 CalculateOffset(const Vector2& delta) const;
    // Takes the position by value, so adjusting it inside does not reach the caller's vector.
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars(const Vector2& offset);
    void UpdatePrevData();
    void ListenToScrollbars();
    // Static: the result comes from the two arguments and from no scroll view's state.
    static float RubberDelta(float overStretching, float viewSize);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    Handle<Scrollbar> horizontalScrollbar_;
    Handle<Scrollbar> verticalScrollbar_;
    ScrollRectEvent onValueChanged_;

    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    // Current and previous bounds are separate copies, so updating the current pair leaves the
    // previous pair intact for comparison.
    Bounds2 viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
    // Starts false, because a new object has no earlier pass to compare with.
    bool hasPrevData_ = false;
    int hListener_ = 0, vListener_ = 0;
    // Kept apart from horizontalScrollbar_ and verticalScrollbar_, so the two sets can differ
    // while a bar is being replaced.
    Handle<Scrollbar> listenedH_;
    Handle<Scrollbar> listenedV_;
};

}  // namespace engine

// Names go by position, so a new or moved enumerator needs the same change here.
PR_ENUM_NAMES(engine::ScrollRect::MovementType, "Unrestricted", "Elastic", "Clamped")
PR_ENUM_NAMES(engine::ScrollRect::ScrollbarVisibility, "Permanent", "AutoHide", "AutoHideAndExpandViewport")
