// The self-running value tweens: they start themselves, loop on real time (also while the game
// is frozen), restart from their start value, stop on EndTween and with the component, and the
// typewriter clamps what it shows.
#include "engine/tween/Gradient.h"
#include "engine/ui/Text.h"
#include "framework/uikit/AnchorPositionAnimation.h"
#include "framework/uikit/ColorAnimation.h"
#include "framework/uikit/RotationAnimation.h"
#include "framework/uikit/ScaleAnimation.h"
#include "framework/uikit/TextAnimation.h"
#include "tests/framework/uikit/UikitTest.h"

using namespace engine;

// Runs each tween component on a canvas and compares what it shows with the position of its own
// tween. Most tests build an inactive object, add the component, set its fields and then activate
// it, since activation is what lets the component start with those values. Frames then advance the
// clock by 0.125 s each, and the tests read the transform, colour or text next to the tween
// handle. A null handle means that nothing is running: never started, stopped or completed.
class ValueTweenAnimationTest : public uikittest::UikitTest {
protected:
    // The base set-up goes first because it installs the UI pass and runs the frame without a
    // delta.
    void SetUp() override {
        UikitTest::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};

TEST_F(ValueTweenAnimationTest, ScalePulseYoyosForeverWhileTimeIsFrozen) {
    // Time is frozen before the component exists, so its start as well as its loops have to work
    // without game time.
    Freeze();
    GameObject* go = MakeInactive("Badge", canvas->transform());
    auto* pulse = go->AddComponent<ScaleAnimation>();
    pulse->item = static_cast<RectTransform*>(go->transform());
    pulse->startValue = Vector3(1, 1, 1);
    pulse->endValue = Vector3(1.2f, 1.2f, 1.2f);
    pulse->loopType = LoopType::Yoyo;
    go->SetActive(true);
    Frames(1);
    // Both extremes begin outside the range of 1 to 1.2, so the first sample replaces them.
    float lowest = 10, highest = 0;
    for (int i = 0; i < 80; ++i) {  // 10 s
        Frames(1);
        Tween* t = pulse->tween();
        ASSERT_NE(t, nullptr);
        const float position = t->Elapsed(false);
        const bool backwards = t->CompletedLoops() % 2 == 1;
        // Odd loops run back from 1.2. Elapsed(false) is the position within the current loop, and
        // a loop lasts 1 s here, so position 0.25 expects 1.05 on the way up and 1.2 - 0.05 = 1.15
        // on the way back.
        const float expected = backwards ? 1.2f - 0.2f * position : 1 + 0.2f * position;
        EXPECT_NEAR(go->transform()->localScale().x, expected, 1e-4f);
        lowest = std::min(lowest, go->transform()->localScale().x);
        highest = std::max(highest, go->transform()->localScale().x);
    }
    EXPECT_NEAR(lowest, 1.0f, 1e-4f);
    EXPECT_NEAR(highest, 1.2f, 1e-4f);
    EXPECT_TRUE(pulse->tween()->IsPlaying());
    // Game time really stood still during those 10 s, so the movement above came from real time.
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}

TEST_F(ValueTweenAnimationTest, TransformKindsReachTheirEndValues) {
    GameObject* moving = MakeInactive("Moving", canvas->transform());
    auto* movingRect = static_cast<RectTransform*>(moving->transform());
    auto* move = moving->AddComponent<AnchorPositionAnimation>();
    move->item = movingRect;
    move->endValue = Vector3(100, 50, 0);
    // One loop makes the tween finish; without this it would restart endlessly, as the pulse above
    // does.
    move->loopCount = 1;
    GameObject* turning = MakeInactive("Turning", canvas->transform());
    auto* turningRect = static_cast<RectTransform*>(turning->transform());
    auto* turn = turning->AddComponent<RotationAnimation>();
    turn->item = turningRect;
    turn->endValue = Vector3(0, 0, 90);
    turn->loopCount = 1;
    moving->SetActive(true);
    turning->SetActive(true);
    // 1.5 s is 12 frames, enough for the 1 s tween plus the frame in which it starts.
    Seconds(1.5);
    EXPECT_NEAR(movingRect->anchoredPosition().x, 100, 1e-3f);
    EXPECT_NEAR(movingRect->anchoredPosition().y, 50, 1e-3f);
    EXPECT_NEAR(turningRect->localEulerAngles().z, 90, 1e-2f);
    EXPECT_EQ(move->tween(), nullptr);  // completed and gone
}

// Stopping goes by the target item, not by the animated property: a scale tween ends a position
// tween on the same RectTransform. Two such components on one item therefore do not run together,
// and the one that starts last wins.
TEST_F(ValueTweenAnimationTest, AStartStopsTheOtherTweensOnTheSameItem) {
    GameObject* go = MakeInactive("Both", canvas->transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    auto* move = go->AddComponent<AnchorPositionAnimation>();
    move->item = rt;
    move->endValue = Vector3(100, 0, 0);
    auto* pulse = go->AddComponent<ScaleAnimation>();
    pulse->item = rt;
    pulse->startValue = Vector3(1, 1, 1);
    pulse->endValue = Vector3(2, 2, 2);
    go->SetActive(true);
    Frames(1);  // both start; the second start stops the first one's tween
    EXPECT_EQ(move->tween(), nullptr);
    EXPECT_NE(pulse->tween(), nullptr);
}

TEST_F(ValueTweenAnimationTest, StartTweenStopsWhatRunsOnTheItemAndSnapsToTheStart) {
    GameObject* go = MakeInactive("Moving", canvas->transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    auto* move = go->AddComponent<AnchorPositionAnimation>();
    move->item = rt;
    move->startValue = Vector3(-10, 0, 0);
    move->endValue = Vector3(90, 0, 0);
    go->SetActive(true);
    Seconds(0.5);
    EXPECT_GT(rt->anchoredPosition().x, 0);
    move->StartTween();
    // No frame runs between the restart and this check, so the start value is written inside
    // StartTween itself. The single tween counted next shows that the old one was removed rather
    // than joined.
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -10);
    EXPECT_EQ(DOTween::TweensByTarget(rt).size(), 1u);
}

TEST_F(ValueTweenAnimationTest, ColorRestartLeavesOneTweenFromTheStartValue) {
    GameObject* go = MakeInactive("Glow", canvas->transform());
    auto* image = go->AddComponent<Image>();
    auto* glow = go->AddComponent<ColorAnimation>();
    glow->item = image;
    // Black to white makes the red channel equal to the gradient position, so the colour can be
    // compared directly with currentValue.
    glow->colorGradient.SetKeys({GradientColorKey(Color(0, 0, 0, 1), 0), GradientColorKey(Color(1, 1, 1, 1), 1)},
                                {GradientAlphaKey(1, 0)});
    glow->startValue = 0;
    glow->endValue = 1;
    go->SetActive(true);
    Seconds(0.5);
    EXPECT_GT(glow->currentValue, 0.2f);
    EXPECT_NEAR(image->color().r, glow->currentValue, 1e-3f);

    glow->StartTween();
    glow->StartTween();
    EXPECT_EQ(glow->currentValue, 0.0f);
    EXPECT_NEAR(image->color().r, 0, 1e-4f);
    // This tween is looked up by an id made from the component, not by the item as a target. Two
    // starts in a row must still leave one, or both would write currentValue.
    EXPECT_EQ(DOTween::TweensById(TweenId(glow)).size(), 1u);
    Seconds(0.25);
    EXPECT_NEAR(glow->currentValue, 0.25f, 1e-3f);
}

// Unlike the transform kinds, which start no tween without an item, this one keeps advancing
// currentValue and skips the colouring.
TEST_F(ValueTweenAnimationTest, ColorWithoutAGraphicStillRunsItsValue) {
    GameObject* go = MakeInactive("Nothing", canvas->transform());
    auto* glow = go->AddComponent<ColorAnimation>();
    glow->endValue = 1;
    go->SetActive(true);
    Seconds(0.5);
    EXPECT_GT(glow->currentValue, 0.2f);
    glow->FreshColor();  // nothing to colour
}

TEST_F(ValueTweenAnimationTest, EndTweenAndDestroyStopWithoutCompleting) {
    GameObject* go = MakeInactive("Badge", canvas->transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    auto* pulse = go->AddComponent<ScaleAnimation>();
    pulse->item = rt;
    pulse->startValue = Vector3(1, 1, 1);
    pulse->endValue = Vector3(2, 2, 2);
    go->SetActive(true);
    Seconds(0.5);
    pulse->EndTween();
    const float stopped = rt->localScale().x;
    // Half way through a run from 1 to 2 the scale is near 1.5. The bounds rule out a jump to the
    // end value as well as a return to the start.
    EXPECT_GT(stopped, 1.2f);
    EXPECT_LT(stopped, 1.8f);
    Seconds(1);
    EXPECT_FLOAT_EQ(rt->localScale().x, stopped);

    pulse->StartTween();
    Seconds(0.5);
    Destroy(pulse);
    // Destroy takes effect by the end of the frame, so the scale is sampled after it. The object
    // itself lives on, which keeps rt valid, but pulse must not be used any more.
    Frames(1);
    const float atDestroy = rt->localScale().x;
    Seconds(1);
    EXPECT_FLOAT_EQ(rt->localScale().x, atDestroy);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(ValueTweenAnimationTest, TransformKindsWithoutAnItemDoNothing) {
    GameObject* go = MakeInactive("Empty", canvas->transform());
    auto* move = go->AddComponent<AnchorPositionAnimation>();
    auto* turn = go->AddComponent<RotationAnimation>();
    auto* pulse = go->AddComponent<ScaleAnimation>();
    go->SetActive(true);
    Seconds(0.5);
    EXPECT_EQ(move->tween(), nullptr);
    EXPECT_EQ(turn->tween(), nullptr);
    EXPECT_EQ(pulse->tween(), nullptr);
}

TEST_F(ValueTweenAnimationTest, TypewriterShowsTheClampedLeadingCharacters) {
    struct Case {
        const char* tip;
        float length;
        const char* shown;
    };
    // Lengths round down (2.7 shows two characters) and are held between nothing and the whole
    // text. Counting is by character, not by byte: each Chinese character takes three bytes in
    // UTF-8, so a byte count of 2 would cut one apart. The 1e12 case lies far beyond a 32-bit int
    // and must still show the full text.
    const Case cases[] = {
        {"Hello", -1, ""},       {"Hello", -0.5f, ""},     {"Hello", 0, ""},
        {"Hello", 2.7f, "He"},   {"Hello", 5, "Hello"},    {"Hello", 9, "Hello"},
        {"", 3, ""},             {"停车场", 2, "停车"},    {"a停b", 2, "a停"},
        {"停车场", 1e12f, "停车场"},
    };
    // The object stays inactive, so no tween overwrites currentLength between setting it and
    // calling FreshText.
    GameObject* go = MakeInactive("Tip", canvas->transform());
    auto* text = go->AddComponent<Text>();
    auto* typing = go->AddComponent<TextAnimation>();
    typing->item = text;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tip) + " " + std::to_string(c.length));
        typing->tipInfo = c.tip;
        typing->currentLength = c.length;
        typing->FreshText();
        EXPECT_EQ(text->text(), c.shown);
    }
}

TEST_F(ValueTweenAnimationTest, TypewriterWithAnEndBeyondTheTextShowsAllOfItForTheRestOfTheLoop) {
    GameObject* go = MakeInactive("Tip", canvas->transform());
    auto* text = go->AddComponent<Text>();
    auto* typing = go->AddComponent<TextAnimation>();
    typing->item = text;
    typing->tipInfo = "Hello";
    // Ten characters in 2 s is five per second: 0.5 s gives 2.5 and shows two, 1.5 s gives 7.5 and
    // is cut to the five there are. In the second loop 0.25 s gives 1.25, one character. The waits
    // follow the tween's own position, so the frame in which it starts does not matter.
    typing->endValue = 10;
    typing->duration = 2;
    go->SetActive(true);
    Frames(1);
    Tween* t = typing->tween();
    ASSERT_NE(t, nullptr);
    while (t->Elapsed(false) < 0.5f) Frames(1);
    EXPECT_EQ(text->text(), "He");
    while (t->Elapsed(false) < 1.5f) Frames(1);
    EXPECT_EQ(text->text(), "Hello");
    while (t->CompletedLoops() < 1 || t->Elapsed(false) < 0.25f) Frames(1);
    EXPECT_EQ(text->text(), "H");  // the endless restart types it again
}
