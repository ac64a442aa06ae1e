// The buttons around the widget stack: back, pop-and-cache, push/pop toggles with tab marks,
// conflict switches, the shop push button and the three-state tab button.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/shell/ChangeScene.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/widget/CompositieWidget.h"
#include "framework/widget/MainBackButton.h"
#include "framework/widget/ThreeStateButton.h"
#include "framework/widget/WidgetButton.h"
#include "framework/widget/WidgetConflictDetect.h"
#include "framework/widget/WidgetPopAndCacheButton.h"
#include "framework/widget/popButton.h"
#include "tests/framework/widget/widgetstack/WidgetStackFixture.h"

using namespace widgetstacktest;
using Orvix::Widget::WidgetPushData;
using W = Orvix::Widget::WidgetName;

// Drives the buttons around the widget stack with real presses and checks the stack, the log and
// the switched objects afterwards. SetUp builds a scene with a manager and registers a counter for
// the notification that back actions post. MakeButton puts a component beside a button on a new
// root object. Most handlers are attached around the first frame, so tests usually let a frame
// pass before pressing. The waiting cache and the level map hooks are static members, shared by
// the components and free of any one scene.
class WidgetButtonsTest : public WidgetStackTest {
protected:
    void SetUp() override {
        WidgetStackTest::SetUp();
        MakeScene();
        counter = engine::GameObject::Create("Listener")->AddComponent<UnchooseCounter>();
        NotificationCenter::DefaultCenter()->AddObserver(counter, "SetAllUnchoosed");
    }
    // A root object with a button and the component T listening to it.
    template <class T>
    T* MakeButton(const std::string& name, engine::Button** button = nullptr) {
        engine::GameObject* go = engine::RectTransform::Create(name)->gameObject();
        // Added before T so that a Reset on T finds the button already on the object.
        auto* b = go->AddComponent<engine::Button>();
        auto* t = go->AddComponent<T>();
        // The test for Reset is made at compile time, so the helper also builds for a component
        // type that has no such method.
        if constexpr (requires { t->Reset(); }) t->Reset();  // takes the button on its object
        if (button) *button = b;
        return t;
    }
    engine::Handle<UnchooseCounter> counter;
};

// ---------------------------------------------------------------- back button

