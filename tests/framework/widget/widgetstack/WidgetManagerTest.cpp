// The widget stack: pushes from the database, the top at index 0, the replacement rules,
// pooling, pops of every kind, staged pushes, unwinding and the parents screens go under.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/framework/widget/widgetstack/WidgetStackFixture.h"

using namespace widgetstacktest;
using W = Orvix::Widget::WidgetName;

namespace {

// Exercises the widget stack through its manager: what a push builds or reuses, what becomes of
// the old top, and when a popped screen is hidden or destroyed. A stack entry goes at once,
// whereas hides and destruction take time, so tests check the stack straight away and let frames
// or seconds pass before they look at the objects. The list of instances is separate from the
// stack and also holds screens that have been replaced, which is why it is searched here by
// address.
bool Listed(const std::vector<engine::Handle<Widget>>& list, const Widget* w) {
    return std::any_of(list.begin(), list.end(), [w](const engine::Handle<Widget>& h) { return h.get() == w; });
}

}  // namespace

// ---------------------------------------------------------------- pushes

TEST_F(WidgetStackTest, PushBuildsTheScreenFromItsRowUnderTheParentAndPutsItOnTop) {
    MakeScene();
    Widget* shop = Push(W::ShopPanel);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->m_id, W::ShopPanel);
    EXPECT_TRUE(shop->IsPoolOnLoad());
    EXPECT_FALSE(shop->IsDialogWidget());
    EXPECT_EQ(shop->transform()->parent(), parent_.get());
    EXPECT_TRUE(shop->IsActive());
    EXPECT_TRUE(Listed(manager()->m_pooledWidgets, shop));

    auto* counting = dynamic_cast<CountingWidget*>(shop);
    ASSERT_NE(counting, nullptr);
    EXPECT_TRUE(counting->awoke);
    EXPECT_EQ(counting->inits, 1);
    // The creation hook was replaced, yet the own tween is found on first use and plays.
    ASSERT_NE(shop->UITweens(), nullptr);
    EXPECT_TRUE(Tweening(shop));
    // The show tween starts from alpha 0 on the push itself. After 0.75 seconds it is over and
    // alpha is 1.
    EXPECT_FLOAT_EQ(Alpha(shop), 0);
    Seconds(0.75);
    EXPECT_FLOAT_EQ(Alpha(shop), 1);

    // Without lastActive this push would replace the shop, and the checks on a stack of two would
    // fail.
    Widget* daily = Push(W::DailyPanel, {.lastActive = true});
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->IsDialogWidget());
    EXPECT_EQ(manager()->GetTopWidget(), daily);
    EXPECT_EQ(manager()->GetWidget(0), daily);
    EXPECT_EQ(manager()->GetWidget(1), shop);
    // An index outside the stack, past the end or negative, gives null.
    EXPECT_EQ(manager()->GetWidget(2), nullptr);
    EXPECT_EQ(manager()->GetWidget(-1), nullptr);
    EXPECT_EQ(manager()->GetWidget(W::ShopPanel), shop);
    EXPECT_EQ(manager()->nowStackSize(), 2);
    EXPECT_TRUE(manager()->CheckTopWidget(W::DailyPanel));
    EXPECT_FALSE(manager()->CheckTopWidget(W::ShopPanel));
    EXPECT_TRUE(manager()->CheckWidget(W::ShopPanel));
    EXPECT_FALSE(manager()->CheckWidget(W::SettingPanel));
    // New screens go in front of the old ones.
    EXPECT_GT(daily->transform()->GetSiblingIndex(), shop->transform()->GetSiblingIndex());
}

