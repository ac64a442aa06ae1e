// UI tween shortcuts: each moves its component's value to the end value and has the component
// as its target.
#include <gtest/gtest.h>

#include "engine/tween/DOTween.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITweenShortcuts.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

// Runs the UI tween shortcuts on real widgets under a canvas and checks the values they leave, the
// component each reports as its target, and how they stop. The fixture installs the tween system
// after the UI pass, and tests move time on with RunFor, usually past the duration so that end
// values can be compared exactly. Killing and destroying both go by the target component, which is
// why the target matters.
class UITweenShortcutsTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        TweenSystem::Install();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};

// Seven tweens of 0.5 seconds run together, three of them on the same RectTransform, so each has
// to write its own property without disturbing the others.
TEST_F(UITweenShortcutsTest, EachShortcutReachesItsEndValue) {
    Image* img = MakeImage("img", canvas->transform(), {0, 0}, {100, 100});
    auto* rt = static_cast<RectTransform*>(img->transform());
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    auto* slider = MakeImage("s", canvas->transform(), {0, 0}, {100, 10})->gameObject()->AddComponent<Slider>();
    img->set_type(Image::Type::Filled);
    std::vector<Tween*> tweens = {
        DOAnchorPos(rt, Vector2(100, 50), 0.5f),
        DOSizeDelta(rt, Vector2(20, 30), 0.5f),
        DOColor(img, Color(1, 0, 0, 1), 0.5f),
        DOFade(group, 0.25f, 0.5f),
        DOFillAmount(img, 0.5f, 0.5f),
        DOValue(slider, 0.75f, 0.5f),
        DOScale(rt, 2.0f, 0.5f),
    };
    // Tweens are active as soon as they are made, before any frame has run.
    for (Tween* t : tweens) EXPECT_TRUE(t->IsActive());
    EXPECT_EQ(tweens[0]->target(), rt);
    EXPECT_EQ(tweens[2]->target(), img);
    EXPECT_EQ(tweens[3]->target(), group);
    EXPECT_EQ(tweens[5]->target(), slider);
    EXPECT_TRUE(DOTween::IsTweening(img));
    // Half way through, x has to be strictly between start and end, which shows the value is
    // animated and not set at once. The exact position is left open because it depends on the
    // ease.
    RunFor(0.25);
    EXPECT_GT(rt->anchoredPosition().x, 0);
    EXPECT_LT(rt->anchoredPosition().x, 100);
    // Brings the total to 0.75 seconds, well past the 0.5 duration, so the end values must be
    // exact.
    RunFor(0.5);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 50));
    EXPECT_EQ(rt->sizeDelta(), Vector2(20, 30));
    EXPECT_EQ(img->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(rt->localScale(), Vector3(2, 2, 2));
    // The anchored move shows on the screen once laid out.
    EXPECT_EQ(ScreenRect(rt).center(), Vector2(740, 410));
}

// Starting at (10, 20), the x move must keep y at 20 and the later y move must keep x at 50. The
// image fade likewise changes alpha only, leaving red, green and blue as set.
TEST_F(UITweenShortcutsTest, AxisMovesAndFadesLeaveTheRestAlone) {
    Image* img = MakeImage("img", canvas->transform(), {10, 20}, {100, 100});
    auto* rt = static_cast<RectTransform*>(img->transform());
    img->set_color(Color(0.2f, 0.4f, 0.6f, 1));
    DOAnchorPosX(rt, 50, 0.2f);
    DOFade(img, 0, 0.2f);
    RunFor(0.3);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(50, 20));
    EXPECT_EQ(img->color(), Color(0.2f, 0.4f, 0.6f, 0));
    DOAnchorPosY(rt, -5, 0.2f);
    RunFor(0.3);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(50, -5));
}

TEST_F(UITweenShortcutsTest, KillingByComponentAndDestroyingStopTheTween) {
    Image* img = MakeImage("img", canvas->transform(), {0, 0}, {100, 100});
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    DOFade(group, 0, 1);
    RunFor(0.2);
    EXPECT_EQ(DOTween::Kill(group), 1);
    // Read after the kill, 0.2 seconds into a one-second fade. Staying the same for another 0.3
    // seconds shows that the tween stopped where it was and did not go on towards 0.
    float alpha = group->alpha();
    RunFor(0.3);
    EXPECT_FLOAT_EQ(group->alpha(), alpha);
    DOColor(img, Color::black(), 1);
    Frames(2);
    DestroyImmediate(img->gameObject());
    // 1.2 seconds is longer than the one-second colour tween, so a tween that had outlived its
    // image would have kept writing to it during this time.
    RunFor(1.2);  // the tween dies with its target, touching nothing
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
    // Null targets are refused with a warning.
    EXPECT_FALSE(DOFade(static_cast<CanvasGroup*>(nullptr), 1, 1)->IsActive());
    // The result of the null call is used directly for IsActive, so a refused shortcut still
    // returns a tween object, only an inactive one. The cast picks the CanvasGroup overload, as a
    // bare nullptr would not say which DOFade is meant.
    EXPECT_TRUE(log.Has("DOFade: no target given; no tween made"));
}
