// The widget tween: poses of every kind, the registry of enabled tweens and its state test,
// the show/hide messages and events, completion callbacks, chains, and the safety of all of it
// against tweens destroyed while something of theirs is pending.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/widget/OrvixUITween.h"
#include "framework/uikit/UITween.h"
#include "tests/framework/widget/WidgetTestSupport.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using widgettest::Near3;
using widgettest::UIMessageProbe;
using Tween = Orvix::Widget::UITween;
using Kind = Orvix::Widget::UITween::UITweenType;

namespace {

// Counts the calls of its registered method "Count" (a persistent call target in templates).
class WidgetEventCounter : public engine::MonoBehaviour {
    PR_TYPE(WidgetEventCounter, engine::MonoBehaviour)
public:
    int count = 0;
    // Has to be registered by name, as is done at the end of the file, before a template's event
    // can call it.
    void Count() { ++count; }
};

// Builds position tweens whose three poses differ in x, so that a single number tells which pose a
// tween is in. A frame is 0.125 s in these tests: a 0.5 s animation takes 4 frames and a delay of
// 0.25 s takes 2.
class OrvixUITweenTest : public widgettest::WidgetTest {
protected:
    // A position tween: show start x=0, shown x=100, hidden x=-100, 0.5 s each way.
    Tween* MakeTween(const std::string& name, engine::Transform* parent = nullptr, const std::string& objectName = "") {
        GameObject* go = MakeUIObject(objectName.empty() ? name : objectName, parent);
        auto* t = go->AddComponent<Tween>();
        // The component is enabled, and so registered, before it gets its name. Lookups by name
        // must therefore compare the current tweenName at the time of the call and not one stored
        // on enabling.
        t->tweenName = name;
        t->showStartPosition = Vector3(0, 0, 0);
        t->showTargetPosition = Vector3(100, 0, 0);
        t->hidePosition = Vector3(-100, 0, 0);
        return t;
    }
    static float X(const Tween* t) { return Rect(t->gameObject())->anchoredPosition3D().x; }
};

// ---------------------------------------------------------------- poses of every kind

struct KindCase {
    const char* label;
    Kind kind;
    std::function<void(Tween*)> setUp;  // components and poses
    std::function<Vector4(Tween*)> read;
    // The halfway value is the midpoint between start and shown, because the default ease is
    // linear. The hidden pose differs from the start pose in several rows, so that a hide going
    // back to the start would be noticed.
    Vector4 start, halfway, shown, hidden;
};

// Unused components are 0 here and in the vector form of Of, so that a kind with fewer than four
// values still compares equal in the rest.
Vector4 V(float x, float y = 0, float z = 0, float w = 0) { return Vector4(x, y, z, w); }
Vector4 Of(const Vector3& v) { return Vector4(v.x, v.y, v.z, 0); }
Vector4 Of(const Color& c) { return Vector4(c.r, c.g, c.b, c.a); }

std::vector<KindCase> KindCases() {
    return {
        {"anchored position", Kind::uiPosition,
         [](Tween* t) {
             t->showStartPosition = Vector3(0, 10, 0);
             t->showTargetPosition = Vector3(100, 30, 0);
             t->hidePosition = Vector3(-50, 10, 0);
         },
         [](Tween* t) { return Of(dynamic_cast<engine::RectTransform*>(t->transform())->anchoredPosition3D()); },
         V(0, 10), V(50, 20), V(100, 30), V(-50, 10)},
        {"local position", Kind::uiPosition,
         [](Tween* t) {
             // The flag makes the same kind animate localPosition in place of the anchored
             // position. The poses differ in z, from 4 to 8 with 6 halfway.
             t->isTransfromPosition = true;
             t->showStartPosition = Vector3(0, 0, 4);
             t->showTargetPosition = Vector3(0, 0, 8);
             t->hidePosition = Vector3(2, 0, 8);
         },
         [](Tween* t) { return Of(t->transform()->localPosition()); }, V(0, 0, 4), V(0, 0, 6), V(0, 0, 8),
         V(2, 0, 8)},
        {"scale", Kind::uiScale,
         [](Tween* t) {
             t->showStartScale = Vector3(0, 0, 0);
             t->showTargetScale = Vector3(1, 1, 1);
             t->hideScale = Vector3(0.5f, 0.5f, 0.5f);
         },
         [](Tween* t) { return Of(t->transform()->localScale()); }, V(0, 0, 0), V(0.5f, 0.5f, 0.5f), V(1, 1, 1),
         V(0.5f, 0.5f, 0.5f)},
        {"rotation", Kind::uiRotate,
         [](Tween* t) {
             t->showStartAngle = Vector3(0, 0, 0);
             t->showTargetAngle = Vector3(0, 0, 90);
             t->hideAngle = Vector3(0, 0, 30);
         },
         [](Tween* t) { return Of(t->transform()->localEulerAngles()); }, V(0, 0, 0), V(0, 0, 45), V(0, 0, 90),
         V(0, 0, 30)},
        {"size", Kind::uiRectTransfrom,
         [](Tween* t) {
             t->showStartSize = Vector2(0, 0);
             t->showTargetSize = Vector2(200, 100);
             t->hideSize = Vector2(20, 10);
         },
         [](Tween* t) {
             Vector2 s = dynamic_cast<engine::RectTransform*>(t->transform())->sizeDelta();
             return V(s.x, s.y);
         },
         V(0, 0), V(100, 50), V(200, 100), V(20, 10)},
        {"graphic colour", Kind::uiColor,
         [](Tween* t) {
             t->gameObject()->AddComponent<engine::Image>();
             t->showStartColor = Color(1, 0, 0, 0);
             t->showTargetColor = Color(1, 0, 1, 1);
             t->hideColor = Color(0, 0, 0, 1);
         },
         [](Tween* t) { return Of(t->GetImage()->color()); }, V(1, 0, 0, 0), V(1, 0, 0.5f, 0.5f), V(1, 0, 1, 1),
         V(0, 0, 0, 1)},
        {"canvas group alpha", Kind::CanvasGroupAlpha,
         [](Tween* t) {
             t->gameObject()->AddComponent<engine::CanvasGroup>();
             t->startAlpha = 0;
             t->showTargetAlpha = 1;
             t->hideAlpha = 0.25f;
         },
         [](Tween* t) { return V(t->GetCanvasGroup()->alpha()); }, V(0), V(0.5f), V(1), V(0.25f)},
        {"fill amount", Kind::FillAmount,
         [](Tween* t) {
             t->gameObject()->AddComponent<engine::Image>();
             t->startFillAmont = 0;
             t->showTargetFillAmont = 0.8f;
             t->hideFillAmont = 0.2f;
         },
         [](Tween* t) { return V(t->GetUIImage()->fillAmount()); }, V(0), V(0.4f), V(0.8f), V(0.2f)},
        {"colour gradient", Kind::uiColorGradient,
         [](Tween* t) {
             t->gameObject()->AddComponent<engine::Image>();
             // The gradient runs from black to white with one alpha key of 1, so the animated
             // number is a place on it: 0.5 gives mid grey, 0.25 a dark grey, and alpha stays 1
             // throughout.
             t->colorGradient.SetKeys({{Color(0, 0, 0, 1), 0}, {Color(1, 1, 1, 1), 1}}, {{1, 0}});
             t->showStartColorGradient = 0;
             t->showTargetColorGradient = 1;
             t->hideColorGradient = 0.25f;
         },
         [](Tween* t) { return Of(t->GetImage()->color()); }, V(0, 0, 0, 1), V(0.5f, 0.5f, 0.5f, 1), V(1, 1, 1, 1),
         V(0.25f, 0.25f, 0.25f, 1)},
    };
}

::testing::AssertionResult Near4(const Vector4& a, const Vector4& b) {
    // An absolute tolerance applied to each component separately, wide enough for float and angle
    // rounding yet far below the distance between two poses.
    const float tol = 2e-3f;
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol &&
        std::fabs(a.w - b.w) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") is not ("
                                         << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

// Runs every kind through a full show and a full hide. Tweens of earlier cases stay registered, so
// each case needs its own name, or a call by name would start those as well.
TEST_F(OrvixUITweenTest, EveryKindShowsFromItsStartPoseAndHidesFromItsShownPose) {
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.label);
        Tween* t = MakeTween(std::string("kind ") + c.label);
        t->tweenType = c.kind;
        c.setUp(t);

        Tween::ShowTween(t->tweenName, false);
        EXPECT_TRUE(Near4(c.read(t), c.start)) << "snapped to the show start pose";
        EXPECT_TRUE(t->isTweening);
        Frames(2);
        EXPECT_TRUE(Near4(c.read(t), c.halfway)) << "linear by default";
        Frames(2);
        EXPECT_TRUE(Near4(c.read(t), c.shown));
        EXPECT_FALSE(t->isTweening);

        // A hide starts from the shown pose even when the element was moved meanwhile.
        t->SetShow();  // counts as hidden: only a hide that ignores the state plays
        Tween::HideTween(t->tweenName, true);
        EXPECT_TRUE(Near4(c.read(t), c.shown));
        Frames(4);
        EXPECT_TRUE(Near4(c.read(t), c.hidden));
        EXPECT_FALSE(t->isTweening);
    }
}