TEST_F(WidgetButtonsTest, BackClicksCloserThanTheIntervalOfRealTimeAreIgnored) {
    struct Case {
        const char* label;
        double gap;
        bool frozen;
        bool accepted;
    };
    // Three screens are pushed, so the first press leaves 2. The second leaves 1 if accepted, or
    // still 2 with one log line if ignored. With a gap of 1.0 the press counts even while frozen,
    // which shows that the interval isn't measured in scaled time.
    const Case cases[] = {
        {"half a second", 0.5, false, false},
        {"one second", 1.0, false, true},
        {"one second while frozen", 1.0, true, true},
        {"half a second while frozen", 0.5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        manager()->UnWindStack();
        manager()->PushWidgets({W::ShopPanel, W::SettingPanel, W::DailyPanel});
        engine::Button* button = nullptr;
        auto* back = MakeButton<MainBackButton>("Back", &button);
        back->backSceneName = "";
        Frames(1);  // its handler is attached before its first frame
        // Scaled time stands still at 0, so a button that used it would see no gap at all between
        // the two presses.
        engine::Time::set_timeScale(c.frozen ? 0.0f : 1.0f);
        log.Clear();
        button->Press();
        EXPECT_EQ(manager()->nowStackSize(), 2);
        Seconds(c.gap);
        button->Press();
        EXPECT_EQ(manager()->nowStackSize(), c.accepted ? 1 : 2);
        EXPECT_EQ(log.Count("Ignore Double Click"), c.accepted ? 0 : 1);
        // Time runs again and the button is gone before the next case, so neither the freeze nor
        // the last press carries over.
        engine::Time::set_timeScale(1);
        engine::DestroyImmediate(back->gameObject());
    }
}

// Walks OnBackAction through its order of precedence: waiting cache, top of the stack, level map,
// scene change. Each step uses up the reason that stopped the call there, so the same call gets
// one step further next time.
TEST_F(WidgetButtonsTest, BackRestoresAWaitingCacheThenPopsThenClosesTheMapThenChangesScene) {
    WriteAsset("changer.json", R"({"name": "changer", "components": [{"type": "ChangeScene"}]})");
    Rescan();
    bool mapShown = true;
    int mapHides = 0;
    // The pair is a question, whether the map is shown, and an action that hides it. The action
    // clears mapShown, so the question answers false from then on and the later calls pass this
    // step.
    MainBackButton::levelMapPanel = {[&] { return mapShown; }, [&] {
                                         mapShown = false;
                                         ++mapHides;
                                     }};
    engine::Component* sender = counter.get();

    // 1. A waiting cache with an empty stack is restored, and nothing is popped.
    WidgetPopAndCacheButton::cacheWidgets = {WidgetPushData(W::ShopPanel, {.isPlayHideTween = false, .lastActive = true})};
    EXPECT_TRUE(MainBackButton::OnBackAction(sender, "Cover"));
    EXPECT_EQ(StackIds(), std::vector<W>({W::ShopPanel}));
    EXPECT_TRUE(WidgetPopAndCacheButton::cacheWidgets.empty());
    // 2. Then the top is popped.
    EXPECT_TRUE(MainBackButton::OnBackAction(sender, "Cover"));
    EXPECT_EQ(manager()->nowStackSize(), 0);
    // 3. Then the level map is closed.
    EXPECT_TRUE(MainBackButton::OnBackAction(sender, "Cover"));
    EXPECT_EQ(mapHides, 1);
    // The call was given a scene name, yet closing the map ended the action before any scene
    // change object was made.
    EXPECT_EQ(engine::GameObject::Find("changer"), nullptr);
    // 4. Then, with no scene to go back to, nothing is done.
    EXPECT_FALSE(MainBackButton::OnBackAction(sender, ""));
    // 5. Else the faded scene change starts.
    EXPECT_TRUE(MainBackButton::OnBackAction(sender, "Cover"));
    engine::GameObject* changer = engine::GameObject::Find("changer");
    ASSERT_NE(changer, nullptr);
    auto* change = changer->GetComponent<ChangeScene>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->loadName, "Cover");
    EXPECT_FLOAT_EQ(change->addtime, 2);

    Frames(1);
    EXPECT_EQ(counter->count, 5);  // every action posts, the one that did nothing too
    // Five calls to OnBackAction were made above, and each post carries the name of the object
    // whose component was passed as sender.
    EXPECT_EQ(counter->senders, std::vector<std::string>(5, "Listener"));
}

// The button hides by scaling to 0, and the objects in conflitItems get the opposite state: shown
// while it is hidden, inactive while it is shown. The second half asks NeedBackButton directly
// about each reason on its own.
TEST_F(WidgetButtonsTest, TheBackButtonShowsItselfOnlyWhenThereIsSomethingToGoBackTo) {
    engine::Button* button = nullptr;
    auto* back = MakeButton<MainBackButton>("Back", &button);
    back->backSceneName = "";
    back->checkifNeedItem = true;
    engine::GameObject* other = engine::GameObject::Create("Other");
    back->conflitItems.emplace_back(other);
    Frames(1);
    EXPECT_EQ(back->transform()->localScale().x, 0);
    EXPECT_TRUE(other->activeSelf());

    Push(W::ShopPanel);
    Frames(1);
    EXPECT_EQ(back->transform()->localScale().x, 1);
    EXPECT_FALSE(other->activeSelf());

    EXPECT_TRUE(MainBackButton::NeedBackButton("Cover"));
    manager()->Pop(true);
    // With the stack empty, no cache, no map and no scene name, nothing is left to go back to. The
    // checks below then add one reason at a time.
    EXPECT_FALSE(MainBackButton::NeedBackButton(""));
    WidgetPopAndCacheButton::cacheWidgets = {WidgetPushData(W::ShopPanel, {.isPlayHideTween = false, .lastActive = true})};
    EXPECT_TRUE(MainBackButton::NeedBackButton(""));
    // Cleared so that the level map is the sole reason left for the next answer.
    WidgetPopAndCacheButton::cacheWidgets.clear();
    MainBackButton::levelMapPanel = {[] { return true; }, [] {}};
    EXPECT_TRUE(MainBackButton::NeedBackButton(""));
}

