// Pointer-driven tweens: the trigger button that plays widget tweens by name and the button
// scale pulse, pressed through the UI pass like a player's finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "framework/widget/ButtonScaleTween.h"
#include "framework/widget/OrvixUITween.h"
#include "framework/widget/UITBtnTrigger.h"
#include "tests/framework/widget/WidgetTestSupport.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using widgettest::Near3;
using Orvix::Widget::UITBtnTrigger;
using Tween = Orvix::Widget::UITween;
using Trigger = UITBtnTrigger::UITweenButtonEventType;

namespace {

// Half of the 1280x720 virtual size set in SetUp, so a press here lands on the middle of whatever
// MakeButton builds.
const Vector2 kCentre(640, 360);

class PointerTriggersTest : public widgettest::WidgetTest {
protected:
    // Runs before each test. The virtual size must match kCentre, and canvas_ must exist before
    // MakeButton parents a button to it.
    void SetUp() override {
        WidgetTest::SetUp();
        engine::Screen::SetVirtualSize(1280, 720);
        canvas_ = engine::RectTransform::Create("Canvas");
        canvas_->gameObject()->AddComponent<engine::Canvas>();
    }
    // A 200x100 image in the middle of the screen.
    GameObject* MakeButton(const std::string& name) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, canvas_);
        rt->SetLayoutValues(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(200, 100), Vector2(0, 0));
        rt->gameObject()->AddComponent<engine::Image>();
        return rt->gameObject();
    }
    // The object is named with a " tween" suffix while tweenName holds the bare name, so a
    // trigger's ids have to match tweenName and not the object's name.
    Tween* MakeTween(const std::string& name) {
        auto* t = MakeUIObject(name + " tween")->AddComponent<Tween>();
        t->tweenName = name;
        return t;
    }
    engine::RectTransform* canvas_ = nullptr;
};

TEST_F(PointerTriggersTest, TriggerPlaysItsNamesOnTheConfiguredPointerEvent) {
    struct Case {
        Trigger type;
        bool afterDown, afterUp;  // whether the tweens were played by then
    };
    const Case cases[] = {
        {Trigger::OnDown, true, true},
        {Trigger::OnUp, false, true},
        {Trigger::OnClick, false, true},
    };
    // Numbers the names. Tweens from earlier cases are not destroyed in the loop, so each case
    // needs its own pair: TrigA0 and TrigB0, then TrigA1 and TrigB1. The increment sits in the
    // button name, after both tween names have used the value.
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        std::string first = "TrigA" + std::to_string(i), second = "TrigB" + std::to_string(i);
        GameObject* button = MakeButton("button" + std::to_string(i++));
        auto* trigger = button->AddComponent<UITBtnTrigger>();
        trigger->type = c.type;
        trigger->ids = {first, "", second};
        Tween* a = MakeTween(first);
        Tween* b = MakeTween(second);
        a->SetTarget();  // already shown: the trigger plays it all the same

        engine::ui::PointerInput::Down(0, kCentre);
        Frames(1);
        // SetTarget already left a shown, so isShow could not tell whether the trigger fired;
        // isTweening can. For OnUp and OnClick it must still be false here.
        EXPECT_EQ(a->isTweening, c.afterDown);
        engine::ui::PointerInput::Up(0, kCentre);
        Frames(1);
        EXPECT_EQ(a->isShow && a->isTweening, c.afterUp);
        // b was never put in the shown state, so isShow alone proves it was played, and that the
        // trigger goes on past the first id.
        EXPECT_EQ(b->isShow, c.afterUp);
        button->SetActive(false);  // out of the way of the next case
        Frames(4);
    }
}

TEST_F(PointerTriggersTest, TriggerCanHideAndIsBoundByName) {
    GameObject* button = MakeButton("hider");
    auto* trigger = button->AddComponent<UITBtnTrigger>();
    trigger->useShow = false;
    trigger->ids = {"Hidden"};
    Tween* t = MakeTween("Hidden");
    t->SetHide();

    // Looks the method up by its string name and calls it with no arguments, so no pointer event
    // is involved. The lookup is asserted because the next step dereferences the result.
    const engine::MethodInfo* m = trigger->GetType().FindMethod("Trigger");
    ASSERT_TRUE(m);
    m->invoke(trigger, {});
    EXPECT_TRUE(t->isHide && t->isTweening) << "hidden again whatever its state";
}

TEST_F(PointerTriggersTest, ButtonScalePulsesOnRealTimeAndReturnsWhenThePointerLeaves) {
    GameObject* button = MakeButton("pulse");
    auto* pulse = button->AddComponent<ButtonScaleTween>();
    pulse->ease = engine::Ease::Linear;
    engine::Time::set_timeScale(0);  // paused game: the pulse still runs

    engine::ui::PointerInput::Down(0, kCentre);
    Frames(4);
    EXPECT_TRUE(Near3(button->transform()->localScale(), Vector3(1.1f, 1.1f, 1.1f)));

    // Pointer 0 is still held, so the return to scale 1 checked below comes from leaving the
    // button, not from a release. The Up afterwards ends that press before the tap starts a new
    // one.
    engine::ui::PointerInput::Move(0, Vector2(20, 20));  // off the button
    Frames(4);
    EXPECT_TRUE(Near3(button->transform()->localScale(), Vector3(1, 1, 1)));
    engine::ui::PointerInput::Up(0, Vector2(20, 20));
    Frames(1);

    engine::ui::PointerInput::Tap(kCentre);  // press and release at once: ends at oldScale
    Frames(4);
    // A press pulse that outlived the release would leave the scale near 1.1 here, as in the held
    // case above.
    EXPECT_TRUE(Near3(button->transform()->localScale(), Vector3(1, 1, 1)));
}

}  // namespace