// A snap does three things together: it writes the pose, sets the isShow and isHide pair and stops
// a running animation. Each case starts a new show first so that there is one to stop.
TEST_F(OrvixUITweenTest, SnapsWritePosesAndSetTheStateFlags) {
    Tween* t = MakeTween("Snap");
    struct Case {
        // The snap functions also exist for a single tween; this pointer type selects the forms
        // that take a name.
        void (*snap)(const std::string&);
        float x;
        bool isShow, isHide;
    };
    const Case cases[] = {
        {&Tween::SetTweenTarget, 100, true, false},
        {&Tween::SetTweenShow, 0, false, true},  // the show start pose counts as hidden
        {&Tween::SetTweenHide, -100, false, true},
    };
    for (const Case& c : cases) {
        Tween::ShowTween("Snap", true);
        Frames(1);
        c.snap("Snap");
        EXPECT_FLOAT_EQ(X(t), c.x);
        EXPECT_EQ(t->isShow, c.isShow);
        EXPECT_EQ(t->isHide, c.isHide);
        EXPECT_FALSE(t->isTweening);
        // Longer than the rest of the interrupted show, which had 3 frames to go. Had it kept
        // running, the position would have been overwritten by now.
        Frames(4);
        EXPECT_FLOAT_EQ(X(t), c.x) << "the running show was stopped";
    }
}

