#pragma once
// A marquee: moves `content` through the window `showArea` along one axis at moveSpeed, so that
// it leaves the window completely on one side and comes back in from the other. It measures
// both rectangles when it starts and again whenever either changes size. A horizontal marquee
// also keeps its text's font from growing taller than the content.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/EnumNames.h"

class ContentScrollAnimation : public engine::MonoBehaviour {
    PR_TYPE(ContentScrollAnimation, engine::MonoBehaviour)
public:
    enum class ScrollDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    static constexpr engine::Vector2 centerPivot{0.5f, 0.5f};
    static constexpr float maxDefaultFontSizeRatio = 0.89f;

    engine::Handle<engine::RectTransform> showArea;
    engine::Handle<engine::RectTransform> content;
    ScrollDirection direction = ScrollDirection::LeftToRight;
    // Extra travel beyond the window's edges, on each side.
    float addtionOffset = 0;
    bool ignoreTimeScale = true;
    float moveSpeed = 300;
    bool isHorizontal = true;
    int moveDirectonSign = 1;
    engine::Vector2 showAreaSize;
    engine::Vector2 contentSize;
    // (minimum, maximum) of the content's anchored position on the moving axis.
    engine::Vector2 moveRange;
    engine::Vector2 nowContentPosition;
    bool readyToMove = false;
    engine::Handle<engine::RectTransform> preCheckContent;
    engine::Handle<engine::Text> preCheckContentText;

    // Measures again and recomputes the range.
    void UpdateMoveConfig();
    // A position that left the range comes back in from the other side by whole range lengths.
    // A range of no length leaves the position as it is.
    static float WrapIntoRange(float position, const engine::Vector2& range);

    void Start() override;
    void Update() override;

private:
    void CheckFontSize();
};

PR_ENUM_NAMES(ContentScrollAnimation::ScrollDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")
