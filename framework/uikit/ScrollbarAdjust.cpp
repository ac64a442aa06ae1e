/*
 * Keeps a drawn copy of a scrollbar's handle in step with the bar's value, along either axis.
 * Start switches off the real handle's image and builds two copies: a transparent one laid out as
 * the touch area and a visible one sized by the scrollbar. After that `drag` decides which side
 * leads. While it is false, Update places the drawn copy from the value; while it is true, the
 * pointer methods move the copy and Update turns its position back into the value. Positions are
 * offsets from the centre, so the arithmetic needs the anchors and pivot that Centre sets.
 */
#include "framework/uikit/ScrollbarAdjust.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

PR_REGISTER(ScrollbarAdjust) {
    type.Field("scrollbar", &ScrollbarAdjust::scrollbar);
    type.Field("scrollBarRect", &ScrollbarAdjust::scrollBarRect);
    type.Field("handle", &ScrollbarAdjust::handle);
    type.Field("targetCloneHandle", &ScrollbarAdjust::targetCloneHandle);
    type.Field("targetAnchorPosition", &ScrollbarAdjust::targetAnchorPosition);
    type.Field("expandArea", &ScrollbarAdjust::expandArea);
    type.Field("expandScrollBarAreaValue", &ScrollbarAdjust::expandScrollBarAreaValue);
    type.Field("drag", &ScrollbarAdjust::drag);
    type.Field("scrollRect", &ScrollbarAdjust::scrollRect);
    type.Method("Reset", &ScrollbarAdjust::Reset);
    type.Method("CloneHandle", &ScrollbarAdjust::CloneHandle);
    type.Method("SetExpandArea", &ScrollbarAdjust::SetExpandArea);
    type.Method("SetAnchor", &ScrollbarAdjust::SetAnchor);
    type.Method("ClampHandle", &ScrollbarAdjust::ClampHandle);
    type.Method("UpDateScrollRect", &ScrollbarAdjust::UpDateScrollRect);
}

namespace {
const Vector2 kCentre(0.5f, 0.5f);

// Centred on its parent, unrotated, unscaled.
void Centre(RectTransform* rt) {
    // With both anchors on one point, sizeDelta is the full size; with the pivot centred too,
    // anchoredPosition is the distance from the parent's centre. The sizes and offsets used below
    // rely on both.
    rt->set_anchorMin(kCentre);
    rt->set_anchorMax(kCentre);
    rt->set_pivot(kCentre);
    rt->set_localRotation(Quaternion::identity());
    rt->set_localScale(Vector3(1, 1, 1));
}
}  // namespace

void ScrollbarAdjust::Awake() {
    // Added from code, it fills itself as the scene editor would.
    if (!scrollbar || !handle || !scrollBarRect) Reset();
}

void ScrollbarAdjust::Reset() {
    // Fields that are already set are kept, so only the gaps are filled. If the handle is still
    // missing afterwards, Start builds no copies.
    if (!scrollbar) scrollbar = GetComponent<Scrollbar>();
    if (Scrollbar* bar = scrollbar.get()) {
        if (!handle) handle = bar->handleRect();
        if (!scrollBarRect) scrollBarRect = bar->rectTransform();
    }
}

bool ScrollbarAdjust::IsVertical() const {
    Scrollbar* bar = scrollbar.get();
    if (!bar) return false;
    return bar->direction() == Scrollbar::Direction::BottomToTop || bar->direction() == Scrollbar::Direction::TopToBottom;
}

float ScrollbarAdjust::DirectionSign() const {
    Scrollbar* bar = scrollbar.get();
    if (!bar) return 1;
    return bar->direction() == Scrollbar::Direction::LeftToRight || bar->direction() == Scrollbar::Direction::BottomToTop
               ? 1.0f
               : -1.0f;
}

float ScrollbarAdjust::BarLength() const {
    const RectTransform* bar = scrollBarRect.get();
    if (!bar) return 0;
    Rect r = bar->rect();
    return IsVertical() ? r.height : r.width;
}

