/*
 * Watches a scroll view for a pull past its far end, fades its scrollbar, and does the arithmetic
 * for sizing and positioning list content. Each frame Update runs the fade, then CheckOutRange
 * measures the rectangles and compares the content's position with the range from
 * GetPositionRange; the time spent outside decides when the event is raised. The static methods
 * keep no state, though CaculateLayoutSize writes to the content rectangle and the grid it is
 * given. They share one axis convention, and their paddings are the sum of both sides.
 */
#include "framework/uikit/ScrollRectAdjust.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

using namespace engine;

PR_REGISTER(ScrollRectAdjust) {
    type.Field("scrollRect", &ScrollRectAdjust::scrollRect);
    type.Field("scrollRectRectTransform", &ScrollRectAdjust::scrollRectRectTransform);
    type.Field("contentRectTransform", &ScrollRectAdjust::contentRectTransform);
    type.Field("requestMoreContensEvent", &ScrollRectAdjust::requestMoreContensEvent);
    type.Field("hasSendEvent", &ScrollRectAdjust::hasSendEvent);
    type.Field("inOutRangeState", &ScrollRectAdjust::inOutRangeState);
    type.Field("minOutRangeDuration", &ScrollRectAdjust::minOutRangeDuration);
    type.Field("currentOutRangeRangeTime", &ScrollRectAdjust::currentOutRangeRangeTime);
    type.Field("minOutRangeOffset", &ScrollRectAdjust::minOutRangeOffset);
    type.Field("scrollRectSize", &ScrollRectAdjust::scrollRectSize);
    type.Field("contentSize", &ScrollRectAdjust::contentSize);
    type.Field("contentSizeOffset", &ScrollRectAdjust::contentSizeOffset);
    type.Field("contentHorizontalPositionRange", &ScrollRectAdjust::contentHorizontalPositionRange);
    type.Field("contentVerticalPositionRange", &ScrollRectAdjust::contentVerticalPositionRange);
    type.Field("currentContentPosition", &ScrollRectAdjust::currentContentPosition);
    type.Field("anchorPositionOffset", &ScrollRectAdjust::anchorPositionOffset);
    type.Field("pivotPositionOffset", &ScrollRectAdjust::pivotPositionOffset);
    type.Field("autoHideFadeTime", &ScrollRectAdjust::autoHideFadeTime);
    type.Field("autoHideScrollInterval", &ScrollRectAdjust::autoHideScrollInterval);
    type.Field("autoHideScrollIntervalTimeLeft", &ScrollRectAdjust::autoHideScrollIntervalTimeLeft);
    type.Field("autoHideScrollbarCanvasGroup", &ScrollRectAdjust::autoHideScrollbarCanvasGroup);
    type.Method("GetItems", &ScrollRectAdjust::GetItems);
    type.Method("Reset", &ScrollRectAdjust::Reset);
    type.Method("InvokeRequestMoreContensEvent", &ScrollRectAdjust::InvokeRequestMoreContensEvent);
    type.Method("ResetAutoHideTimeLeft", &ScrollRectAdjust::ResetAutoHideTimeLeft);
}

namespace {
// Axis 0 reads x; any other value reads y.
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
Vector2 SizeOf(const RectTransform* rt) {
    Rect r = rt->rect();
    return {r.width, r.height};
}
std::string SecondsSinceStartup() { return FloatToString(Time::realtimeSinceStartup()); }
}  // namespace

// ---- The component ----

void ScrollRectAdjust::Awake() {
    // Added from code, it fills itself as the scene editor would.
    if (!scrollRect || !scrollRectRectTransform || !contentRectTransform) GetItems();
}

// The two rectangles are filled as a pair: if either is unset, both are taken from the scroll
// view.
void ScrollRectAdjust::GetItems() {
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
    ScrollRect* sr = scrollRect.get();
    if (sr && (!scrollRectRectTransform || !contentRectTransform)) {
        scrollRectRectTransform = sr->rectTransform();
        contentRectTransform = sr->content();
    }
}