// The shop is first put into a state that a real push would alter: not interactable, its tween
// finished, and first among its siblings with another object after it. If the second push showed
// it again, it would tween, and moving it to the front would change its sibling index from 0 to 1.
TEST_F(WidgetStackTest, PushingTheIdOnTopReturnsItAndChangesNothing) {
    MakeScene();
    Widget* shop = Push(W::ShopPanel);
    Seconds(0.75);
    shop->CanvasGroup()->set_interactable(false);
    shop->transform()->SetAsFirstSibling();
    engine::RectTransform::Create("Other", parent_.get());

    EXPECT_EQ(Push(W::ShopPanel, {.lastInteractive = true}), shop);
    EXPECT_EQ(dynamic_cast<CountingWidget*>(shop)->inits, 1);
    EXPECT_FALSE(Interactable(shop));
    EXPECT_FALSE(Tweening(shop));
    EXPECT_EQ(shop->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(manager()->nowStackSize(), 1);
}

// A screen is replaced unless the push keeps it with lastActive. A dialog pushed over a dialog
// replaces it even then, while a mixed pair follows the flag. The daily and modes panels are the
// dialogs here.
TEST_F(WidgetStackTest, TheOldTopIsReplacedUnlessKeptAndADialogReplacesADialog) {
    struct Case {
        const char* label;
        W under, over;
        bool lastActive, replaced;
    };
    const Case cases[] = {
        {"screen over screen, not kept", W::ShopPanel, W::SettingPanel, false, true},
        {"screen over screen, kept", W::ShopPanel, W::SettingPanel, true, false},
        {"dialog over dialog, kept", W::DailyPanel, W::ModesSelectPanel, true, true},
        {"dialog over dialog, not kept", W::DailyPanel, W::ModesSelectPanel, false, true},
        {"screen over dialog, kept", W::DailyPanel, W::ShopPanel, true, false},
        {"dialog over screen, kept", W::ShopPanel, W::DailyPanel, true, false},
    };
    MakeScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        manager()->UnWindStack();
        // Unwinding destroys the last case's screens, and the destruction takes effect as the
        // frame ends.
        Frames(1);
        engine::Handle<Widget> under(Push(c.under));
        Seconds(0.75);
        Widget* over = Push(c.over, {.lastActive = c.lastActive});
        ASSERT_NE(over, nullptr);
        if (c.replaced) EXPECT_EQ(StackIds(), std::vector<W>({c.over}));
        else EXPECT_EQ(StackIds(), std::vector<W>({c.over, c.under}));
        // The interactable flag reaches the old top whether it stays or goes.
        EXPECT_FALSE(Interactable(under));
        // IsActive turns false as soon as the screen is replaced, but its object stays active
        // until the hide has played. That is why activeSelf is checked after the wait below.
        EXPECT_EQ(under->IsActive(), !c.replaced);
        Seconds(0.75);
        ASSERT_TRUE(under);  // a replaced screen is hidden, never destroyed
        EXPECT_EQ(under->gameObject()->activeSelf(), !c.replaced);
        EXPECT_TRUE(Listed(manager()->m_pooledWidgets, under.get()));
    }
}

// The flag reaches just the screen that was on top at the time of the push. The daily panel's push
// turns off the setting panel, and the shop, now two places down, keeps the value it was given
// before.
TEST_F(WidgetStackTest, AKeptTopTakesTheInteractableFlagThePushGives) {
    MakeScene();
    Widget* shop = Push(W::ShopPanel);
    Push(W::SettingPanel, {.lastActive = true, .lastInteractive = true});
    EXPECT_TRUE(Interactable(shop));
    Push(W::DailyPanel, {.lastActive = true});
    EXPECT_FALSE(Interactable(manager()->GetWidget(W::SettingPanel)));
    EXPECT_TRUE(Interactable(shop));
}