TEST_F(WidgetButtonsTest, ADestroyedBackButtonStopsListening) {
    engine::Button* button = nullptr;
    auto* back = MakeButton<MainBackButton>("Back", &button);
    back->backSceneName = "";
    Frames(1);
    EXPECT_EQ(button->onClick().listenerCount(), 1);
    // Destroys the component alone. The object and its button live on, so the listener count can
    // still be read.
    engine::DestroyImmediate(back);
    EXPECT_EQ(button->onClick().listenerCount(), 0);
}

// ---------------------------------------------------------------- pop and cache

TEST_F(WidgetButtonsTest, CachingRecordsTheStackBottomFirstAndRestoringRebuildsIt) {
    Widget* shop = Push(W::ShopPanel);
    // The flags say what happens to the screen underneath, so lastInteractive here keeps the shop
    // interactable. Caching has to carry it over in the setting panel's record, not in the shop's.
    Widget* setting = Push(W::SettingPanel, {.lastActive = true, .lastInteractive = true});
    Widget* daily = Push(W::DailyPanel, {.lastActive = true, .firstChild = true});
    ASSERT_EQ(StackIds(), std::vector<W>({W::DailyPanel, W::SettingPanel, W::ShopPanel}));

    WidgetPopAndCacheButton::CacheWidgets();
    EXPECT_EQ(manager()->nowStackSize(), 0);
    // Every record has lastActive set, the shop's too, although it was pushed without it. Without
    // the flag each restored screen would replace the one before it instead of landing on top. The
    // hide tween is off in all three, while lastInteractive and firstChild come back as they were
    // pushed.
    const std::vector<WidgetPushData> expected = {
        WidgetPushData(W::ShopPanel, {.isPlayHideTween = false, .lastActive = true}),
        WidgetPushData(W::SettingPanel, {.isPlayHideTween = false, .lastActive = true, .lastInteractive = true}),
        WidgetPushData(W::DailyPanel, {.isPlayHideTween = false, .lastActive = true, .firstChild = true}),
    };
    EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgets, expected);
    EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgetCount(), 3);
    EXPECT_TRUE(WidgetPopAndCacheButton::CheckPushCacheWidgets(false));
    // Lets the hides finish, so that the restore starts from screens that are fully put away.
    Seconds(0.75);

    WidgetPopAndCacheButton::PushCacheWidgets();
    EXPECT_EQ(StackIds(), std::vector<W>({W::DailyPanel, W::SettingPanel, W::ShopPanel}));
    EXPECT_EQ(manager()->GetWidget(W::ShopPanel), shop);  // pooled screens come back as themselves
    // The shop is interactable because the setting panel's record says so. The setting panel
    // isn't, because the daily panel's record leaves the flag off.
    EXPECT_TRUE(Interactable(shop));
    EXPECT_FALSE(Interactable(setting));
    EXPECT_EQ(daily->transform()->GetSiblingIndex(), 0);
    EXPECT_TRUE(WidgetPopAndCacheButton::cacheWidgets.empty());
    EXPECT_FALSE(WidgetPopAndCacheButton::CheckPushCacheWidgets(false));
}

// The second press finds a waiting cache and restores it, rather than caching the level screen
// that is now on the stack. The shop lands on top and the level screen stays below it, since the
// cached record has lastActive set.
TEST_F(WidgetButtonsTest, TheCacheButtonCachesThenRestoresEvenOverANonEmptyStack) {
    engine::Button* button = nullptr;
    MakeButton<WidgetPopAndCacheButton>("Cache", &button);
    Frames(1);
    Push(W::ShopPanel);
    button->Press();
    EXPECT_EQ(manager()->nowStackSize(), 0);
    Push(W::LevelSelectPanel);
    button->Press();
    EXPECT_EQ(StackIds(), std::vector<W>({W::ShopPanel, W::LevelSelectPanel}));
    EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgetCount(), 0);
}