// Signed distance of the handle's centre from the bar's centre as a fraction of the bar's length,
// before the direction sign. Value 1 with size 0.2 gives 0.5 * 0.8 = 0.4, which is 120 on a bar
// 300 long.
float ScrollbarAdjust::OffsetPercent() const {
    Scrollbar* bar = scrollbar.get();
    if (!bar) return 0;
    return (bar->value() - 0.5f) * (1 - bar->size());
}

float ScrollbarAdjust::MaxOffsetValue() const {
    Scrollbar* bar = scrollbar.get();
    return bar ? (1 - bar->size()) * 0.5f : 0.5f;
}

float ScrollbarAdjust::OffsetValue(float offset, float length) const {
    Scrollbar* bar = scrollbar.get();
    const float size = bar ? bar->size() : 0.0f;
    // A handle filling the bar, or a bar of no length, has nowhere to move: keep the value.
    if (!(1 - size > 0) || length == 0) return bar ? bar->value() : 0.5f;
    // The inverse of OffsetPercent: 120 on a bar 300 long with size 0.2 gives 0.4 / 0.8 + 0.5 = 1.
    return offset / length / (1 - size) + 0.5f;
}

// Needs a set handle, which both callers test first. The result is nullptr when no copy was made
// or it has no RectTransform.
RectTransform* ScrollbarAdjust::CopyOfHandle() {
    RectTransform* real = handle.get();
    GameObject* copy = Instantiate(real->gameObject());
    if (!copy) return nullptr;
    // CloneHandle switches the source image off before the copies are made, so a copy has to have
    // its own switched on again.
    if (Image* image = copy->GetComponent<Image>()) image->set_enabled(true);
    copy->transform()->SetParent(real->parent(), false);
    auto* rt = dynamic_cast<RectTransform*>(copy->transform());
    // A copy has the source's anchored values, not those it took on as a root meanwhile.
    if (rt) rt->set_anchoredPosition(real->anchoredPosition());
    return rt;
}

// A repeated call builds nothing new while the stored copies exist: SetExpandArea and SetAnchor
// only lay them out again.
void ScrollbarAdjust::CloneHandle() {
    if (!handle) return;
    if (Image* image = handle->GetComponent<Image>()) image->set_enabled(false);
    SetExpandArea();
    SetAnchor();
}

void ScrollbarAdjust::SetExpandArea() {
    if (!handle || !scrollBarRect) return;
    if (!expandArea) {
        RectTransform* copy = CopyOfHandle();
        if (!copy) return;
        // Hidden through alpha rather than by disabling the image, so that it can still take
        // touches.
        if (Image* image = copy->GetComponent<Image>()) image->set_color(Color(1, 1, 1, 0));
        copy->gameObject()->set_name("ExpandScrollArea");
        expandArea = copy;
    }
    RectTransform* area = expandArea.get();
    Centre(area);
    area->set_anchoredPosition(Vector2(0, 0));
    Rect bar = scrollBarRect->rect();
    // Only the thickness is scaled: a horizontal bar of 300 by 20 with factor 3 gets an area of
    // 300 by 60.
    area->set_sizeDelta(IsVertical() ? Vector2(bar.width * expandScrollBarAreaValue, bar.height)
                                     : Vector2(bar.width, bar.height * expandScrollBarAreaValue));
}

void ScrollbarAdjust::SetAnchor() {
    if (!handle || !scrollbar || !scrollBarRect) return;
    if (!targetCloneHandle) {
        RectTransform* copy = CopyOfHandle();
        if (!copy) return;
        // The scrollbar's colour states show on the drawn handle.
        scrollbar->set_targetGraphic(copy->GetComponent<Image>());
        targetCloneHandle = copy;
    }
    RectTransform* drawn = targetCloneHandle.get();
    Centre(drawn);
    Rect bar = scrollBarRect->rect();
    const float size = scrollbar->size();
    // Size is the handle's share of the bar: 300 by 20 with size 0.2 gives a handle of 60 by 20.
    drawn->set_sizeDelta(IsVertical() ? Vector2(bar.width, bar.height * size) : Vector2(bar.width * size, bar.height));
}