// In relative mode showTargetPosition is an offset and not a place: from 7 the first show ends at
// 107, and the second starts there and ends at 207. Repeated shows therefore add up.
TEST_F(OrvixUITweenTest, RelativeShowsAddTheShownOffsetFromTheCurrentValue) {
    Tween* t = MakeTween("Rel");
    t->isRelated = true;
    Rect(t->gameObject())->set_anchoredPosition3D(Vector3(7, 0, 0));
    Tween::ShowTween("Rel", true);
    EXPECT_FLOAT_EQ(X(t), 7) << "no snap in relative mode";
    Frames(4);
    EXPECT_NEAR(X(t), 107, 1e-3);
    Tween::ShowTween("Rel", true);
    Frames(4);
    EXPECT_NEAR(X(t), 207, 1e-3);
}

TEST_F(OrvixUITweenTest, CurveEaseAndLoopsComeFromTheFields) {
    Tween* t = MakeTween("Curve");
    t->useShowAnmation = true;
    // The curve reaches 1 at half of the time, so after 2 of 4 frames the tween is already at 100,
    // where the linear default would be at 50.
    t->showAnimationCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 1}});  // all the way by half time
    Tween::ShowTween("Curve", true);
    Frames(2);
    EXPECT_NEAR(X(t), 100, 1e-3);

    Tween* looped = MakeTween("Loops");
    // showTime is the length of one loop, so two loops take 8 frames. With Yoyo the second runs
    // backwards and ends at the start pose 0, and completion comes only after both.
    looped->showLoopTime = 2;
    looped->showLoopType = engine::LoopType::Yoyo;
    Tween::ShowTween("Loops", true);
    Frames(4);
    EXPECT_NEAR(X(looped), 100, 1e-3);
    EXPECT_TRUE(looped->isTweening) << "the second loop is still to play";
    Frames(4);
    EXPECT_NEAR(X(looped), 0, 1e-3) << "back and forth";
    EXPECT_FALSE(looped->isTweening);
}

// ---------------------------------------------------------------- registry and state test

TEST_F(OrvixUITweenTest, RegistryHoldsEnabledTweensOnceInEnableOrder) {
    Tween* a = MakeTween("A");
    Tween* b = MakeTween("B");
    Tween* c = MakeTween("C");
    ASSERT_EQ(Tween::totalTweenList.size(), 3u);
    a->set_enabled(false);
    b->gameObject()->SetActive(false);
    ASSERT_EQ(Tween::totalTweenList.size(), 1u);
    b->gameObject()->SetActive(true);
    a->set_enabled(true);
    // Called by hand although the tween is already enabled. A double entry would make each call by
    // name handle this tween twice.
    a->OnEnable();  // a second enable does not list it twice
    ASSERT_EQ(Tween::totalTweenList.size(), 3u);
    EXPECT_EQ(Tween::totalTweenList[0].get(), c);
    EXPECT_EQ(Tween::totalTweenList[1].get(), b);
    EXPECT_EQ(Tween::totalTweenList[2].get(), a);

    // The entry must go during the destruction itself, since no frame passes before the list is
    // read again.
    engine::DestroyImmediate(b->gameObject());
    EXPECT_EQ(Tween::totalTweenList.size(), 2u);
}

// Two tweens share a name but are in different states, so one call can be seen to skip the one and
// start the other. The second argument decides: false respects the state, true restarts both from
// x = 0.
TEST_F(OrvixUITweenTest, ByNameSkipsTweensInTheRequestedStateUnlessIgnoringIt) {
    Tween* shown = MakeTween("Pair", nullptr, "shown");
    Tween* other = MakeTween("Pair", nullptr, "other");
    shown->SetTarget();

    Tween::ShowTween("Pair", false);
    EXPECT_FALSE(shown->isTweening) << "already shown: skipped";
    EXPECT_FLOAT_EQ(X(shown), 100);
    EXPECT_TRUE(other->isTweening);
    EXPECT_FLOAT_EQ(X(other), 0);

    Frames(1);
    Tween::ShowTween("Pair", true);
    EXPECT_TRUE(shown->isTweening) << "restarted";
    EXPECT_FLOAT_EQ(X(shown), 0);
    EXPECT_FLOAT_EQ(X(other), 0);

    Frames(4);
    Tween::HideTween("Pair", false);
    EXPECT_TRUE(shown->isHide && other->isHide);
    Frames(1);
    float x = X(shown);
    // The hide runs from 100 to -100 in 4 frames, so x is 50 after the first and 0 after the
    // second. A restart would snap back to 100 and be at 50 again, which is not less than before.
    Tween::HideTween("Pair", false);
    Frames(1);
    EXPECT_LT(X(shown), x) << "a second hide request does not restart the hide";
    EXPECT_GT(X(shown), -100 + 1e-3);
}

// The state flags decide whether a show is skipped, not whether an animation ever reached its end.
// The snap has marked the tween shown, so the second show leaves it at 100 and does not jump back
// to 0.
TEST_F(OrvixUITweenTest, ShowCutShortBySnapToShownPoseCountsAsShown) {
    Tween* t = MakeTween("Cut");
    Tween::ShowTween("Cut", false);
    Frames(1);
    Tween::SetTweenTarget("Cut");
    Tween::ShowTween("Cut", false);
    EXPECT_FALSE(t->isTweening);
    EXPECT_FLOAT_EQ(X(t), 100);
}