TEST_F(WidgetStackTest, FirstChildPutsTheScreenBehindItsSiblings) {
    MakeScene();
    Widget* shop = Push(W::ShopPanel);
    Widget* setting = Push(W::SettingPanel, {.lastActive = true, .firstChild = true});
    // The shop was at index 0 and moves to 1. In a push without firstChild the new screen would
    // get the higher index.
    EXPECT_EQ(setting->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(shop->transform()->GetSiblingIndex(), 1);
}

// ---------------------------------------------------------------- pooling

TEST_F(WidgetStackTest, APooledScreenIsReusedAndMaySitTwiceOnTheStack) {
    MakeScene();
    Widget* shop = Push(W::ShopPanel);
    Seconds(0.75);
    manager()->Pop(true);
    EXPECT_EQ(manager()->nowStackSize(), 0);
    EXPECT_TRUE(shop->gameObject()->activeSelf());  // until its hide has played
    Seconds(0.75);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_TRUE(Listed(manager()->m_pooledWidgets, shop));

    EXPECT_EQ(Push(W::ShopPanel), shop);
    EXPECT_EQ(InstancesOf(W::ShopPanel), 1);
    EXPECT_EQ(dynamic_cast<CountingWidget*>(shop)->inits, 2);  // Init runs on every push

    Push(W::SettingPanel, {.lastActive = true});
    // The shop isn't on top at this point, so the push goes through. It adds a third stack entry
    // that refers to the same instance as the bottom one, so the stack size isn't the number of
    // screens alive.
    EXPECT_EQ(Push(W::ShopPanel, {.lastActive = true}), shop);
    EXPECT_EQ(StackIds(), std::vector<W>({W::ShopPanel, W::SettingPanel, W::ShopPanel}));
    EXPECT_EQ(InstancesOf(W::ShopPanel), 1);
}

// A screen that isn't pooled is still listed and kept when it is merely replaced; what destroys it
// is a pop. A later push of its id builds a new instance instead of taking up the hidden one, so
// two exist side by side.
TEST_F(WidgetStackTest, ANonPooledScreenIsBuiltOnEveryPushAndDestroyedWhenItsPopHasPlayed) {
    MakeScene();
    engine::Handle<Widget> first(Push(W::LevelSelectPanel));
    Push(W::ShopPanel);  // replaces it: hidden, kept, still listed
    Seconds(0.75);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(Listed(manager()->m_pooledWidgets, first.get()));

    engine::Handle<Widget> second(Push(W::LevelSelectPanel));
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(InstancesOf(W::LevelSelectPanel), 2);

    // Pops the second instance. The first was replaced earlier and is no longer on the stack, so
    // it stays alive and hidden.
    manager()->Pop(true);
    Frames(1);
    EXPECT_TRUE(second);  // its hide is still playing
    Seconds(0.75);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first);
    // The destroyed instance leaves an empty handle in the list. Clearing takes it from three
    // entries to two.
    manager()->ClearNullItems();
    EXPECT_EQ(manager()->m_pooledWidgets.size(), 2u);  // the first one and the shop
}

// The hide that the pop began would deactivate the screen at its end. A new push of the same
// instance has to void that ending, or the screen would vanish while on top of the stack.
TEST_F(WidgetStackTest, APooledScreenPushedAgainDuringItsHideStaysShown) {
    MakeScene();
    Widget* shop = Push(W::ShopPanel);
    Seconds(0.75);
    manager()->Pop(true);
    Frames(1);
    EXPECT_EQ(Push(W::ShopPanel), shop);
    Seconds(1.0);  // both the old hide and the new show have completed
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_TRUE(shop->IsActive());
    EXPECT_EQ(manager()->GetTopWidget(), shop);
}

// ---------------------------------------------------------------- pops

TEST_F(WidgetStackTest, PopOfTheOnlyScreenEmptiesTheStackAndAnEmptyPopOnlyLogs) {
    MakeScene();
    Push(W::ShopPanel);
    manager()->Pop(true);
    EXPECT_EQ(manager()->nowStackSize(), 0);
    log.Clear();
    manager()->Pop(true);
    EXPECT_EQ(log.CountContaining("<color=red>There is no more Widget in stack:</color> -> "), 1);
    EXPECT_EQ(manager()->nowStackSize(), 0);
}