void ScrollbarAdjust::ClampHandle() {
    RectTransform* drawn = targetCloneHandle.get();
    if (!drawn || !scrollBarRect || !scrollbar) return;
    Rect bar = scrollBarRect->rect();
    const float free = 1 - scrollbar->size();
    Vector2 p = drawn->anchoredPosition();
    if (IsVertical()) {
        // Half the free length on each side of the centre: 300 high with size 0.2 gives 120, where
        // the handle's end meets the bar's end. The max keeps the two bounds in order should size
        // exceed 1.
        const float limit = std::max(0.0f, bar.height * free / 2);
        // The other coordinate is forced to 0, so a press beside the middle line does not pull the
        // handle off it.
        p = Vector2(0, Mathf::Clamp(p.y, -limit, limit));
    } else {
        const float limit = std::max(0.0f, bar.width * free / 2);
        p = Vector2(Mathf::Clamp(p.x, -limit, limit), 0);
    }
    targetAnchorPosition = p;
    drawn->set_anchoredPosition(p);
}

void ScrollbarAdjust::Start() {
    if (handle) CloneHandle();
}

void ScrollbarAdjust::ApplyValueFromHandle() {
    Scrollbar* bar = scrollbar.get();
    RectTransform* drawn = targetCloneHandle.get();
    if (!bar || !drawn) return;
    const Vector2 p = drawn->anchoredPosition();
    const float along = IsVertical() ? p.y : p.x;
    const float length = BarLength();
    // OffsetValue would return the current value here, and the reversed branch below would then
    // flip it, 0.2 to 0.8, on each call. Leaving early keeps the value still.
    if (!(1 - bar->size() > 0) || length == 0) return;
    // On a reversed bar the far positive end means 0: an offset of 120 on 300 with size 0.2 gives
    // 1 - 1 = 0, matching the sign Update applies.
    bar->set_value(DirectionSign() > 0 ? OffsetValue(along, length) : 1 - OffsetValue(along, length));
}

void ScrollbarAdjust::Update() {
    if (!targetCloneHandle || !scrollbar || !scrollBarRect) {
        // With a part missing the component switches itself off, so it must be enabled again once
        // the parts are set.
        set_enabled(false);
        return;
    }
    // The scrollbar's size can change at any time, so the copy is resized before it is placed.
    SetAnchor();
    if (!drag) {
        const float offset = OffsetPercent() * BarLength() * DirectionSign();
        Vector2 p = targetCloneHandle->anchoredPosition();
        if (IsVertical()) p.y = offset;
        else p.x = offset;
        targetAnchorPosition = p;
        targetCloneHandle->set_anchoredPosition(p);
    } else {
        // Runs on each update while the pointer is down, so a value set elsewhere meanwhile is
        // replaced by the handle's.
        ApplyValueFromHandle();
    }
}

void ScrollbarAdjust::MoveHandleTo(const Vector2& screenPoint) {
    RectTransform* drawn = targetCloneHandle.get();
    if (!drawn) return;
    if (auto* parent = dynamic_cast<RectTransform*>(drawn->parent())) {
        Vector2 local;
        // The local point is measured from the parent's pivot, so subtracting the rectangle's
        // centre makes it an offset from the centre. With the pivot on the left edge of a 300 wide
        // parent, 270 becomes 120.
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screenPoint, nullptr, local))
            drawn->set_anchoredPosition(local - parent->rect().center());
    }
    ClampHandle();
}

void ScrollbarAdjust::OnPointerDown(PointerEventData& eventData) {
    drag = true;
    MoveHandleTo(eventData.position());
}

void ScrollbarAdjust::OnDrag(PointerEventData& eventData) { MoveHandleTo(eventData.position()); }

// `drag` stays true here; OnPointerUp clears it after the last position has reached the value.
void ScrollbarAdjust::OnEndDrag(PointerEventData& eventData) { MoveHandleTo(eventData.position()); }

void ScrollbarAdjust::OnPointerUp(PointerEventData& eventData) {
    MoveHandleTo(eventData.position());
    // The value follows the release point too: a press and release within one frame (a tap)
    // would otherwise never reach the value, and a drag would snap back by its last move.
    if (drag) ApplyValueFromHandle();
    drag = false;
}