TEST_F(OrvixUITweenTest, OnlyEnabledTweensOnActiveObjectsAreReachedByName) {
    Tween* active = MakeTween("Reach", nullptr, "active");
    Tween* disabled = MakeTween("Reach", nullptr, "disabled");
    Tween* inactive = MakeTween("Reach", nullptr, "inactive");
    disabled->set_enabled(false);
    inactive->gameObject()->SetActive(false);
    // Passing true rules out the state as the reason for a skip: the two others are passed over
    // because they are not registered.
    Tween::ShowTween("Reach", true);
    EXPECT_TRUE(active->isShow);
    EXPECT_FALSE(disabled->isShow);
    EXPECT_FALSE(inactive->isShow);
}

// An empty name counts as no name. The unnamed tween would match it by plain comparison, so
// without this rule a blank field would start each tween that was left without a name.
TEST_F(OrvixUITweenTest, EmptyNamesAndUnknownNamesDoNothing) {
    Tween* unnamed = MakeTween("");
    Tween::ShowTween("", true);
    Tween::SetTweenTarget("");
    Tween::ShowTween("nobody", true);
    EXPECT_FALSE(unnamed->isShow);
    EXPECT_FALSE(unnamed->isTweening);
    EXPECT_FALSE(Tween::GetIsTweening(""));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(OrvixUITweenTest, NamesMatchExactlyAndCaseSensitively) {
    Tween* t = MakeTween("Setting");
    Tween::ShowTween("setting", true);
    // The trailing space is deliberate: names are compared as they stand, without trimming or
    // folding of case.
    Tween::ShowTween("Setting ", true);
    EXPECT_FALSE(t->isShow);
    Tween::ShowTween("Setting", true);
    EXPECT_TRUE(t->isShow);
}

// Showing the opener activates its root, which enables the inner tween and adds it to the list
// while the call is still going through that list. A pass over a copy made at the start would miss
// it, and a pass over the live list must stand its growth.
TEST_F(OrvixUITweenTest, AShowThatActivatesMoreTweensOfItsNameReachesThemInTheSamePass) {
    Tween* opener = MakeTween("Panel", nullptr, "opener");
    GameObject* root = MakeUIObject("root");
    Tween* inner = MakeTween("Panel", Rect(root), "inner");
    // Deactivating the root takes the inner tween off the list, so at the time of the call it can
    // be reached only through the opener.
    root->SetActive(false);
    opener->rootTarget = root;

    Tween::ShowTween("Panel", false);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(inner->isShow);
    EXPECT_TRUE(inner->isTweening);
}

// The two forms treat null differently: within a list an empty entry is passed over silently,
// while a null given as the one tween is logged as an error and otherwise ignored.
TEST_F(OrvixUITweenTest, ListFormsSkipEmptyEntriesAndOneTweenFormsLogNull) {
    Tween* a = MakeTween("ListA");
    Tween* b = MakeTween("ListB");
    Tween::TweenList list{a, nullptr, b};
    Tween::ShowTween(list, false);
    EXPECT_TRUE(a->isShow && b->isShow);
    EXPECT_TRUE(log.Lines().empty()) << "empty entries are skipped without a message";

    Tween::HideTween(true, {"ListA", "ListB"});
    EXPECT_TRUE(a->isHide && b->isHide);

    Frames(3);
    Tween::ShowTween(static_cast<Tween*>(nullptr), true);
    Tween::SetTweenHide(static_cast<Tween*>(nullptr));
    // The message ends with the game time. No frame passes between the two calls and this line, so
    // both entries carry the same time and can be counted with one text.
    const std::string expected = "Target Item is null. --> " + engine::FloatToString(engine::Time::time());
    EXPECT_EQ(log.Count(expected), 2);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

// A switch with animation leaves the tween at the first pose of its movement, so a hide stands at
// x = 100 with isTweening set. Without animation it is at the final pose at once, 100 for shown
// and -100 for hidden.
TEST_F(OrvixUITweenTest, ToggleToStateShowsHidesOrSnaps) {
    struct Case {
        bool showFlag, withoutTween;
        float x;
        bool isShow, isTweening;
    };
    const Case cases[] = {
        {true, false, 0, true, true},
        {true, true, 100, true, false},
        {false, false, 100, false, true},
        {false, true, -100, false, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        Tween* t = MakeTween("Toggle" + std::to_string(i++));
        Tween::ToggleToState(t->tweenName, c.showFlag, true, c.withoutTween);
        EXPECT_FLOAT_EQ(X(t), c.x);
        EXPECT_EQ(t->isShow, c.isShow);
        EXPECT_EQ(t->isTweening, c.isTweening);
    }
}

TEST_F(OrvixUITweenTest, GetIsTweeningFollowsTheRegisteredTweensOfAName) {
    Tween* t = MakeTween("Busy");
    EXPECT_FALSE(Tween::GetIsTweening("Busy"));
    Tween::ShowTween("Busy", true);
    EXPECT_TRUE(Tween::GetIsTweening("Busy"));
    // Disabling removes the tween from the list that GetIsTweening looks through, so the name is
    // reported idle as soon as no registered tween of it is running.
    t->set_enabled(false);
    EXPECT_FALSE(Tween::GetIsTweening("Busy")) << "only registered tweens count";
    t->set_enabled(true);
    Frames(4);
    EXPECT_FALSE(Tween::GetIsTweening("Busy"));
}

// ---------------------------------------------------------------- messages and events

TEST_F(OrvixUITweenTest, ShowAndHideMessagesArriveAfterTheirDelaysNeverWithinTheCall) {
    Tween* t = MakeTween("Msg");
    auto* probe = t->gameObject()->AddComponent<UIMessageProbe>();
    t->showDelayTime = 0.25f;
    t->hideDelayTime = 0;

    int frame = engine::Time::frameCount();
    Tween::ShowTween("Msg", true);
    EXPECT_TRUE(probe->received.empty());
    Frames(1);
    EXPECT_TRUE(probe->received.empty());
    EXPECT_FLOAT_EQ(X(t), 0) << "the animation waits for the delay too";
    Frames(1);
    ASSERT_EQ(probe->received.size(), 1u);
    EXPECT_EQ(probe->received[0].message, "QEMOUIShow");
    // A delay of 0.25 s is two frames of 0.125 s. The hide is then asked for in this same frame
    // with no delay, and its message still comes one frame later, at frame + 3.
    EXPECT_EQ(probe->received[0].frame, frame + 2);

    Tween::HideTween("Msg", true);
    EXPECT_EQ(probe->Count("QEMOUIHide"), 0) << "even a zero delay goes through a delayed call";
    Frames(1);
    EXPECT_EQ(probe->Count("QEMOUIHide"), 1);
    EXPECT_EQ(probe->received.back().frame, frame + 3);
}

TEST_F(OrvixUITweenTest, MessagesNeedNoReceiverAndSkipADestroyedTween) {
    Tween* lonely = MakeTween("NoReceiver");
    Tween::ShowTween("NoReceiver", true);
    Frames(1);
    EXPECT_TRUE(log.Lines().empty()) << "no receiver is not an error";

    Tween* doomed = MakeTween("Doomed");
    auto* probe = doomed->gameObject()->AddComponent<UIMessageProbe>();
    doomed->showDelayTime = 0.25f;
    Tween::ShowTween("Doomed", true);
    // Destroying only the component leaves the object and its probe able to receive. Silence then
    // shows that the delayed message was dropped with the tween, not that its receiver was
    // missing.
    engine::Destroy(doomed);  // the component only; the probe stays
    Frames(4);
    EXPECT_TRUE(probe->received.empty());
    (void)lonely;
}

// One delay is measured on two clocks. With ignoreTimeScale off, the message and the animation
// follow game time and stop with it, while the start event comes after 0.25 s of real time.
TEST_F(OrvixUITweenTest, StartEventRunsOnRealTimeWhileTheAnimationWaitsForGameTime) {
    Tween* t = MakeTween("Frozen");
    auto* probe = t->gameObject()->AddComponent<UIMessageProbe>();
    t->ignoreTimeScale = false;
    t->showDelayTime = 0.25f;
    int starts = 0;
    t->TweenStartEvent.AddListener(t, [&] { ++starts; });
    engine::Time::set_timeScale(0);

    Tween::ShowTween("Frozen", true);
    Frames(4);
    EXPECT_EQ(starts, 1) << "the start event waits on real time";
    EXPECT_TRUE(probe->received.empty()) << "the message waits on game time";
    EXPECT_FLOAT_EQ(X(t), 0);

    engine::Time::set_timeScale(1);
    Frames(2);
    EXPECT_EQ(probe->Count("QEMOUIShow"), 1);
    // Counting from the thaw, the delay of 2 frames and the animation of 4 need 6 frames; the 2
    // above and these 5 make 7, which leaves one to spare.
    Frames(5);
    EXPECT_NEAR(X(t), 100, 1e-3);
}

// The events do not pair up evenly. SetShow raises the start event, SetHide the end event and
// SetTarget neither, while an animated hide raises just the end event on completion. A listener
// that counts starts against ends would go wrong.
TEST_F(OrvixUITweenTest, SnapsRaiseTheirEventsAndHidesRaiseNoStartEvent) {
    Tween* t = MakeTween("Events");
    int starts = 0, overs = 0;
    t->TweenStartEvent.AddListener(t, [&] { ++starts; });
    t->TweenOverEvent.AddListener(t, [&] { ++overs; });
    t->SetShow();
    EXPECT_EQ(starts, 1);
    t->SetHide();
    EXPECT_EQ(overs, 1);
    t->SetTarget();
    EXPECT_EQ(starts + overs, 2) << "the snap to the shown pose raises nothing";

    Tween::HideTween("Events", true);
    Frames(4);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(overs, 2) << "the end event at completion";
}

// ---------------------------------------------------------------- completion, callbacks, chains

TEST_F(OrvixUITweenTest, OneShotCallbackRunsAtTheNextCompletionOnly) {
    Tween* t = MakeTween("Once");
    int calls = 0;
    t->OverCallBack = [&] { ++calls; };
    Tween::ShowTween("Once", true);
    Frames(1);
    Tween::SetTweenTarget("Once");  // a snap leaves it pending
    // Long enough for the stopped show to have ended by itself. The callback has not run, because
    // the snap is no completion, and it stays in place for the hide that follows.
    Frames(4);
    EXPECT_EQ(calls, 0);

    Tween::HideTween("Once", true);
    Frames(4);
    EXPECT_EQ(calls, 1);
    // The callback is emptied once it has run, so the next show completes without it. A caller has
    // to set it again for each use.
    EXPECT_FALSE(t->OverCallBack);
    Tween::ShowTween("Once", true);
    Frames(4);
    EXPECT_EQ(calls, 1);
}

// The tween must empty its callback before running it. If it did so afterwards, the new callback
// set from inside would be wiped out and "shown" would never be recorded.
TEST_F(OrvixUITweenTest, CallbackSetByTheCallbackItselfIsKeptForTheNextCompletion) {
    Tween* t = MakeTween("Again");
    std::vector<std::string> calls;
    t->OverCallBack = [&, t] {
        calls.push_back("hidden");
        t->OverCallBack = [&] { calls.push_back("shown"); };
        t->Show();
    };
    t->Hide();
    Frames(4);
    ASSERT_EQ(calls, std::vector<std::string>{"hidden"});
    Frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden", "shown"}));
}

// A hide asked for during a show does not stop the show's animation. When that one ends, it acts
// on the latest request and not on its own: the root goes inactive and the hide-side chain runs
// while the hide is still moving.
TEST_F(OrvixUITweenTest, CompletionSwitchesTheRootByTheLatestRequest) {
    Tween* t = MakeTween("Root");
    GameObject* root = MakeUIObject("panel root");
    t->rootTarget = root;
    t->useTweenOverCall = true;
    t->HideOverNextIDToPlayer = "AfterHide";
    Tween* after = MakeTween("AfterHide");
    // Makes the hide twice as long as the show. The show ends 2 frames after the hide begins, and
    // the hide needs 8, so the two completions can be told apart.
    t->hideTime = 1.0f;

    Tween::ShowTween("Root", true);
    Frames(2);
    Tween::HideTween("Root", true);
    EXPECT_FLOAT_EQ(X(t), 100) << "the hide first snaps to the shown pose";
    EXPECT_TRUE(root->activeSelf()) << "a hide activates the root while it plays";
    Frames(2);  // the show's animation completes first and sees the hide state
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(after->isShow) << "the hide-side chain ran";
    Frames(6);
    EXPECT_NEAR(X(t), -100, 1e-3) << "the hide went on to its end";
}

TEST_F(OrvixUITweenTest, RootTakesShowActiveAndHideActiveAtCompletion) {
    Tween* t = MakeTween("States");
    GameObject* root = MakeUIObject("states root");
    t->rootTarget = root;
    // Swaps the usual meaning of the two flags, so the root's state can only have come from these
    // fields and not from a fixed rule of active for shown and inactive for hidden.
    t->showActive = false;  // a show that ends by hiding its root
    t->hideActive = true;
    root->SetActive(false);
    Tween::ShowTween("States", true);
    EXPECT_TRUE(root->activeSelf()) << "activated when the show starts";
    Frames(4);
    EXPECT_FALSE(root->activeSelf());
    // The snap applies hideActive at once, with no frame in between; an animated hide would do so
    // on completion.
    Tween::SetTweenHide("States");
    EXPECT_TRUE(root->activeSelf());
}

// The chained tween is put beforehand into the state the chain is going to ask for. A call by name
// that respects the state would skip it, so its movement proves that the chain ignores the state.
TEST_F(OrvixUITweenTest, ChainsPlayTheNextNameWhateverItsState) {
    struct Case {
        const char* label;
        float delay;
        bool useShow;
        // Frames to wait beyond the first tween's end: a delay of 0.25 s needs 2, while with no
        // delay the next one must already be running in the frame that completes the first.
        int framesAfterCompletion;
    };
    const Case cases[] = {
        {"at once", 0, true, 0},
        {"after a delay", 0.25f, true, 2},
        {"hiding", 0, false, 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string first = "First" + std::to_string(i), next = "Next" + std::to_string(i++);
        Tween* a = MakeTween(first);
        Tween* b = MakeTween(next);
        a->useTweenOverCall = true;
        a->ShowOverNextIDToPlayer = next;
        a->ShowOverNextIDToPlayerDelay = c.delay;
        a->showOverIsUseShow = c.useShow;
        if (c.useShow) b->SetTarget();  // already shown, played again all the same
        else b->SetHide();

        Tween::ShowTween(first, true);
        Frames(4);
        EXPECT_FALSE(a->isTweening);
        if (c.framesAfterCompletion > 0) {
            EXPECT_FALSE(b->isTweening);
            Frames(c.framesAfterCompletion);
        }
        EXPECT_TRUE(b->isTweening);
        EXPECT_EQ(b->isShow, c.useShow);
    }
}

// A loop count of -1 never ends, and 40 frames are 5 s or ten loops. Whatever hangs on completion,
// the callback, the chain and the root's final state, must not be used with such a tween.
TEST_F(OrvixUITweenTest, EndlessLoopsNeverComplete) {
    Tween* t = MakeTween("Forever");
    GameObject* root = MakeUIObject("forever root");
    t->rootTarget = root;
    // Chosen so that a completion would be seen: it would deactivate the root, which is checked to
    // be still active.
    t->showActive = false;
    t->showLoopTime = -1;
    t->useTweenOverCall = true;
    t->ShowOverNextIDToPlayer = "NeverChained";
    Tween* chained = MakeTween("NeverChained");
    bool called = false;
    t->OverCallBack = [&] { called = true; };
    Tween::ShowTween("Forever", true);
    Frames(40);
    EXPECT_FALSE(called);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(t->isTweening);
    EXPECT_FALSE(chained->isShow);
}

// ---------------------------------------------------------------- safety

TEST_F(OrvixUITweenTest, CallbackThatDestroysTheTweenAtOnceStopsTheCompletion) {
    Tween* t = MakeTween("Pop");
    t->useTweenOverCall = true;
    t->ShowOverNextIDToPlayer = "PopNext";
    Tween* next = MakeTween("PopNext");
    int overs = 0;
    t->TweenOverEvent.AddListener(next, [&] { ++overs; });
    GameObject* go = t->gameObject();
    t->OverCallBack = [go] { engine::DestroyImmediate(go); };
    Tween::ShowTween("Pop", true);
    Frames(5);
    EXPECT_EQ(overs, 0);
    EXPECT_FALSE(next->isShow);
    // The entry left is the tween that was to be chained; the destroyed one has taken itself off
    // the list.
    EXPECT_EQ(Tween::totalTweenList.size(), 1u);
}

TEST_F(OrvixUITweenTest, DestroyedTweenStopsItsAnimationAndRunsNothingMore) {
    Tween* t = MakeTween("Gone");
    auto* probe = t->gameObject()->AddComponent<UIMessageProbe>();
    bool called = false;
    t->OverCallBack = [&] { called = true; };
    t->showDelayTime = 0.125f;
    Tween::ShowTween("Gone", true);
    // Fetched before the destruction, since the tween pointer must not be used afterwards. The
    // object itself survives and keeps the rectangle that is read at the end.
    GameObject* go = t->gameObject();
    engine::DestroyImmediate(t);
    // One second, well past the delay of 0.125 s and the animation of 0.5 s together, so anything
    // still pending would have run by now.
    Frames(8);
    EXPECT_FALSE(called);
    EXPECT_TRUE(probe->received.empty());
    EXPECT_FLOAT_EQ(Rect(go)->anchoredPosition3D().x, 0) << "the animation was killed with it";
}

TEST_F(OrvixUITweenTest, DestroyingTheObjectMidShowIsSafe) {
    Tween* t = MakeTween("Vanish");
    bool called = false;
    t->OverCallBack = [&] { called = true; };
    Tween::ShowTween("Vanish", true);
    Frames(2);
    // Asked for at half of the show. The object goes at the end of the frame, and the animation
    // must then neither write to it nor run the callback, even though the time for its completion
    // passes below.
    engine::Destroy(t->gameObject());
    Frames(4);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Tween::totalTweenList.empty());
}

// A tween that lacks the component it animates still takes its full time and then completes, so
// code waiting for the callback goes on. The warning tells which component is missing.
TEST_F(OrvixUITweenTest, MissingElementStillCompletesSoCallbacksAreNotLost) {
    struct Case {
        const char* label;
        Kind kind;
        bool plainTransform;
        const char* warning;
    };
    // The warnings contain names built from the row number, so the rows cannot be reordered or
    // added to in the middle without renumbering "Lost0" to "Lost3".
    const Case cases[] = {
        {"alpha without a canvas group", Kind::CanvasGroupAlpha, false,
         "Orvix.Widget.UITween \"Lost0\" on \"Lost0\": CanvasGroupAlpha needs a CanvasGroup; it completes without "
         "animating"},
        {"fill without an image", Kind::FillAmount, false,
         "Orvix.Widget.UITween \"Lost1\" on \"Lost1\": FillAmount needs an Image; it completes without animating"},
        {"colour without a graphic", Kind::uiColor, false,
         "Orvix.Widget.UITween \"Lost2\" on \"Lost2\": uiColor needs a Graphic; it completes without animating"},
        {"position without a rectangle", Kind::uiPosition, true,
         "Orvix.Widget.UITween \"Lost3\" on \"Lost3\": uiPosition needs a RectTransform; it completes without "
         "animating"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string name = "Lost" + std::to_string(i++);
        GameObject* go = c.plainTransform ? GameObject::Create(name) : MakeUIObject(name);
        auto* t = go->AddComponent<Tween>();
        t->tweenName = name;
        t->tweenType = c.kind;
        int calls = 0;
        t->OverCallBack = [&] { ++calls; };
        Tween::HideTween(name, true);
        EXPECT_TRUE(t->isTweening);
        Frames(3);
        EXPECT_EQ(calls, 0) << "completes when the animation would have";
        Frames(1);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(t->isTweening);
        Tween::ShowTween(name, true);
        Frames(4);
        // By now the tween has played twice, a hide and a show, and the count is still 1: the
        // warning is given once per tween and not once per play.
        EXPECT_EQ(log.Count(c.warning), 1) << "warned once";
    }
}

// Shows where the drop rule ends. Once the first tween has completed, the delayed chain call
// depends on the next name and no longer on the tween that asked for it, so destroying that tween
// does not cancel it.
TEST_F(OrvixUITweenTest, PendingChainCallStillRunsAfterItsTweenIsGone) {
    Tween* a = MakeTween("Chained");
    Tween* b = MakeTween("ChainTarget");
    a->useTweenOverCall = true;
    a->ShowOverNextIDToPlayer = "ChainTarget";
    a->ShowOverNextIDToPlayerDelay = 0.25f;
    Tween::ShowTween("Chained", true);
    Frames(4);
    engine::DestroyImmediate(a->gameObject());
    Frames(2);
    EXPECT_TRUE(b->isShow);
}

// ---------------------------------------------------------------- start-up and templates

TEST_F(OrvixUITweenTest, AutoPlayShowsBeforeTheFirstFrame) {
    Tween* other = MakeTween("Auto", nullptr, "other");
    other->SetTarget();
    Tween* t = MakeTween("Auto", nullptr, "auto");
    // The flags are set after the component was enabled and still work, so they are read when the
    // tween starts and not on enabling.
    t->autoPlay = true;
    // Widens the automatic show from this one tween to its name. The other tween is already shown
    // and is played again, so the states are ignored here.
    t->autoPlayThisID = true;
    Frames(1);
    EXPECT_TRUE(t->isTweening);
    EXPECT_TRUE(other->isTweening) << "every tween of the name, whatever its state";
}

// Covers the path from text to a working tween: plain fields, a reference to another object, an
// event call to a named method and the configured state, which has to reach the root while the
// template is being created.
TEST_F(OrvixUITweenTest, TemplateFieldsConfigureTheTweenAndTheRootStateAtCreation) {
    const char* text = R"({
      "name": "Panel",
      "components": [{"type": "RectTransform"}, {"type": "WidgetEventCounter"}],
      "children": [
        {"name": "Root", "components": [{"type": "RectTransform"}]},
        {"name": "Item",
         "components": [
           {"type": "RectTransform"},
           {"type": "CanvasGroup"},
           {"type": "Orvix.Widget.UITween", "fields": {
              "tweenType": 5, "tweenName": "FromTemplate", "showTime": 0.25, "startAlpha": 0.5,
              "showTargetAlpha": 1, "hideAlpha": 0, "showEase": 1, "isHide": true, "hideActive": false,
              "rootTarget": {"ref": "Panel/Root"},
              "TweenOverEvent": [{"target": {"ref": "Panel", "component": "WidgetEventCounter"},
                                  "method": "Count"}]}},
           {"type": "UITween", "fields": {"tweenName": "SceneSearch"}}
         ]}
      ]})";
    // The template sets isHide to true and hideActive to false, and together these make the root
    // inactive at creation, before a frame has passed or a tween has been played.
    auto tmpl = engine::Template::Parse(text, "widget test template");
    ASSERT_TRUE(tmpl);
    GameObject* panel = engine::Instantiate(tmpl);
    ASSERT_TRUE(panel);
    GameObject* item = panel->transform()->Find("Item")->gameObject();
    GameObject* root = panel->transform()->Find("Root")->gameObject();
    auto* counter = panel->GetComponent<WidgetEventCounter>();
    auto* t = item->GetComponent<Tween>();
    ASSERT_TRUE(t && counter);
    EXPECT_EQ(t->tweenType, Kind::CanvasGroupAlpha);
    EXPECT_EQ(t->rootTarget.get(), root);
    EXPECT_FALSE(root->activeSelf()) << "the configured hidden state applied at creation";
    EXPECT_TRUE(item->GetComponent<::UITween>()) << "\"UITween\" names the scene-search tween";

    // The state is respected here and the show still plays, because the template has configured
    // the tween as hidden. It starts at the template's alpha of 0.5 and, with a showTime of 0.25
    // s, is complete after 2 frames.
    Tween::ShowTween("FromTemplate", false);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FLOAT_EQ(t->AlphaValue(), 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(t->AlphaValue(), 1);
    EXPECT_EQ(counter->count, 1) << "the end event's persistent call";
}

// A copied root is translated, not just assigned: a source that names its own object must give a
// copy that names the copy's object, or the copy would switch the source on and off. Other roots
// are taken over as they are.
TEST_F(OrvixUITweenTest, ConfigurationCopiesMapTheRootOntoTheCopy) {
    Tween* source = MakeTween("Source");
    source->showTime = 2;
    source->showTargetFillAmont = 0.7f;
    Tween* target = MakeTween("Target");
    target->showTargetFillAmont = 0.1f;
    GameObject* elsewhere = MakeUIObject("elsewhere");

    struct Case {
        GameObject* sourceRoot;
        GameObject* expected;
    };
    const Case cases[] = {{nullptr, nullptr}, {source->gameObject(), target->gameObject()}, {elsewhere, elsewhere}};
    for (const Case& c : cases) {
        source->rootTarget = c.sourceRoot;
        // Reset for each case so that the first one means something: the null root of the source
        // has to overwrite an existing value.
        target->rootTarget = elsewhere;
        Tween::PaterConfigureFromPrefabTween(target, source);
        EXPECT_EQ(target->rootTarget.get(), c.expected);
    }
    EXPECT_EQ(target->tweenName, "Source");
    EXPECT_FLOAT_EQ(target->showTime, 2);
    EXPECT_FLOAT_EQ(target->showTargetFillAmont, 0.1f) << "fill values are left alone";
}

TEST_F(OrvixUITweenTest, CaptureAidsCopyTheCurrentValueIntoThePose) {
    Tween* t = MakeTween("Capture");
    Rect(t->gameObject())->set_anchoredPosition3D(Vector3(3, 4, 5));
    // The captured value follows the tween's kind. For the default position kind it is the
    // anchored position, including z, and no other pose is asked for here.
    t->UpdateTargetValue();
    EXPECT_TRUE(Near3(t->showTargetPosition, Vector3(3, 4, 5)));

    t->tweenType = Kind::CanvasGroupAlpha;
    // Here the call also changes the object: with no canvas group to read from, one is added, and
    // its initial alpha of 1 becomes the hidden value.
    t->UpdateHideValue();
    ASSERT_TRUE(t->GetCanvasGroup()) << "a canvas group is added for the alpha kind";
    EXPECT_FLOAT_EQ(t->hideAlpha, 1);
}

}  // namespace

// The text "Count" is what the template's event entry names as its method. Changing one without
// the other would leave the event without a method to call.
PR_REGISTER(WidgetEventCounter) { type.Method("Count", &WidgetEventCounter::Count); }