// Records are kept bottom first, so putting the new ones in front places them under the older ones
// on a restore. Here the shop goes to index 0 and the waiting daily panel moves to index 1. The
// message is a warning; the caching still takes place.
TEST_F(WidgetButtonsTest, CachingOntoAWaitingCacheSaysSoAndPutsTheNewRecordsInFront) {
    WidgetPopAndCacheButton::cacheWidgets = {WidgetPushData(W::DailyPanel, {.isPlayHideTween = false, .lastActive = true})};
    Push(W::ShopPanel);
    WidgetPopAndCacheButton::CacheWidgets();
    EXPECT_TRUE(log.Has("Already Cache widgets before, Please push it before cache widgets again"));
    ASSERT_EQ(WidgetPopAndCacheButton::cacheWidgetCount(), 2);
    EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgets[0].id, W::ShopPanel);
    EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgets[1].id, W::DailyPanel);
}

// The cache is static and holds push records rather than widgets, so it outlives the old manager
// and its screens. The new scene brings its own manager and its own object tagged Parent, and the
// restore has to use both.
TEST_F(WidgetButtonsTest, TheCacheSurvivesASceneChangeAndRestoresOntoTheNewScenesStack) {
    WriteAsset("Scenes/Other.json", R"({"scene": "Other", "objects": [
        {"name": "Canvas", "tag": "Parent", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
        {"name": "Stack", "components": [{"type": "Orvix.Widget.WidgetManager"}]}]})");
    Rescan();
    engine::SceneManager::SetBuildList({"Other"});
    Push(W::ShopPanel);
    Push(W::LevelSelectPanel, {.lastActive = true});
    WidgetPopAndCacheButton::CacheWidgets();

    engine::SceneManager::LoadScene("Other");
    Frames(1);
    // The handle to the old scene's manager is empty by now, so the new one has to be fetched
    // through Instance.
    EXPECT_FALSE(manager_);
    WidgetManager* next = WidgetManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->name(), "Stack");
    EXPECT_TRUE(WidgetPopAndCacheButton::CheckPushCacheWidgets(false));
    WidgetPopAndCacheButton::PushCacheWidgets();
    ASSERT_EQ(next->nowStackSize(), 2);
    // The records are shop, then level screen, so the level screen is pushed last and ends on top.
    EXPECT_EQ(next->GetTopWidget()->m_id, W::LevelSelectPanel);
    EXPECT_EQ(next->GetTopWidget()->transform()->parent()->gameObject()->name(), "Canvas");
}

// Without a manager, a waiting record doesn't count as something to restore: the check answers
// false. Trying anyway logs the number of records and keeps them, so the count stays 1 for a later
// scene that has a stack.
TEST_F(WidgetButtonsTest, WithoutAStackInTheSceneTheCacheWaitsForOne) {
    WidgetPopAndCacheButton::cacheWidgets = {WidgetPushData(W::ShopPanel, {.isPlayHideTween = false, .lastActive = true})};
    ClearScene();
    EXPECT_FALSE(WidgetPopAndCacheButton::CheckPushCacheWidgets(false));
    WidgetPopAndCacheButton::PushCacheWidgets();
    EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgetCount(), 1);
    EXPECT_EQ(log.CountContaining("No WidgetManager in this scene to restore 1 cached widgets"), 1);
    // The back button then goes on to its scene instead of waiting on the cache forever.
    EXPECT_FALSE(MainBackButton::OnBackAction(nullptr, ""));
}

// ---------------------------------------------------------------- push / pop toggle