// Tests one end per axis: the minimum for horizontal and the maximum for vertical, because content
// moves left or up as its far end comes into view.
bool ScrollRectAdjust::CheckOutRange() {
    const RectTransform* view = scrollRectRectTransform.get();
    const RectTransform* content = contentRectTransform.get();
    ScrollRect* sr = scrollRect.get();
    // With a part missing, the measured fields keep their last values.
    if (!view || !content || !sr) return false;
    scrollRectSize = SizeOf(view);
    contentSize = SizeOf(content);
    contentSizeOffset = Vector2(std::max(0.0f, contentSize.x - scrollRectSize.x),
                                std::max(0.0f, contentSize.y - scrollRectSize.y));
    currentContentPosition = content->anchoredPosition();

    bool outOfRange = false;
    float freeMove = 0;
    if (sr->horizontal) {
        GetPositionRange(contentHorizontalPositionRange, freeMove, anchorPositionOffset.x, pivotPositionOffset.x,
                         scrollRectSize.x, contentSize.x, content->anchorMin().x, content->anchorMax().x,
                         content->pivot().x);
        // Dragged towards negative x beyond its last position.
        if (contentHorizontalPositionRange.x - currentContentPosition.x > minOutRangeOffset) outOfRange = true;
    }
    // With a range of (0, 600) and the default offset of 10, the content counts as out once its y
    // exceeds 610. When both axes scroll, either one is enough.
    if (sr->vertical) {
        GetPositionRange(contentVerticalPositionRange, freeMove, anchorPositionOffset.y, pivotPositionOffset.y,
                         scrollRectSize.y, contentSize.y, content->anchorMin().y, content->anchorMax().y,
                         content->pivot().y);
        // Dragged upwards beyond its last position.
        if (currentContentPosition.y - contentVerticalPositionRange.y > minOutRangeOffset) outOfRange = true;
    }
    return outOfRange;
}

void ScrollRectAdjust::InvokeRequestMoreContensEvent() {
    // The flag is set before the listeners run, so a listener that clears hasSendEvent can get
    // another event during the same pull.
    hasSendEvent = true;
    requestMoreContensEvent.Invoke();
}

void ScrollRectAdjust::ResetAutoHideTimeLeft() { autoHideScrollIntervalTimeLeft = autoHideScrollInterval; }

// The countdown covers the fade as well. With the defaults of 5 and 1, alpha stays 1 for about
// four seconds, then follows the time left: 0.5 seconds left gives 0.5. Once the time is used up
// the guard returns early, so alpha is left alone until ResetAutoHideTimeLeft. Unscaled time keeps
// the fade going while the game's time scale is 0.
void ScrollRectAdjust::UpdateAutoHide() {
    CanvasGroup* group = autoHideScrollbarCanvasGroup.get();
    if (!group || !(autoHideScrollIntervalTimeLeft > 0)) return;
    autoHideScrollIntervalTimeLeft -= Time::unscaledDeltaTime();
    float alpha = 1;
    // A fade time of 0 skips the division and hides the bar at once when the countdown ends.
    if (autoHideScrollIntervalTimeLeft <= autoHideFadeTime)
        alpha = autoHideFadeTime > 0 ? Mathf::Clamp01(autoHideScrollIntervalTimeLeft / autoHideFadeTime) : 0.0f;
    group->set_alpha(alpha);
}

void ScrollRectAdjust::Update() {
    UpdateAutoHide();
    if (!scrollRect) return;
    inOutRangeState = CheckOutRange();
    // Time adds up only during an unbroken pull. With frames of 0.2 seconds and a limit of 0.5,
    // the event comes on the third frame outside, at 0.6. Coming back into range clears both the
    // timer and the flag, which arms the next event.
    if (inOutRangeState) {
        currentOutRangeRangeTime += Time::unscaledDeltaTime();
        if (currentOutRangeRangeTime > minOutRangeDuration && !hasSendEvent) InvokeRequestMoreContensEvent();
    } else {
        hasSendEvent = false;
        currentOutRangeRangeTime = 0;
    }
}

// ---- Axes and ranges ----

int ScrollRectAdjust::GetScrollRectDirectionAxis(ScrollRect* scrollRect) {
    if (!scrollRect) return 0;
    if (scrollRect->horizontal && !scrollRect->vertical) return 0;
    if (!scrollRect->horizontal && scrollRect->vertical) return 1;
    GameObject* go = scrollRect->gameObject();
    Log::Error(go->name() + "-> Unknow scroll Direction " + SecondsSinceStartup(), go);
    // After the error, both directions on gives 0 and neither gives 1, so callers still get a
    // usable axis.
    return scrollRect->horizontal ? 0 : 1;
}

float ScrollRectAdjust::GetVectorAxisValue(int axis, const Vector2& value) { return axis == 0 ? value.x : value.y; }

float ScrollRectAdjust::GetElementSizeValue(int axis, const LayoutElement* element) {
    if (!element) return 0;
    return axis == 0 ? element->minWidth() : element->minHeight();
}

