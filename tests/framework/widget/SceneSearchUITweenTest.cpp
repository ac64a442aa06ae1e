// The scene-search tween: found among the active objects at every call, no state test, poses
// of its five kinds, chains and messages, and its independence from the widget tween.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "framework/widget/OrvixUITween.h"
#include "framework/uikit/UITween.h"
#include "tests/framework/widget/WidgetTestSupport.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using widgettest::Near3;
using widgettest::UIMessageProbe;
using Kind = UITween::UITweenType;

namespace {

// Tests build tweens with MakeTween, act on them by name, step the virtual clock and read the pose
// back. A frame is 0.125 s, so Frames(4) covers exactly one 0.5 s show or hide and Frames(2) stops
// halfway.
class SceneSearchUITweenTest : public widgettest::WidgetTest {
protected:
    // A position tween: pre-show x=0, shown x=100, hidden x=-100, 0.5 s each way.
    UITween* MakeTween(const std::string& name, engine::Transform* parent = nullptr, const std::string& objectName = "") {
        // The object name falls back to the tween name; pass objectName when several objects share
        // one tween name or that name is empty. The searches go by tweenName, not by this name.
        GameObject* go = MakeUIObject(objectName.empty() ? name : objectName, parent);
        auto* t = go->AddComponent<UITween>();
        t->tweenName = name;
        t->showTargetPosition = Vector3(100, 0, 0);
        t->hidePosition = Vector3(-100, 0, 0);
        return t;
    }
    // The result of Rect's dynamic_cast is used unchecked, so the tween must sit on an object with
    // a RectTransform.
    static float X(const UITween* t) { return Rect(t->gameObject())->anchoredPosition3D().x; }
};

// Four tweens share one name and each stands for one condition of the search. The child is active
// itself but has an inactive parent, so what counts is being active in the hierarchy.
TEST_F(SceneSearchUITweenTest, FindsTweensOnActiveObjectsAtTheMomentOfTheCall) {
    UITween* active = MakeTween("Win", nullptr, "active");
    UITween* disabled = MakeTween("Win", nullptr, "disabled component");
    UITween* inactive = MakeTween("Win", nullptr, "inactive");
    GameObject* parent = MakeUIObject("inactive parent");
    UITween* child = MakeTween("Win", Rect(parent), "child");
    disabled->set_enabled(false);
    inactive->gameObject()->SetActive(false);
    parent->SetActive(false);

    UITween::ShowTween("Win");
    EXPECT_TRUE(active->isShow);
    EXPECT_TRUE(disabled->isShow) << "a disabled component on an active object is found";
    EXPECT_FALSE(inactive->isShow);
    EXPECT_FALSE(child->isShow);

    parent->SetActive(true);  // callers activate first, then show
    UITween::ShowTween("Win");
    EXPECT_TRUE(child->isShow);

    GameObject* go = active->gameObject();
    engine::Destroy(go);
    Frames(1);
    // The two left are the disabled component and the child, whose parent is active by now; the
    // inactive object still exists but stays out of the count.
    EXPECT_EQ(UITween::ActiveTweens().size(), 2u) << "destroyed objects drop out of the search";
}

// Case matters, so "pause" misses "Pause". The empty name is a plain name and no wildcard: it
// reaches the unnamed tween and leaves the named one alone.
TEST_F(SceneSearchUITweenTest, NamesMatchExactlyAndTheEmptyNameMatchesUnnamedTweens) {
    UITween* named = MakeTween("Pause");
    UITween* unnamed = MakeTween("", nullptr, "unnamed");
    UITween::ShowTween("pause");
    EXPECT_FALSE(named->isShow);
    UITween::ShowTween("");
    EXPECT_TRUE(unnamed->isShow);
    EXPECT_FALSE(named->isShow);
    UITween::ShowTween("nobody");
    EXPECT_TRUE(log.Lines().empty()) << "unknown names are silently ignored";
}

TEST_F(SceneSearchUITweenTest, ShowingAShownTweenPlaysAgainFromThePreShowPose) {
    UITween* t = MakeTween("Again");
    UITween::ShowTween("Again");
    Frames(4);
    EXPECT_NEAR(X(t), 100, 1e-3);
    UITween::ShowTween("Again");
    // Checked before a frame passes: the call itself takes the element from 100 back to 0,
    // although isShow was already true.
    EXPECT_FLOAT_EQ(X(t), 0);
    EXPECT_TRUE(t->isTweening);
}

// With isRelated the target is an offset: 0 + 100 gives 100 after the first show and 100 + 100
// gives 200 after the second. A show that went back to the pre-show pose first would end at 100
// again.
TEST_F(SceneSearchUITweenTest, RelativeShowsAddTheOffsetFromWhereverTheElementIs) {
    UITween* t = MakeTween("Rel");
    t->isRelated = true;
    UITween::ShowTween("Rel");
    Frames(4);
    UITween::ShowTween("Rel");
    Frames(4);
    EXPECT_NEAR(X(t), 200, 1e-3);
}

TEST_F(SceneSearchUITweenTest, HideMidShowJumpsToTheShownPose) {
    UITween* t = MakeTween("Mid");
    UITween::ShowTween("Mid");
    Frames(2);
    UITween::HideTween("Mid");
    // The show was only 0.25 s in, yet the hide starts from the full shown pose and not from the
    // halfway point. The flags switch within the same call.
    EXPECT_FLOAT_EQ(X(t), 100);
    EXPECT_TRUE(t->isHide && !t->isShow);
    Frames(8);
    EXPECT_NEAR(X(t), -100, 1e-3);
}

TEST_F(SceneSearchUITweenTest, EveryKindReachesItsPoses) {
    // One Vector3 per pose serves all five kinds: size uses x and y with z at 0, colour uses r, g
    // and b without alpha. The read function brings the live value into the same form for Near3.
    // Its lambdas must capture nothing, or they would not convert to a plain function pointer.
    struct Case {
        const char* label;
        Kind kind;
        Vector3 shown, hidden;  // read back through `read`
        Vector3 (*read)(UITween*);
    };
    const Case cases[] = {
        {"anchored position", Kind::uiPosition, {100, 0, 0}, {-100, 0, 0},
         [](UITween* t) { return dynamic_cast<engine::RectTransform*>(t->transform())->anchoredPosition3D(); }},
        {"scale", Kind::uiScale, {2, 2, 2}, {0.5f, 0.5f, 0.5f}, [](UITween* t) { return t->transform()->localScale(); }},
        {"rotation", Kind::uiRotate, {0, 0, 90}, {0, 0, 45},
         [](UITween* t) { return t->transform()->localEulerAngles(); }},
        {"size", Kind::uiRectTransfrom, {300, 200, 0}, {30, 20, 0},
         [](UITween* t) {
             Vector2 s = dynamic_cast<engine::RectTransform*>(t->transform())->sizeDelta();
             return Vector3(s.x, s.y, 0);
         }},
        {"colour", Kind::uiColor, {1, 0.5f, 0}, {0, 0, 1},
         [](UITween* t) {
             Color c = t->GetImage()->color();
             return Vector3(c.r, c.g, c.b);
         }},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own name, Kind0 to Kind4, because the tweens of earlier cases stay in
        // the scene and a shared name would play them too.
        UITween* t = MakeTween("Kind" + std::to_string(i++));
        t->tweenType = c.kind;
        // The poses go into the fields of every kind, and tweenType decides which pair is used.
        t->showTargetPosition = c.shown;
        t->hidePosition = c.hidden;
        t->showTargetScale = c.shown;
        t->hideScale = c.hidden;
        t->showTargetAngle = c.shown;
        t->hideAngle = c.hidden;
        t->showTargetSize = Vector2(c.shown.x, c.shown.y);
        t->hideSize = Vector2(c.hidden.x, c.hidden.y);
        t->showTargetColor = Color(c.shown.x, c.shown.y, c.shown.z, 1);
        t->hideColor = Color(c.hidden.x, c.hidden.y, c.hidden.z, 1);
        if (c.kind == Kind::uiColor) t->gameObject()->AddComponent<engine::Image>();
        UITween::ShowTween(t->tweenName);
        Frames(4);
        EXPECT_TRUE(Near3(c.read(t), c.shown));
        UITween::HideTween(t->tweenName);
        Frames(4);
        EXPECT_TRUE(Near3(c.read(t), c.hidden));
        // No frame passes before the next check, so this has to snap from the hidden pose to the
        // shown one at once.
        UITween::SetTweenTarget(t->tweenName);
        EXPECT_TRUE(Near3(c.read(t), c.shown));
    }
}

TEST_F(SceneSearchUITweenTest, SnapsStopTheTweenAndSetShowKeepsTheFlags) {
    UITween* t = MakeTween("Snap");
    UITween::ShowTween("Snap");
    Frames(1);
    UITween::SetTweenShow("Snap");
    EXPECT_FLOAT_EQ(X(t), 0);
    EXPECT_FALSE(t->isTweening);
    EXPECT_TRUE(t->isShow) << "the snap to the pre-show pose keeps isShow";
    Frames(4);
    EXPECT_FLOAT_EQ(X(t), 0) << "the show was stopped";

    t->ShowAllThisName();  // still counts as shown: nothing happens
    EXPECT_FALSE(t->isTweening);
    // Unlike ShowAllThisName, this makes no state test and plays although isShow is still true.
    t->ShowUIByName();
    EXPECT_TRUE(t->isTweening);

    // This snap interrupts the show just begun and, unlike SetTweenShow, also switches the flags.
    UITween::SetTweenHide("Snap");
    EXPECT_FLOAT_EQ(X(t), -100);
    EXPECT_TRUE(t->isHide && !t->isShow && !t->isTweening);
}

// Each completion shows the other name, so legs of 0.5 s alternate: a runs until 0.5 s, b until
// 1.0 s, a until 1.5 s, then b again.
TEST_F(SceneSearchUITweenTest, ChainsPlayTheNextNameAndMayLoop) {
    UITween* a = MakeTween("PingA");
    UITween* b = MakeTween("PingB");
    for (auto [from, to] : {std::pair{a, "PingB"}, std::pair{b, "PingA"}}) {
        from->useTweenOverCall = true;
        from->ShowOverNextIDToPlayer = to;
    }
    UITween::ShowTween("PingA");
    Frames(4);
    EXPECT_FALSE(a->isTweening);
    EXPECT_TRUE(b->isTweening) << "a chain without delay plays in the same completion";
    Frames(4);
    EXPECT_TRUE(a->isTweening) << "and back again";
    Frames(4);
    EXPECT_TRUE(b->isTweening);

    UITween::SetTweenShow("PingA");  // stopping both ends the loop
    UITween::SetTweenShow("PingB");
    // Time for two more legs. It was b that was running, and its completion would have started a,
    // so stopping a alone would not end the loop.
    Frames(8);
    EXPECT_FALSE(a->isTweening || b->isTweening);
}

TEST_F(SceneSearchUITweenTest, DelayedChainsHideAndFindNothingOnceTheTargetsAreGone) {
    UITween* a = MakeTween("Closer");
    UITween* b = MakeTween("Closed");
    UITween* c = MakeTween("Removed");
    a->useTweenOverCall = true;
    a->ShowOverNextIDToPlayer = "Closed";
    a->showOverIsUseShow = false;
    a->ShowOverNextIDToPlayerDelay = 0.25f;
    UITween::ShowTween("Closer");
    // The show ends at frame 4 and the 0.25 s delay adds two frames, so the chain is due at frame
    // 6: nothing after five frames, hidden after one more.
    Frames(5);
    EXPECT_FALSE(b->isHide);
    Frames(1);
    EXPECT_TRUE(b->isHide);

    a->HideOverNextIDToPlayer = "Removed";
    a->HideOverNextIDToPlayerDelay = 0.25f;
    UITween::HideTween("Closer");
    Frames(4);
    // The hide has just finished and its chain is still waiting, so the chain has to cope with a
    // name that matches nothing by the time it fires.
    engine::DestroyImmediate(c->gameObject());
    Frames(4);  // the delayed chain fires and finds nothing
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SceneSearchUITweenTest, MessagesArriveAfterTheDelayWithOrWithoutAReceiver) {
    UITween* t = MakeTween("Sound");
    auto* probe = t->gameObject()->AddComponent<UIMessageProbe>();
    MakeTween("Sound", nullptr, "silent");  // no receiver on this one
    // Two frames of delay: no message after the first, one after the second.
    t->showDelayTime = 0.25f;
    UITween::ShowTween("Sound");
    EXPECT_TRUE(probe->received.empty());
    Frames(1);
    EXPECT_TRUE(probe->received.empty());
    Frames(1);
    EXPECT_EQ(probe->Count("QEMOUIShow"), 1);
    UITween::HideTween("Sound");
    Frames(1);
    EXPECT_EQ(probe->Count("QEMOUIHide"), 1);
    EXPECT_TRUE(log.Lines().empty());
}

// Two of the three tweens cannot run: one animates a colour without an Image, the other a size
// without a RectTransform.
TEST_F(SceneSearchUITweenTest, MissingTargetsStartNothingForThatTweenOnly) {
    UITween* broken = MakeTween("Mixed", nullptr, "no graphic");
    broken->tweenType = Kind::uiColor;
    auto* probe = broken->gameObject()->AddComponent<UIMessageProbe>();
    GameObject* plain = GameObject::Create("plain transform");
    auto* noRect = plain->AddComponent<UITween>();
    noRect->tweenName = "Mixed";
    noRect->tweenType = Kind::uiRectTransfrom;
    UITween* fine = MakeTween("Mixed", nullptr, "fine");

    UITween::ShowTween("Mixed");
    // The second call separates what happens per call from what happens once: the messages add up
    // to 2, while each log line appears a single time.
    UITween::ShowTween("Mixed");
    EXPECT_FALSE(broken->isTweening);
    EXPECT_FALSE(noRect->isTweening);
    EXPECT_TRUE(fine->isTweening) << "the other tweens of the name still run";
    Frames(1);
    EXPECT_EQ(probe->Count("QEMOUIShow"), 2) << "the message is still sent";
    // The number in the text is the value of the kind's enumerator, 4 for uiColor and 3 for
    // uiRectTransfrom, so reordering the enum changes these lines.
    EXPECT_EQ(log.Count("UITween \"Mixed\" on \"no graphic\": nothing to animate for kind 4; it starts no tween"), 1);
    EXPECT_EQ(log.Count("UITween \"Mixed\" on \"plain transform\": nothing to animate for kind 3; it starts no tween"),
              1);
}

TEST_F(SceneSearchUITweenTest, ListFormsActOnTheGivenListByNameOrWhateverTheName) {
    UITween* a = MakeTween("Listed");
    UITween* b = MakeTween("Other");
    UITween* off = MakeTween("Listed", nullptr, "inactive but listed");
    off->gameObject()->SetActive(false);
    UITween::TweenList list{a, b, off, nullptr};
    // The last argument says whether the name is ignored. With false it filters the list; with
    // true, as in the hide below, even an empty name reaches every tween listed. The null entry is
    // passed over both times.
    UITween::ShowTween("Listed", list, false);
    EXPECT_TRUE(a->isShow);
    EXPECT_FALSE(b->isShow);
    EXPECT_TRUE(off->isShow) << "a given list is used as it stands";
    EXPECT_TRUE(UITween::GetIsTweening("Listed"));
    EXPECT_FALSE(UITween::GetIsTweening("Other"));
    UITween::HideTween("", list, true);
    EXPECT_TRUE(a->isHide && b->isHide && off->isHide);
    EXPECT_TRUE(UITween::GetIsTweening("ignored", list, true));
}

// Two separate classes carry the same tweenName here, so a search that mixed them would switch the
// other one's flag.
TEST_F(SceneSearchUITweenTest, TheTwoTweenKindsNeverReachEachOther) {
    UITween* scene = MakeTween("Shared");
    GameObject* go = MakeUIObject("widget");
    auto* widget = go->AddComponent<Orvix::Widget::UITween>();
    widget->tweenName = "Shared";

    UITween::ShowTween("Shared");
    EXPECT_TRUE(scene->isShow);
    EXPECT_FALSE(widget->isShow);
    Orvix::Widget::UITween::HideTween("Shared", true);
    EXPECT_TRUE(widget->isHide);
    EXPECT_FALSE(scene->isHide);
}

TEST_F(SceneSearchUITweenTest, AutoPlayShowsAtStart) {
    UITween* a = MakeTween("AutoScene", nullptr, "a");
    UITween* b = MakeTween("AutoScene", nullptr, "b");
    // Only a has the flag, yet b shows as well: the automatic play goes by name and takes along
    // the other tweens that share it.
    a->autoPlayThisID = true;
    Frames(1);
    EXPECT_TRUE(a->isShow && b->isShow);
}

}  // namespace