TEST_F(WidgetButtonsTest, AWidgetButtonPushesThenPopsAndMarksItsTabWhileOnTop) {
    engine::Button* button = nullptr;
    auto* wb = MakeButton<WidgetButton>("ShopButton", &button);
    wb->widgetData.id = W::ShopPanel;
    auto* tab = engine::RectTransform::Create("Tab")->gameObject()->AddComponent<ThreeStateButton>();
    wb->widgetStateItem = tab;
    Frames(1);
    EXPECT_FALSE(tab->choosed);

    button->Press();
    EXPECT_EQ(manager()->nowStackSize(), 0);  // the action comes through a delayed call
    // The press merely schedules the action, so the push shows up after this frame. The tab mark
    // follows the state of the stack and is given one frame more.
    Frames(1);
    EXPECT_EQ(StackIds(), std::vector<W>({W::ShopPanel}));
    Frames(1);
    EXPECT_TRUE(tab->choosed);

    button->Press();
    // Two frames again: one for the delayed pop and one for the tab to lose its mark.
    Frames(2);
    EXPECT_EQ(manager()->nowStackSize(), 0);
    EXPECT_FALSE(tab->choosed);

    // With the toggle off, a click on the widget already on top pushes it again, which leaves the
    // stack as it is. OnButtonClick acts at once, so no frame is needed between the calls.
    wb->togglePushAndPopClick = false;
    wb->OnButtonClick();
    wb->OnButtonClick();
    EXPECT_EQ(StackIds(), std::vector<W>({W::ShopPanel}));
}

// The press happens on an empty stack, where deciding at once would mean a push. The shop is
// pushed by other means during the delay, so when it ends the button finds its widget on top and
// pops it. At 0.25 seconds nothing has happened yet; at 0.75 the delay of 0.5 is over, although
// scaled time stood still throughout.
TEST_F(WidgetButtonsTest, AWidgetButtonsDelayRunsOnRealTimeAndDecidesWhenItEnds) {
    engine::Button* button = nullptr;
    auto* wb = MakeButton<WidgetButton>("ShopButton", &button);
    wb->widgetData.id = W::ShopPanel;
    wb->actionDelayTime = 0.5f;
    Frames(1);
    engine::Time::set_timeScale(0);
    button->Press();
    Push(W::ShopPanel);  // on top by the time the delay ends: the press pops it
    Seconds(0.25);
    EXPECT_EQ(manager()->nowStackSize(), 1);
    Seconds(0.5);
    EXPECT_EQ(manager()->nowStackSize(), 0);
}

// The stack holds one entry, with the id ShopPanel, but its widget is a composite whose current
// element is TopBar. CheckTopWidget looks through to that element, so a button for TopBar counts
// its widget as being on top, and its click pops the whole composite.
TEST_F(WidgetButtonsTest, AWidgetButtonForTheCurrentTabOfACompositeOnTopPopsTheComposite) {
    WriteScreen("Screens/Holder", {.widgetType = "Orvix.Widget.CompositieWidget"});
    auto rows = DefaultRows();
    // The shop's row now points at the composite screen, so the usual push by id builds it. The
    // files have to be written before Rescan picks them up.
    rows[0] = Row("ShopPanel", "Screens/Holder", true, false);
    WriteDatabase(rows);
    Rescan();
    Widget* holder = Push(W::ShopPanel);
    auto* composite = dynamic_cast<Orvix::Widget::CompositieWidget*>(holder);
    ASSERT_NE(composite, nullptr);
    composite->currentElement.id = W::TopBar;
    EXPECT_TRUE(WidgetButton::CheckTopWidget(W::TopBar));
    auto* wb = MakeButton<WidgetButton>("TabButton");
    wb->widgetData.id = W::TopBar;
    wb->OnButtonClick();
    EXPECT_EQ(manager()->nowStackSize(), 0);
}

// Field values may come in different forms: id is given by name and compositieId by number, and
// both print as DailyPanel, while lastInteractive takes 1 for true. Fields that the template
// leaves out keep the defaults shown by the empty record at the end.
TEST_F(WidgetButtonsTest, AWidgetButtonsPushRecordComesFromItsTemplate) {
    WriteAsset("Buttons/Shop.json", R"({"name": "Shop", "components": [{"type": "RectTransform"},
        {"type": "WidgetButton", "fields": {"widgetData": {"id": "DailyPanel", "lastActive": true,
                                                            "lastInteractive": 1, "compositieId": 3}}}]})");
    Rescan();
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load<engine::Template>("Buttons/Shop"));
    ASSERT_NE(go, nullptr);
    const WidgetPushData& d = go->GetComponent<WidgetButton>()->widgetData;
    EXPECT_EQ(d.ToString(), "DailyPanel, DailyPanel, True, True, True, False");
    EXPECT_TRUE(d.isPlayShowTween);
    EXPECT_EQ(WidgetPushData().ToString(), "None, None, True, False, False, False");
}

