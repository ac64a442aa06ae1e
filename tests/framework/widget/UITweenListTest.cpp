// Staged tween lists: group start times, skipped inactive groups, the reverse hide order,
// delayed requests and the template form of the groups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/widget/OrvixUITween.h"
#include "framework/widget/UITweenList.h"
#include "tests/framework/widget/WidgetTestSupport.h"

using engine::GameObject;
using engine::Vector3;
using Tween = Orvix::Widget::UITween;
using Orvix::Widget::UITweenList;

namespace {

// Real play times are zero or more, so -1 cannot be mistaken for one.
constexpr double kNever = -1;

class UITweenListTest : public widgettest::WidgetTest {
protected:
    Tween* MakeItem(const std::string& name) {
        GameObject* go = MakeUIObject(name);
        auto* t = go->AddComponent<Tween>();
        t->tweenName = name;
        t->showTargetPosition = Vector3(100, 0, 0);
        t->hidePosition = Vector3(-100, 0, 0);
        return t;
    }
    // Each inner vector is one group whose tweens play together. The delays may be fewer than the
    // groups: missing ones count as 0, so {} means no delays.
    UITweenList* MakeList(const std::vector<std::vector<Tween*>>& groups, const std::vector<float>& delays) {
        auto* list = MakeUIObject("List")->AddComponent<UITweenList>();
        for (size_t i = 0; i < groups.size(); ++i) {
            UITweenList::TweenElement e;
            e.delayTime = i < delays.size() ? delays[i] : 0;
            for (Tween* t : groups[i]) e.items.emplace_back(t);
            list->elementList.push_back(e);
        }
        return list;
    }
    // Seconds after now at which each tween was played (its isShow, or isHide, turned true):
    // 0 for a group played within the call, kNever when not within `frames`.
    std::vector<double> PlayTimes(const std::vector<Tween*>& tweens, bool show, int frames) {
        std::vector<double> times(tweens.size(), kNever);
        const double t0 = engine::Time::realtimeSinceStartupAsDouble();
        // Step 0 samples before any frame runs, which gives a group played within the call the
        // time 0. Only the first sighting is kept. The flag must be false when this is called, or
        // its tween counts as played at 0.
        for (int f = 0; f <= frames; ++f) {
            if (f > 0) Frames(1);
            for (size_t i = 0; i < tweens.size(); ++i)
                if (times[i] == kNever && (show ? tweens[i]->isShow : tweens[i]->isHide))
                    times[i] = engine::Time::realtimeSinceStartupAsDouble() - t0;
        }
        return times;
    }
    // A group due at `start` plays in the first frame at or after it.
    static double Observed(double start) {
        // Passes 0 and kNever through unchanged and rounds the rest up to a whole frame: 0.4 /
        // 0.125 = 3.2 becomes 4 frames, 0.5 s. The 1e-6 keeps a start that lies on the grid, but
        // came out a hair above it, from slipping to the next frame.
        if (start <= 0) return start;
        return std::ceil(start / widgettest::kStep - 1e-6) * widgettest::kStep;
    }
};

// ---------------------------------------------------------------- staging

TEST_F(UITweenListTest, GroupsStartAtIntervalsPlusTheDelaysSoFar) {
    // A group starts at its slot number times the interval plus the delays up to its own; the
    // length adds one interval after the last. First row: 0.3 + 0.1 = 0.4, 0.6 + 0.1 = 0.7 and 3 *
    // 0.3 + 0.1 = 1.0. A skipped group takes no slot, which is why the last two rows differ in
    // length, 0.5 against 0.75.
    struct Case {
        const char* label;
        float interval;
        std::vector<float> delays;
        std::vector<bool> active;
        bool ignoreInactiveItemDelay;
        std::vector<double> starts;  // kNever: not played
        float length;
    };
    const Case cases[] = {
        {"the example: 0, 0.4 and 0.7 s", 0.3f, {0, 0.1f, 0}, {true, true, true}, true, {0, 0.4, 0.7}, 1.0f},
        {"on the frame grid", 0.25f, {0, 0.125f, 0}, {true, true, true}, true, {0, 0.375, 0.625}, 0.875f},
        {"no interval: the delays alone", 0, {0.25f, 0, 0.125f}, {true, true, true}, true, {0.25, 0.25, 0.375}, 0.375f},
        {"a negative interval counts as none", -1, {0, 0.25f}, {true, true}, true, {0, 0.25}, 0.25f},
        {"an inactive group is skipped and the rest move up", 0.25f, {0, 0, 0}, {true, false, true}, true,
         {0, kNever, 0.25}, 0.5f},
        {"without skipping every group takes its slot", 0.25f, {0, 0, 0}, {true, false, true}, false,
         {0, 0.25, 0.5}, 0.75f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<Tween*> items;
        std::vector<std::vector<Tween*>> groups;
        for (size_t i = 0; i < c.delays.size(); ++i) {
            items.push_back(MakeItem("Stage" + std::to_string(n) + "_" + std::to_string(i)));
            groups.push_back({items.back()});
        }
        ++n;
        UITweenList* list = MakeList(groups, c.delays);
        list->showInterval = c.interval;
        list->ignoreInactiveItemDelay = c.ignoreInactiveItemDelay;
        for (size_t i = 0; i < items.size(); ++i) items[i]->gameObject()->SetActive(c.active[i]);

        EXPECT_NEAR(list->ShowTweens(), c.length, 1e-5);
        // Twelve frames are 1.5 s, well past the latest start in the table, so kNever means the
        // group was left out and not merely late.
        std::vector<double> times = PlayTimes(items, true, 12);
        for (size_t i = 0; i < items.size(); ++i) EXPECT_NEAR(times[i], Observed(c.starts[i]), 1e-6) << "group " << i;
    }
}

TEST_F(UITweenListTest, ShowSnapsEveryGroupFirstAndPlaysWhateverTheState) {
    Tween* a = MakeItem("SnapA");
    Tween* b = MakeItem("SnapB");
    // Both begin at the shown pose, x = 100, so the 0 found on b below can come only from the snap
    // inside ShowTweens.
    a->SetTarget();
    b->SetTarget();
    UITweenList* list = MakeList({{a}, {b}}, {});
    list->ShowTweens();
    EXPECT_TRUE(a->isShow && a->isTweening) << "the first group plays within the call";
    EXPECT_FALSE(b->isShow) << "the second waits for its slot, at its show start pose";
    EXPECT_FLOAT_EQ(Rect(b->gameObject())->anchoredPosition3D().x, 0);
}

TEST_F(UITweenListTest, AGroupDeactivatedByItsSnapCountsAsInactive) {
    Tween* a = MakeItem("SelfRootA");
    a->rootTarget = a->gameObject();  // the start pose hides its own object
    a->hideActive = false;
    Tween* b = MakeItem("SelfRootB");
    UITweenList* list = MakeList({{a}, {b}}, {});
    list->showInterval = 0.25f;
    // The snap runs before the slots are handed out, so a is already inactive by then and b alone
    // takes one: a single interval of 0.25 s.
    EXPECT_FLOAT_EQ(list->ShowTweens(), 0.25f);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->isShow) << "the second group moved up to the first slot";
}

TEST_F(UITweenListTest, HidesPlayInReverseOrderRebuiltAtEveryHide) {
    Tween* a = MakeItem("RevA");
    Tween* b = MakeItem("RevB");
    Tween* c = MakeItem("RevC");
    UITweenList* list = MakeList({{a}, {b}, {c}}, {});
    list->hideInterval = 0.25f;
    for (Tween* t : {a, b, c}) t->SetTarget();
    // Three groups at 0.25 s give 0.75 s. The last group, c, goes at 0, b at 0.25 and a at 0.5.
    EXPECT_FLOAT_EQ(list->HideTweens(), 0.75f);
    EXPECT_FLOAT_EQ(Rect(a->gameObject())->anchoredPosition3D().x, 100) << "no snap before a staged hide";
    std::vector<double> times = PlayTimes({a, b, c}, false, 6);
    EXPECT_EQ(times, (std::vector<double>{0.5, 0.25, 0}));
    ASSERT_EQ(list->elementHideList.size(), 3u);

    list->elementList.pop_back();  // the next hide follows the edited show order
    list->HideTweens();
    EXPECT_EQ(list->elementHideList.size(), 2u);
    // The reverse of {a, b} starts with b; a hide list kept from the first hide would still have c
    // in front.
    EXPECT_EQ(list->elementHideList[0].items[0].get(), b);
}

TEST_F(UITweenListTest, AConfiguredHideOrderIsUsedAsItStandsEvenEmpty) {
    Tween* a = MakeItem("OrderA");
    Tween* b = MakeItem("OrderB");
    UITweenList* list = MakeList({{a}, {b}}, {});
    // Without the reverse order, elementHideList is the sole source. While it is empty the length
    // is 0 and nothing hides: there is no fallback to the show order.
    list->hideElemntWithReverOrder = false;
    a->SetTarget();
    b->SetTarget();
    EXPECT_FLOAT_EQ(list->HideTweens(), 0);
    Frames(6);
    EXPECT_FALSE(a->isHide || b->isHide);

    UITweenList::TweenElement onlyA;
    onlyA.items.emplace_back(a);
    list->elementHideList = {onlyA};
    list->HideTweens();
    EXPECT_TRUE(a->isHide);
    EXPECT_FALSE(b->isHide);
}

TEST_F(UITweenListTest, SetTweenInitHideSnapsTheHideOrderToTheShownPose) {
    Tween* a = MakeItem("InitA");
    UITweenList* list = MakeList({{a}}, {});
    // Each of the two calls prepares the pose its play will start from. A hide starts shown, so
    // isShow is set and x is 100; a show starts at the pre-show pose, so isHide is set and x is 0.
    list->SetTweenInitHide();
    EXPECT_TRUE(a->isShow);
    EXPECT_FLOAT_EQ(Rect(a->gameObject())->anchoredPosition3D().x, 100);
    list->SetTweensInitShow();
    EXPECT_TRUE(a->isHide);
    EXPECT_FLOAT_EQ(Rect(a->gameObject())->anchoredPosition3D().x, 0);
}

// The second group is due at 0.5 s. One frame before the hide and three after it make exactly that
// time, so b's isShow comes from the staged show although a hide began in between.
TEST_F(UITweenListTest, AHideDuringAStagedShowLeavesTheRemainingGroupsScheduled) {
    Tween* a = MakeItem("BusyA");
    Tween* b = MakeItem("BusyB");
    Tween* gone = MakeItem("BusyGone");
    UITweenList* list = MakeList({{a}, {b, gone}}, {});
    list->showInterval = 0.5f;
    list->ShowTweens();
    Frames(1);
    list->HideTweens();
    engine::DestroyImmediate(gone->gameObject());  // a tween destroyed before its slot is skipped
    Frames(3);
    EXPECT_TRUE(b->isShow) << "the show's second group started at its time";
}

// ---------------------------------------------------------------- delayed requests

TEST_F(UITweenListTest, DelayedRequestsRunAtAFrameStepOnRealTimeAndReplaceEachOther) {
    Tween* a = MakeItem("DelayA");
    UITweenList* list = MakeList({{a}}, {});
    list->ignoreTimeScale = false;  // the countdown ignores it
    engine::Time::set_timeScale(0);

    // The argument selects the delayed form, and even a delay of 0 waits for the next frame step,
    // unlike ShowTweens(), which plays its first group within the call.
    list->ShowTweens(0.0f);
    EXPECT_TRUE(list->delayToShow);
    EXPECT_FALSE(a->isShow) << "never within the call";
    Frames(1);
    EXPECT_TRUE(a->isShow);
    EXPECT_FALSE(list->delayToShow);
    EXPECT_FLOAT_EQ(list->delayLeft, -1);

    // One countdown serves both kinds of request, so the later one discards the earlier. The hide
    // is due after two frames.
    list->ShowTweens(1.0f);
    list->HideTweens(0.25f);  // replaces the pending show
    EXPECT_FALSE(list->delayToShow);
    Frames(1);
    EXPECT_FALSE(a->isHide);
    Frames(1);
    EXPECT_TRUE(a->isHide);
    // This brings the total to 1.5 s, past the 1 s asked for by the show; had it run, isHide would
    // no longer be set.
    Frames(10);
    EXPECT_TRUE(a->isHide) << "the replaced show never runs";
}

TEST_F(UITweenListTest, GroupsWaitOnGameTimeUnlessIgnoringTheTimeScale) {
    Tween* a = MakeItem("ScaledA");
    Tween* b = MakeItem("ScaledB");
    UITweenList* list = MakeList({{a}, {b}}, {});
    list->ignoreTimeScale = false;
    list->showInterval = 0.25f;
    engine::Time::set_timeScale(0);
    list->ShowTweens();
    // Half a second of real time but no game time: a played within the call, while b's 0.25 s wait
    // has not advanced. At scale 1 two frames complete it.
    Frames(4);
    EXPECT_TRUE(a->isShow);
    EXPECT_FALSE(b->isShow);
    engine::Time::set_timeScale(1);
    Frames(2);
    EXPECT_TRUE(b->isShow);
}

// The groups name their tweens by a path from the template root plus a component type;
// instantiating has to turn these into pointers to the live tweens.
TEST_F(UITweenListTest, AutoPlayAndTemplateGroups) {
    const char* text = R"({
      "name": "Menu",
      "components": [{"type": "RectTransform"},
        {"type": "Orvix.Widget.UITweenList", "fields": {
          "isAutoPlay": true, "showInterval": 0.25,
          "elementList": [
            {"delayTime": 0, "items": [{"ref": "Menu/One", "component": "Orvix.Widget.UITween"}]},
            {"delayTime": 0.25, "items": [{"ref": "Menu/Two", "component": "Orvix.Widget.UITween"},
                                          {"ref": "Menu/Three", "component": "Orvix.Widget.UITween"}]}]}}],
      "children": [
        {"name": "One", "components": [{"type": "RectTransform"},
          {"type": "Orvix.Widget.UITween", "fields": {"tweenName": "One"}}]},
        {"name": "Two", "components": [{"type": "RectTransform"},
          {"type": "Orvix.Widget.UITween", "fields": {"tweenName": "Two"}}]},
        {"name": "Three", "components": [{"type": "RectTransform"},
          {"type": "Orvix.Widget.UITween", "fields": {"tweenName": "Three"}}]}]})";
    auto tmpl = engine::Template::Parse(text, "staged list template");
    ASSERT_TRUE(tmpl);
    GameObject* menu = engine::Instantiate(tmpl);
    auto* list = menu->GetComponent<UITweenList>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->elementList.size(), 2u);
    EXPECT_FLOAT_EQ(list->elementList[1].delayTime, 0.25f);
    ASSERT_EQ(list->elementList[1].items.size(), 2u);
    auto tween = [&](const char* n) { return menu->transform()->Find(n)->gameObject()->GetComponent<Tween>(); };
    EXPECT_EQ(list->elementList[1].items[1].get(), tween("Three"));

    Frames(1);  // Start: the staged show
    EXPECT_TRUE(tween("One")->isShow);
    Frames(1);
    EXPECT_FALSE(tween("Two")->isShow);
    // The second group is due at 0.25 s of interval plus 0.25 s of its own delay, 0.5 s after the
    // first. These frames bring the time since Start to 0.625 s.
    Frames(4);
    EXPECT_TRUE(tween("Two")->isShow && tween("Three")->isShow);

    // Cloning has to remap the references: left as they were, the copy's list would drive the
    // tweens of the original menu.
    GameObject* copy = engine::Instantiate(menu);
    auto* copied = copy->GetComponent<UITweenList>();
    ASSERT_EQ(copied->elementList.size(), 2u);
    EXPECT_EQ(copied->elementList[0].items[0].get(),
              copy->transform()->Find("One")->gameObject()->GetComponent<Tween>())
        << "references into the cloned tree point into the copy";
}

}  // namespace