// An uncovered screen appears at full alpha even if a tween is asked for. An uncovered dialog
// plays its show again from alpha 0, though it was visible all along. Both become interactable
// again, having lost that when the setting panel was pushed.
TEST_F(WidgetStackTest, PopSnapsAKeptScreenButTweensAKeptDialogWhenAsked) {
    struct Case {
        const char* label;
        W under;
        bool showTween;
        bool tweens;
    };
    const Case cases[] = {
        {"screen, tween asked", W::ShopPanel, true, false},
        {"dialog, tween asked", W::DailyPanel, true, true},
        {"dialog, no tween", W::DailyPanel, false, false},
    };
    MakeScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        manager()->UnWindStack();
        Frames(1);
        Widget* under = Push(c.under);
        Widget* top = Push(W::SettingPanel, {.lastActive = true});
        Seconds(0.75);
        manager()->Pop(c.showTween);
        EXPECT_EQ(Tweening(under), c.tweens);
        EXPECT_FLOAT_EQ(Alpha(under), c.tweens ? 0.0f : 1.0f);
        EXPECT_TRUE(Interactable(under));
        EXPECT_TRUE(under->IsActive());
        EXPECT_TRUE(Tweening(top));  // a pop always hides with tweens
        EXPECT_EQ(StackIds(), std::vector<W>({c.under}));
        // Lets the popped panel finish its hide before the next case unwinds the stack and uses
        // the same ids.
        Seconds(0.75);
    }
}

// Popping by id removes the entry wherever it is, but what is shown again is the second entry of
// the stack, not the neighbour of the removed one. With daily, setting and shop from the top down,
// popping the shop makes the setting panel interactable although the daily panel is still above
// it.
TEST_F(WidgetStackTest, PopOfAnIdBelowTheTopStillReshowsTheSecondEntry) {
    MakeScene();
    Widget* shop = Push(W::ShopPanel);
    Widget* setting = Push(W::SettingPanel, {.lastActive = true});
    Push(W::DailyPanel, {.lastActive = true});
    EXPECT_FALSE(Interactable(setting));

    manager()->Pop(W::ShopPanel, true);
    EXPECT_EQ(StackIds(), std::vector<W>({W::DailyPanel, W::SettingPanel}));
    EXPECT_TRUE(Interactable(setting));
    Seconds(0.75);
    EXPECT_FALSE(shop->gameObject()->activeSelf());

    log.Clear();
    // An id that isn't on the stack leaves it unchanged. An empty stack, tested below, is reported
    // with a different message.
    manager()->Pop(W::LevelSelectPanel, true);
    EXPECT_TRUE(log.Has("<color=red>There is no Active Widget by this Id:</color> LevelSelectPanel"));
    EXPECT_EQ(StackIds(), std::vector<W>({W::DailyPanel, W::SettingPanel}));

    manager()->UnWindStack();
    log.Clear();
    manager()->Pop(W::ShopPanel, true);
    EXPECT_TRUE(log.Has("<color=red>There is no more item in stack:</color>"));
}

// SetPopOver plays no hide and doesn't show the screen underneath again. The shop therefore stays
// not interactable, even when both screens above it are gone and it has become the top.
TEST_F(WidgetStackTest, SetPopOverRemovesAtOnceAndLeavesTheScreenBelowAlone) {
    MakeScene();
    Widget* shop = Push(W::ShopPanel);
    engine::Handle<Widget> level(Push(W::LevelSelectPanel, {.lastActive = true}));
    Widget* daily = Push(W::DailyPanel, {.lastActive = true});

    manager()->SetPopOver(W::LevelSelectPanel);
    EXPECT_FALSE(level->gameObject()->activeSelf());
    // The level screen isn't pooled, so it leaves the list at once, while its object lasts until
    // the frame ends. A handle is needed to see it go.
    EXPECT_FALSE(Listed(manager()->m_pooledWidgets, level.get()));
    EXPECT_EQ(StackIds(), std::vector<W>({W::DailyPanel, W::ShopPanel}));
    EXPECT_FALSE(Interactable(shop));
    Frames(1);
    EXPECT_FALSE(level);

    manager()->SetPopOver(W::DailyPanel);  // pooled: deactivated, kept
    EXPECT_FALSE(daily->gameObject()->activeSelf());
    EXPECT_TRUE(Listed(manager()->m_pooledWidgets, daily));
    EXPECT_EQ(StackIds(), std::vector<W>({W::ShopPanel}));
    EXPECT_FALSE(Interactable(shop));

    log.Clear();
    manager()->SetPopOver(W::SettingPanel);
    EXPECT_TRUE(log.Has("<color=red>There is no Active Widget by this Id:</color> SettingPanel"));
}