// ---------------------------------------------------------------- conflict detection

TEST_F(WidgetButtonsTest, ConflictDetectionSwitchesByWhereTheListedWidgetsAre) {
    struct Case {
        const char* label;
        bool requireTop;
        bool shopOnTop;  // else kept below the setting panel
        bool available;
    };
    // Available means that no listed widget is in conflict. With the top required, a shop under
    // the setting panel is no conflict, so the result is true; without that demand the same stack
    // gives false.
    const Case cases[] = {
        {"on top, top required", true, true, false},
        {"below, top required", true, false, true},
        {"below, anywhere counts", false, false, false},
        {"on top, anywhere counts", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        manager()->UnWindStack();
        if (c.shopOnTop) Push(W::ShopPanel);
        else manager()->PushWidgets({W::ShopPanel, W::SettingPanel});
        engine::GameObject* host = engine::RectTransform::Create("Detect")->gameObject();
        engine::GameObject* on = engine::GameObject::Create("On");
        engine::GameObject* off = engine::GameObject::Create("Off");
        auto* moved = engine::RectTransform::Create("Moved");
        auto* d = host->AddComponent<WidgetConflictDetect>();
        d->requireTopWidget = c.requireTop;
        // The daily panel is not on the stack in any case, so a single listed widget is enough for
        // a conflict.
        d->conflictWidgets = {W::DailyPanel, W::ShopPanel};
        d->setActiveItems.emplace_back(on);
        d->setInverseActiveItems.emplace_back(off);
        d->scaleItems.emplace_back(moved);
        d->positionItems.emplace_back(moved);
        d->unAvailableStateScale = engine::Vector3(0, 0, 0);
        // The unavailable scale and both positions are set apart from each other, so a wrong
        // switch shows. The available scale keeps its default, which the check below expects to be
        // 1.
        d->availableStatePosition = engine::Vector3(5, 0, 0);
        d->unAvailableStatePosition = engine::Vector3(-5, 0, 0);
        // The fields are filled in before this frame, in which the detector first applies its
        // state to the items.
        Frames(1);
        EXPECT_EQ(d->CheckAvailable(), c.available);
        EXPECT_EQ(on->activeSelf(), c.available);
        EXPECT_EQ(off->activeSelf(), !c.available);
        EXPECT_FLOAT_EQ(moved->localScale().x, c.available ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(moved->anchoredPosition3D().x, c.available ? 5.0f : -5.0f);
        // Removes this case's detector and items, so that no old detector keeps watching the stack
        // in the next case.
        for (engine::GameObject* g : {host, on, off, moved->gameObject()}) engine::DestroyImmediate(g);
    }
}

// The detector compares its state with the one before and touches the items when the two differ.
// An object switched by hand in between therefore keeps that state until the next change.
TEST_F(WidgetButtonsTest, ConflictDetectionFollowsTheStackFrameByFrame) {
    auto* d = engine::RectTransform::Create("Detect")->gameObject()->AddComponent<WidgetConflictDetect>();
    engine::GameObject* on = engine::GameObject::Create("On");
    d->setActiveItems.emplace_back(on);
    d->conflictWidgets = {W::ShopPanel};
    Frames(1);
    EXPECT_TRUE(on->activeSelf());
    Push(W::ShopPanel);
    Frames(1);
    EXPECT_FALSE(d->stateFlag);
    EXPECT_FALSE(on->activeSelf());
    on->SetActive(true);  // applied only on a change, not every frame
    Frames(1);
    EXPECT_TRUE(on->activeSelf());
    manager()->Pop(true);
    Frames(1);
    // The object was already switched on by hand, so its state can't show that the pop was
    // noticed. The stored flag can.
    EXPECT_TRUE(d->preStateFlag);
}

// ---------------------------------------------------------------- shop push button

TEST_F(WidgetButtonsTest, ThePopButtonReplacesTheTopWithItsWidgetAndRaisesItsEvent) {
    engine::Button* button = nullptr;
    auto* pb = MakeButton<popButton>("Shop", &button);
    int raised = 0;
    pb->btnShow.AddListener(pb, [&] { ++raised; });
    Widget* setting = Push(W::SettingPanel);
    Frames(1);
    // No frame passes between the press and the checks: unlike WidgetButton, this button acts
    // within the press. The setting panel is replaced because it isn't kept, and it stops being
    // active at once.
    button->Press();
    EXPECT_EQ(StackIds(), std::vector<W>({W::ShopPanel}));
    EXPECT_FALSE(setting->IsActive());
    EXPECT_EQ(raised, 1);
}

// ---------------------------------------------------------------- three-state tab button

class ThreeStateButtonTest : public WidgetButtonsTest {
protected:
    // Builds a tab with an own image, a button, a marker child and, if asked, a red point child.
    // The children must exist before Reset, which fills selectedObj and redPoint from them.
    ThreeStateButton* MakeTab(bool withRedPoint) {
        engine::RectTransform* root = engine::RectTransform::Create("Tab");
        root->gameObject()->AddComponent<engine::Image>();
        root->gameObject()->AddComponent<engine::Button>();
        engine::RectTransform::Create("SelectedImage", root);
        if (withRedPoint) engine::RectTransform::Create("RedPoint", root)->gameObject()->AddComponent<engine::Image>();
        auto* tab = root->gameObject()->AddComponent<ThreeStateButton>();
        tab->Reset();
        return tab;
    }
};

// Choosing disables the red point's image rather than its object. The own image follows ishide
// while chosen and is enabled again afterwards in both runs.
TEST_F(ThreeStateButtonTest, ChoosingShowsTheMarkerAndHidesThePointAndWithIshideTheOwnImage) {
    for (bool ishide : {false, true}) {
        SCOPED_TRACE(ishide ? "ishide" : "keeps its image");
        ThreeStateButton* tab = MakeTab(true);
        tab->ishide = ishide;
        auto* own = tab->GetComponent<engine::Image>();
        tab->SetChoosed(true);
        EXPECT_TRUE(tab->choosed);
        EXPECT_TRUE(tab->selectedObj->activeSelf());
        EXPECT_FALSE(tab->redPoint->enabled());
        EXPECT_EQ(own->enabled(), !ishide);
        tab->SetChoosed(false);
        EXPECT_FALSE(tab->selectedObj->activeSelf());
        EXPECT_TRUE(tab->redPoint->enabled());
        EXPECT_TRUE(own->enabled());
        engine::DestroyImmediate(tab->gameObject());
    }
}

// The red point shows when its object is active and its image is enabled. SetResPoint and SetLight
// work on the object, SetChoosed on the image, so lighting a chosen tab is remembered by the
// object and becomes visible once the choice is taken back.
TEST_F(ThreeStateButtonTest, APointLitWhileChosenShowsOnceUnchosen) {
    ThreeStateButton* tab = MakeTab(true);
    tab->SetResPoint(false);
    EXPECT_FALSE(tab->redPoint->gameObject()->activeSelf());
    tab->SetChoosed(true);
    tab->SetLight(true);
    EXPECT_TRUE(tab->redPoint->gameObject()->activeSelf());
    EXPECT_FALSE(tab->redPoint->enabled());
    tab->SetChoosed(false);
    EXPECT_TRUE(tab->redPoint->enabled());
}

// Both optional parts are absent here: the marker is set to null and the red point child was not
// built. The count of 1 shows that SetLight logs the lack while SetChoosed and SetResPoint pass
// over it silently.
TEST_F(ThreeStateButtonTest, WithoutARedPointEveryCallIsSafeAndLightingSaysSo) {
    ThreeStateButton* tab = MakeTab(false);
    tab->selectedObj = nullptr;
    tab->SetChoosed(true);
    tab->SetResPoint(true);
    tab->SetLight(true);
    EXPECT_TRUE(tab->choosed);
    EXPECT_EQ(log.Count("ThreeStateButton Tab has no red point to light"), 1);
}
