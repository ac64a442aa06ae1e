#pragma once
// Helpers on top of a scroll view:
// - pull-to-load-more: requestMoreContensEvent is raised once when the content stays dragged past
//   its far end by more than minOutRangeOffset for more than minOutRangeDuration seconds of real
//   time; a new excursion may raise it again;
// - an auto-hidden scrollbar, faded out autoHideScrollInterval seconds after the last scroll
//   (ResetAutoHideTimeLeft, bound to the scroll view's value change, shows it again);
// - static arithmetic for scroll axes (0 horizontal, 1 vertical), content position ranges and the
//   content size a list or grid of n elements needs.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"

class ScrollRectAdjust : public engine::MonoBehaviour {
    PR_TYPE(ScrollRectAdjust, engine::MonoBehaviour)
public:
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> scrollRectRectTransform;
    engine::Handle<engine::RectTransform> contentRectTransform;
    engine::UIEvent<> requestMoreContensEvent;
    bool hasSendEvent = false;
    bool inOutRangeState = false;
    float minOutRangeDuration = 0.5f;
    float currentOutRangeRangeTime = 0;
    float minOutRangeOffset = 10;
    engine::Vector2 scrollRectSize;
    engine::Vector2 contentSize;
    engine::Vector2 contentSizeOffset;
    engine::Vector2 contentHorizontalPositionRange;
    engine::Vector2 contentVerticalPositionRange;
    engine::Vector2 currentContentPosition;
    engine::Vector2 anchorPositionOffset;
    engine::Vector2 pivotPositionOffset;
    float autoHideFadeTime = 1;
    float autoHideScrollInterval = 5;
    float autoHideScrollIntervalTimeLeft = 0;
    engine::Handle<engine::CanvasGroup> autoHideScrollbarCanvasGroup;

    // Fills the scroll view (from this object) and its rectangles (its own and its content)
    // where they are unset.
    void GetItems();
    void Reset() { GetItems(); }
    // True when the content is past its far end by more than minOutRangeOffset; refreshes the
    // size, range and position fields.
    bool CheckOutRange();
    void InvokeRequestMoreContensEvent();
    void ResetAutoHideTimeLeft();

    // 0 when only horizontal scrolling is on, 1 when only vertical; both or neither is logged.
    static int GetScrollRectDirectionAxis(engine::ScrollRect* scrollRect);
    static float GetVectorAxisValue(int axis, const engine::Vector2& value);
    // Minimum width (axis 0) or height (axis 1); 0 without an element.
    static float GetElementSizeValue(int axis, const engine::LayoutElement* element);
    // Allowed anchored positions (minimum, maximum) of the content on an axis.
    static void GetPositionRange(engine::Vector2& range, const engine::RectTransform* scrollRectRectTransform,
                                 const engine::RectTransform* contentRectTransform, int axis);
    static void GetPositionRange(engine::Vector2& range, float& freeMoveSizeOffset, float& anchorPositionOffset,
                                 float& pivotPositionOffset, float scrollRectSizeValue, float contentSizeValue,
                                 float contentAnchorMin, float contentAnchorMax, float contentPivot);
    // The range, then whether currentPosition is below its minimum - maxOffset (checkMinRange)
    // or above its maximum + maxOffset.
    static bool CheckAnchorPositionRange(engine::Vector2& range, float& freeMoveSizeOffset,
                                         float& anchorPositionOffset, float& pivotPositionOffset,
                                         float currentPosition, float maxOffset, bool checkMinRange,
                                         float scrollRectSizeValue, float contentSizeValue, float contentAnchorMin,
                                         float contentAnchorMax, float contentPivot);
    // The content size for n elements along the scroll view's axis, written into its content,
    // never smaller than the scroll view; 0 when the axis is unclear.
    static float CaculateLayoutSize(int elementCount, engine::LayoutGroup* layoutGroup,
                                    const engine::LayoutElement* layoutElementPreset, engine::ScrollRect* scrollRect,
                                    float additionLayoutSize);
    // The same for an axis; the size is written into `contentRectTransform` and raised to the
    // size of `limitRectTransform` when they are given.
    static float CaculateLayoutSize(int elementCount, engine::LayoutGroup* layoutGroup,
                                    const engine::LayoutElement* layoutElementPreset, int axis,
                                    engine::RectTransform* contentRectTransform, float additionLayoutSize,
                                    const engine::RectTransform* limitRectTransform);
    static float GetMinLayoutSize(int elementCount, float elementSize, float elementSpace, float layoutPadding);
    // How many elements fit in a line (0 when none does or the step has no length).
    static int GetMaxElementCount(float layoutSize, float elementSize, float elementSpace, float layoutPadding);
    static float GetPaddingValue(const engine::LayoutGroup* layoutGroup, int axis);
    // The scroll position in [0, 1] that brings an element's line into view.
    static float CacualteNormalizedPosition(int elementIndex, int totalElementCount, int singleLineElementCount);

    void Awake() override;
    void Update() override;

private:
    void UpdateAutoHide();
};