TEST_F(WidgetStackTest, PopAllWidgetsEmptiesTheStack) {
    MakeScene();
    Push(W::ShopPanel);
    Push(W::SettingPanel, {.lastActive = true});
    Push(W::LevelSelectPanel, {.lastActive = true});
    // The stack holds pooled and other screens here, and all entries are gone when the call
    // returns, with no frame in between.
    manager()->PopAllWidgets();
    EXPECT_EQ(manager()->nowStackSize(), 0);
}

// ---------------------------------------------------------------- staged pushes, unwinding

TEST_F(WidgetStackTest, PushWidgetsTweensAllButTheLastWhichEndsOnTopShownAtOnce) {
    MakeScene();
    Widget* last = manager()->PushWidgets({W::ShopPanel, W::SettingPanel, W::DailyPanel}, {.lastActive = true});
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->m_id, W::DailyPanel);
    EXPECT_EQ(StackIds(), std::vector<W>({W::DailyPanel, W::SettingPanel, W::ShopPanel}));
    // The options apply to every push in the series. With lastActive set each screen is kept, so
    // the first two can still be found on the stack, each playing its show.
    EXPECT_TRUE(Tweening(manager()->GetWidget(W::ShopPanel)));
    EXPECT_TRUE(Tweening(manager()->GetWidget(W::SettingPanel)));
    EXPECT_FALSE(Tweening(last));
    EXPECT_FLOAT_EQ(Alpha(last), 1);

    // With an empty list there is no last screen to return, so the result is null and nothing is
    // pushed.
    EXPECT_EQ(manager()->PushWidgets(std::vector<W>{}), nullptr);
}

// Without lastActive the setting panel replaces the shop within the same call. The shop's object
// is inactive with no time having passed, unlike after a single push, where the hide plays first.
// It has left the stack, so it is fetched from the list of pooled widgets.
TEST_F(WidgetStackTest, PushWidgetsHidesReplacedTopsWithoutTweens) {
    MakeScene();
    manager()->PushWidgets({W::ShopPanel, W::SettingPanel}, {.lastActive = false});
    Widget* shop = manager()->GetPooledWidget(W::ShopPanel);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_EQ(StackIds(), std::vector<W>({W::SettingPanel}));
}

// Unlike a pop, unwinding also destroys pooled screens, and it reaches the level screen, which was
// replaced and is no longer on the stack. The list is empty at once; the instances are counted a
// frame later, when the destruction has taken effect.
TEST_F(WidgetStackTest, UnWindStackDestroysEveryInstanceWithoutHides) {
    MakeScene();
    Push(W::LevelSelectPanel);
    Push(W::ShopPanel);  // the level screen is hidden, still alive
    Push(W::SettingPanel, {.lastActive = true});
    Push(W::DailyPanel, {.lastActive = true});
    manager()->UnWindStack();
    EXPECT_EQ(manager()->nowStackSize(), 0);
    EXPECT_TRUE(manager()->m_pooledWidgets.empty());
    Frames(1);
    for (W id : {W::ShopPanel, W::SettingPanel, W::DailyPanel, W::LevelSelectPanel}) EXPECT_EQ(InstancesOf(id), 0);
}

