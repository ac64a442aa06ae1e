/*
 * Measures window and content in UpdateMoveConfig, which derives the travel range and sets
 * readyToMove; Update then moves the content each frame and wraps it within that range. Update
 * compares the current sizes with the stored ones and measures again when they differ. While
 * readyToMove is false it does nothing, so handles assigned after Start need a call to
 * UpdateMoveConfig.
 */
#include "framework/uikit/ContentScrollAnimation.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

PR_REGISTER(ContentScrollAnimation) {
    type.Field("showArea", &ContentScrollAnimation::showArea);
    type.Field("content", &ContentScrollAnimation::content);
    type.Field("direction", &ContentScrollAnimation::direction);
    type.Field("addtionOffset", &ContentScrollAnimation::addtionOffset);
    type.Field("ignoreTimeScale", &ContentScrollAnimation::ignoreTimeScale);
    type.Field("moveSpeed", &ContentScrollAnimation::moveSpeed);
    type.Field("isHorizontal", &ContentScrollAnimation::isHorizontal);
    type.Field("moveDirectonSign", &ContentScrollAnimation::moveDirectonSign);
    type.Field("showAreaSize", &ContentScrollAnimation::showAreaSize);
    type.Field("contentSize", &ContentScrollAnimation::contentSize);
    type.Field("moveRange", &ContentScrollAnimation::moveRange);
    type.Field("nowContentPosition", &ContentScrollAnimation::nowContentPosition);
    type.Field("readyToMove", &ContentScrollAnimation::readyToMove);
    type.Field("preCheckContent", &ContentScrollAnimation::preCheckContent);
    type.Field("preCheckContentText", &ContentScrollAnimation::preCheckContentText);
    type.Method("UpdateMoveConfig", &ContentScrollAnimation::UpdateMoveConfig);
}

namespace {
Vector2 RectSize(const RectTransform* rt) {
    Rect r = rt->rect();
    return {r.width, r.height};
}
}  // namespace

void ContentScrollAnimation::Start() { UpdateMoveConfig(); }

void ContentScrollAnimation::UpdateMoveConfig() {
    RectTransform* area = showArea.get();
    RectTransform* moving = content.get();
    if (!area || !moving) {
        readyToMove = false;
        return;
    }
    isHorizontal = direction == ScrollDirection::LeftToRight || direction == ScrollDirection::RightToLeft;
    // Rightwards and upwards are the positive directions of the anchored position. A negative
    // moveSpeed reverses them, and the wrap handles both ends.
    moveDirectonSign =
        direction == ScrollDirection::LeftToRight || direction == ScrollDirection::BottomToTop ? 1 : -1;
    showAreaSize = RectSize(area);
    contentSize = RectSize(moving);
    // Needs isHorizontal and contentSize from the lines above.
    CheckFontSize();
    // With the pivot in the middle, the anchored position is that of the content's centre, which
    // the half sums below rely on.
    moving->set_pivot(centerPivot);
    moving->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, contentSize.x);
    moving->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, contentSize.y);
    // A window 400 wide and a content 200 wide give 300: with its centre there, the content's left
    // edge is at 200, exactly the window's right edge.
    const float half = isHorizontal ? (showAreaSize.x + contentSize.x) / 2 + addtionOffset
                                    : (showAreaSize.y + contentSize.y) / 2 + addtionOffset;
    moveRange = Vector2(-half, half);
    readyToMove = true;
}

void ContentScrollAnimation::CheckFontSize() {
    if (!isHorizontal) return;
    RectTransform* moving = content.get();
    // The Text is looked up again only when content has changed or the remembered Text is gone.
    if (preCheckContent.get() != moving || !preCheckContentText) {
        preCheckContent = moving;
        preCheckContentText = moving ? moving->GetComponent<Text>() : nullptr;
    }
    Text* text = preCheckContentText.get();
    // A content not laid out yet has no height; shrinking the font to 0 then would hide the text
    // for good, since the check only ever lowers it.
    if (!text || text->resizeTextForBestFit() || contentSize.y <= 0) return;
    // A height of 40 gives a limit of 35.6, so a font size of 40 becomes 35, while 30 stays as it
    // is.
    const float limit = contentSize.y * maxDefaultFontSizeRatio;
    if (static_cast<float>(text->fontSize()) > limit) text->set_fontSize(static_cast<int>(limit));
}

float ContentScrollAnimation::WrapIntoRange(float position, const Vector2& range) {
    const float min = range.x, max = range.y, span = max - min;
    if (!(span > 0)) return position;
    // In the range -300 to 300, position 310 goes back one span of 600 to -290, and 1000 goes back
    // two to -200. Rounding up brings even a jump over several spans back inside, and a position
    // exactly on a limit is left alone.
    if (position > max) position -= span * std::ceil((position - max) / span);
    else if (position < min) position += span * std::ceil((min - position) / span);
    return position;
}

void ContentScrollAnimation::Update() {
    if (!readyToMove) return;
    RectTransform* area = showArea.get();
    RectTransform* moving = content.get();
    if (!area || !moving) return;
    // Squared distance, so a change of about 0.00001 units is enough to measure again.
    if ((RectSize(area) - showAreaSize).sqrMagnitude() >= 1e-10f ||
        (RectSize(moving) - contentSize).sqrMagnitude() >= 1e-10f)
        UpdateMoveConfig();
    // Without room to travel (no sizes and no offset, or an offset eating the range) the
    // content stays put instead of wrapping by a division by zero.
    if (!(moveRange.y - moveRange.x > 0)) return;

    // Read afresh each frame, so a move made elsewhere is kept and the other axis stays untouched.
    nowContentPosition = moving->anchoredPosition();
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    float& value = isHorizontal ? nowContentPosition.x : nowContentPosition.y;
    value = WrapIntoRange(value + moveSpeed * static_cast<float>(moveDirectonSign) * dt, moveRange);
    moving->set_anchoredPosition(nowContentPosition);
}