void ScrollRectAdjust::GetPositionRange(Vector2& range, float& freeMoveSizeOffset, float& anchorOffset,
                                        float& pivotOffset, float scrollRectSizeValue, float contentSizeValue,
                                        float contentAnchorMin, float contentAnchorMax, float contentPivot) {
    // Content smaller than the view has no free movement, so its minimum and maximum positions
    // coincide.
    const float free = std::max(0.0f, contentSizeValue - scrollRectSizeValue);
    freeMoveSizeOffset = free;
    // Distance from the content's anchor reference point to the view's centre. The reference point
    // lies between the two anchors, weighted by the pivot, as anchored positions are measured.
    anchorOffset = ((0.5f - contentAnchorMax) * contentPivot + (0.5f - contentAnchorMin) * (1 - contentPivot)) *
                   scrollRectSizeValue;
    pivotOffset = (contentPivot - 0.5f) * contentSizeValue;
    // The content's centre may move half the free length either way from the view's centre; the
    // offsets turn that into anchored positions. For a view of 400 and content of 1000 with
    // anchors and pivot at 1, free is 600, the anchor offset -200 and the pivot offset 500, which
    // gives (0, 600). With anchors and pivot at 0 the same sizes give (-600, 0).
    range = Vector2(-free / 2 + anchorOffset + pivotOffset, free / 2 + anchorOffset + pivotOffset);
}

void ScrollRectAdjust::GetPositionRange(Vector2& range, const RectTransform* view, const RectTransform* content,
                                        int axis) {
    if (!view || !content) {
        range = Vector2();
        return;
    }
    float free = 0, anchorOffset = 0, pivotOffset = 0;
    GetPositionRange(range, free, anchorOffset, pivotOffset, AxisOf(SizeOf(view), axis), AxisOf(SizeOf(content), axis),
                     AxisOf(content->anchorMin(), axis), AxisOf(content->anchorMax(), axis),
                     AxisOf(content->pivot(), axis));
}

bool ScrollRectAdjust::CheckAnchorPositionRange(Vector2& range, float& freeMoveSizeOffset, float& anchorOffset,
                                                float& pivotOffset, float currentPosition, float maxOffset,
                                                bool checkMinRange, float scrollRectSizeValue, float contentSizeValue,
                                                float contentAnchorMin, float contentAnchorMax, float contentPivot) {
    GetPositionRange(range, freeMoveSizeOffset, anchorOffset, pivotOffset, scrollRectSizeValue, contentSizeValue,
                     contentAnchorMin, contentAnchorMax, contentPivot);
    // The comparisons are strict: a position exactly maxOffset past the end still counts as
    // inside.
    return checkMinRange ? currentPosition < range.x - maxOffset : currentPosition > range.y + maxOffset;
}

// ---- Content sizes ----

float ScrollRectAdjust::CaculateLayoutSize(int elementCount, LayoutGroup* layoutGroup,
                                           const LayoutElement* layoutElementPreset, ScrollRect* scrollRect,
                                           float additionLayoutSize) {
    if (!scrollRect) return 0;
    const int axis = GetScrollRectDirectionAxis(scrollRect);
    // Both or neither direction on gives no single axis to size. The axis call above has logged
    // it, and the content keeps its size.
    if (scrollRect->horizontal == scrollRect->vertical) return 0;
    // The scroll view's own rectangle is the lower limit, so a short list still fills the view.
    return CaculateLayoutSize(elementCount, layoutGroup, layoutElementPreset, axis, scrollRect->content(),
                              additionLayoutSize, scrollRect->rectTransform());
}