// The second call names a screen that isn't on the stack. It passes without effect, and the shop's
// count stays at 1.
TEST_F(WidgetStackTest, UpdateWidgetReachesTheScreenOnTheStack) {
    MakeScene();
    auto* shop = dynamic_cast<CountingWidget*>(Push(W::ShopPanel));
    manager()->UpdateWidget(W::ShopPanel);
    manager()->UpdateWidget(W::SettingPanel);
    EXPECT_EQ(shop->updates, 1);
}

// ---------------------------------------------------------------- parents

TEST_F(WidgetStackTest, AScreenWithItsOwnCanvasHostsTheScreensPushedWhileItIsShown) {
    ScreenShape overlay;
    overlay.canvasScaler = true;
    WriteScreen("Screens/Overlay", overlay);
    // The shop's row is pointed at the overlay screen, and the files are written and rescanned
    // before the scene and its manager are made.
    auto rows = DefaultRows();
    rows[0] = Row("ShopPanel", "Screens/Overlay", true, false);
    WriteDatabase(rows);
    Rescan();
    MakeScene();

    Widget* over = Push(W::ShopPanel);
    EXPECT_EQ(over->transform()->parent(), nullptr);  // keeps its own place
    ASSERT_EQ(manager()->additionParent.size(), 1u);
    Widget* setting = Push(W::SettingPanel, {.lastActive = true});
    EXPECT_EQ(setting->transform()->parent(), over->transform());
    EXPECT_EQ(manager()->TopAvailableParent(), over->transform());

    manager()->PopAllWidgets();
    // The overlay can serve as a parent while its object is active. Once its hide has played, new
    // screens go under the scene's own parent again.
    Seconds(0.75);
    EXPECT_FALSE(over->gameObject()->activeSelf());
    EXPECT_EQ(manager()->TopAvailableParent(), parent_.get());
    Push(W::DailyPanel);
    EXPECT_EQ(manager()->GetTopWidget()->transform()->parent(), parent_.get());

    Push(W::ShopPanel);  // listed once however often it is pushed
    EXPECT_EQ(manager()->additionParent.size(), 1u);
}

// ---------------------------------------------------------------- the manager itself

TEST_F(WidgetStackTest, TheManagerIsFoundOnFirstUseAndALaterOneDestroysItself) {
    MakeScene();
    // With the stored instance cleared, Instance has to find the manager in the scene.
    WidgetManager::m_instance = nullptr;
    EXPECT_EQ(WidgetManager::Instance(), manager());
    engine::Handle<engine::GameObject> duplicate(engine::GameObject::Create("Second"));
    duplicate->AddComponent<WidgetManager>();
    Frames(1);
    // The handle refers to the object, not the component, so the late manager takes its whole
    // object with it. The first one stays the instance.
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(WidgetManager::Instance(), manager());
}

// MakeScene is left out on purpose, so there is no object tagged Parent. The message is there as
// soon as the component is added, and pushes still work, with the screen left at the top level.
TEST_F(WidgetStackTest, WithoutAParentTheManagerSaysSoAndScreensGoToTheTopLevel) {
    manager_ = engine::GameObject::Create("WidgetManager")->AddComponent<WidgetManager>();
    EXPECT_TRUE(log.Has("<color=red>Create new tag Parent & assign it to Canvas(parent):</color>"));
    Widget* shop = Push(W::ShopPanel);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->transform()->parent(), nullptr);
}

TEST_F(WidgetStackTest, DebugLogTracesPushesAndPops) {
    MakeScene();
    manager()->debugLog = true;
    Push(W::ShopPanel);
    manager()->Pop(true);
    // The stack is already empty here, yet the trace line is written, so it records the request
    // and not a successful pop.
    manager()->Pop(W::ShopPanel, false);
    EXPECT_EQ(log.IndexOfContaining("start PushShopPanel --> Time :"), 0);
    EXPECT_EQ(log.CountContaining("Pop True -> Time "), 1);
    EXPECT_EQ(log.CountContaining("Pop ShopPanel -> False -> Time "), 1);
}