float ScrollRectAdjust::CaculateLayoutSize(int elementCount, LayoutGroup* layoutGroup,
                                           const LayoutElement* layoutElementPreset, int axis,
                                           RectTransform* contentRectTransform, float additionLayoutSize,
                                           const RectTransform* limitRectTransform) {
    if (!layoutGroup) {
        Log::Info("target layoutGroup is null.  " + SecondsSinceStartup());
        return 0;
    }
    // Any axis other than 0 is treated as vertical.
    axis = axis == 0 ? 0 : 1;
    const int count = std::max(0, elementCount);
    float size = 0;
    if (auto* grid = dynamic_cast<GridLayoutGroup*>(layoutGroup)) {
        const Vector2 cell = layoutElementPreset
                                 ? Vector2(layoutElementPreset->minWidth(), layoutElementPreset->minHeight())
                                 : grid->cellSize();
        // The size used here is written back to the grid, so its layout matches the computed
        // content size when a preset overrides the cells.
        grid->set_cellSize(cell);
        const int across = 1 - axis;
        const RectTransform* gridRect = grid->rectTransform();
        const float gridSizeAcross = gridRect ? AxisOf(SizeOf(gridRect), across) : 0.0f;
        // A grid always puts at least one cell on a line, even where none fits.
        const int perLine = std::max(1, GetMaxElementCount(gridSizeAcross, AxisOf(cell, across),
                                                           AxisOf(grid->spacing(), across),
                                                           GetPaddingValue(grid, across)));
        // Rounds up, so a partly filled line takes full space. A grid 320 wide without padding,
        // with cells of 100 and spacing of 10, holds 3 per line; 10 elements need (10 + 2) / 3 = 4
        // lines, and the height is 4 * 100 + 3 * 10 = 430.
        const int lines = (count + perLine - 1) / perLine;
        size = GetPaddingValue(grid, axis) + additionLayoutSize + AxisOf(cell, axis) * static_cast<float>(lines) +
               AxisOf(grid->spacing(), axis) * static_cast<float>(std::max(0, lines - 1));
    } else if (auto* list = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(layoutGroup)) {
        // A list has no cell size of its own to fall back on, so the preset is required; returning
        // here leaves the content unchanged.
        if (!layoutElementPreset) {
            Log::Info("target layoutElementPreset is null.  " + SecondsSinceStartup());
            return 0;
        }
        // Five elements of 80 with spacing of 10 and padding of 20 need 20 + 400 + 40 = 460.
        size = GetPaddingValue(list, axis) + additionLayoutSize +
               GetElementSizeValue(axis, layoutElementPreset) * static_cast<float>(count) +
               list->spacing() * static_cast<float>(std::max(0, count - 1));
    } else {
        Log::Warning("CaculateLayoutSize: " + layoutGroup->gameObject()->name() +
                     " is neither a grid nor a horizontal or vertical layout group");
        return 0;
    }
    // The limit applies before the write, so the content and the returned value agree: 460 in a
    // view of 600 becomes 600.
    if (limitRectTransform) size = std::max(size, AxisOf(SizeOf(limitRectTransform), axis));
    if (contentRectTransform)
        contentRectTransform->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    return size;
}

float ScrollRectAdjust::GetMinLayoutSize(int elementCount, float elementSize, float elementSpace,
                                         float layoutPadding) {
    // No elements, no gaps: an empty line is just its padding.
    const int count = std::max(0, elementCount);
    // Three elements of 50 with gaps of 10 and padding of 20 give 150 + 20 + 20 = 190.
    return static_cast<float>(count) * elementSize + static_cast<float>(std::max(0, count - 1)) * elementSpace +
           layoutPadding;
}

int ScrollRectAdjust::GetMaxElementCount(float layoutSize, float elementSize, float elementSpace,
                                         float layoutPadding) {
    const float step = elementSize + elementSpace;
    if (!(step > 0)) return 0;
    // n elements have n - 1 gaps, so adding one gap to the free length lets each element count as
    // a full step: (320 + 10) / 110 gives 3.
    const float fits = std::floor((layoutSize - layoutPadding + elementSpace) / step);
    // Written as a negated comparison so that NaN also ends up as 0.
    if (!(fits > 0)) return 0;
    // The cap keeps the conversion in range, since casting a float too large for int is undefined.
    return fits >= 1e9f ? 1000000000 : static_cast<int>(fits);
}

float ScrollRectAdjust::GetPaddingValue(const LayoutGroup* layoutGroup, int axis) {
    if (!layoutGroup) return 0;
    const RectOffset& p = layoutGroup->padding();
    return static_cast<float>(axis == 0 ? p.horizontal() : p.vertical());
}

float ScrollRectAdjust::CacualteNormalizedPosition(int elementIndex, int totalElementCount,
                                                   int singleLineElementCount) {
    // No lines to scroll through, or lines of no elements: the start.
    if (totalElementCount <= 0) return 0;
    const double perLine = std::max(1, singleLineElementCount);
    const int line = static_cast<int>(std::ceil((static_cast<double>(elementIndex) + 1) / perLine));
    const int lines = static_cast<int>(std::ceil(static_cast<double>(totalElementCount) / perLine));
    const int half = lines / 2;
    const float position = line < half ? static_cast<float>(line - 1) / static_cast<float>(lines)
                                        : static_cast<float>(line) / static_cast<float>(lines);
    // Catches indexes outside the list: index 25 of those 20 would give 7 / 5, and -1 would fall
    // below 0.
    return Mathf::Clamp01(position);
}
