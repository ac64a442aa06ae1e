// The more-games list port: the check window on real time, exactly one callback, the list that is
// never ready here, and (with a ready list) the page's own time-freeze lock.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/ports/PromotMoreGamesList.h"
#include "framework/ports/TimeManager.h"
#include "tests/framework/ports/PortsFixture.h"

using namespace engine;
using PromotSystem::PromotMoreGamesList;
using ports_test::PortsTest;

namespace {
// A list whose promoted games are all there, as the promotion subsystem's would be.
class ReadyMoreGamesList : public PromotMoreGamesList {
    PR_TYPE(ReadyMoreGamesList, PromotMoreGamesList)
protected:
    // This answer is the only difference from the base list, whose own check leaves readyToShow
    // false in these tests.
    bool CheckGameListReadyToShow() override { return true; }
};
}  // namespace

PR_REGISTER(ReadyMoreGamesList) {}

class PromotMoreGamesListTest : public PortsTest {
protected:
    // The registered list type outlives a single test, so it is cleared here; otherwise the next
    // test would get a ready list from Instance().
    void TearDown() override {
        PromotMoreGamesList::RegisterListType(nullptr);
        PortsTest::TearDown();
    }
    // Sends one request and counts its answers. The callbacks only raise counters, so a repeated
    // answer shows up as 2 and a missing one as 0. By default the request may wait for the check
    // window; with rightNow it may not.
    void Ask(PromotMoreGamesList* list, bool rightNow = false, const Object* owner = nullptr) {
        auto success = [this] { ++successes; };
        auto fail = [this] { ++fails; };
        if (rightNow) list->ShowAndCheckRightNow(success, fail, true, owner);
        else list->ShowAndCheckAfterTimeout(success, fail, true, true, owner);
    }
    // IsTimeFreeze tells only that somebody holds time still; this tells whether a given object is
    // among the holders.
    bool HoldsLock(GameObject* go) {
        for (auto& h : TimeManager::GetInstance()->lockTimeFreezeItems)
            if (h.get() == go) return true;
        return false;
    }
    int successes = 0, fails = 0;
};

// The list object sits in the scene that survives scene changes, and its page is a hidden child. A
// new list can therefore exist, and wait, without showing anything.
TEST_F(PromotMoreGamesListTest, TheListIsMadeOnceWithItsPageHidden) {
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(PromotMoreGamesList::Instance(), list);
    EXPECT_EQ(list->gameObject()->name(), "PromotMoreGamesList");
    EXPECT_EQ(list->gameObject()->scene()->name(), "DontDestroyOnLoad");
    ASSERT_TRUE(list->rootItem);
    EXPECT_EQ(list->rootItem->transform()->parent(), list->transform());
    EXPECT_FALSE(list->rootItem->activeSelf());
    EXPECT_FALSE(PromotMoreGamesList::InShowingPromotMoregameList());
    EXPECT_FALSE(list->readyToShow());
}

// The window starts at InitWithCheckTimeout, not at the request. The request comes at 1.0 s, there
// is no answer at 9.9 s, and the failure arrives by 10.1 s; a window counted from the request
// would last until 11 s.
TEST_F(PromotMoreGamesListTest, AnswersFailExactlyOnceWhenTheWindowEnds) {
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    list->InitWithCheckTimeout();
    EXPECT_TRUE(log.Has("InitWithCheckTimeout,  maxTimeoutDuratio 10"));
    EXPECT_TRUE(list->gameObject()->activeSelf());
    RunFor(1.0);
    Ask(list);
    RunFor(8.9);  // 9.9 s into the window
    EXPECT_EQ(fails, 0);
    // Waiting in the background freezes nothing: the splash's logos keep playing.
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
    EXPECT_FALSE(PromotMoreGamesList::InShowingPromotMoregameList());
    RunFor(0.2);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(list->gameObject()->activeSelf());
    // More time passes after the answer to show that no second one follows.
    RunFor(2.0);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(PromotMoreGamesList::Instance(), list);  // a list that never showed stays the list
    EXPECT_TRUE(log.Has("CloseGameList, successFlag (False), closeCallback Action:(Action)"));
}

// The pause stops game time, so a window measured in game time would never end here and the
// request would stay unanswered.
TEST_F(PromotMoreGamesListTest, TheWindowRunsOnRealTimeWhileTheGameIsFrozen) {
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    list->InitWithCheckTimeout();
    Ask(list);
    TimeManager::FreezeTime(GameObject::Create("pause"));
    RunFor(10.2);
    EXPECT_EQ(fails, 1);
}

// The window runs out with nobody asking, so there is nothing left to wait for and the failure
// comes before the call returns. The extra frames check that it is not repeated later.
TEST_F(PromotMoreGamesListTest, AfterTheWindowARequestFailsAtOnce) {
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    list->InitWithCheckTimeout();
    RunFor(10.5);
    Ask(list);
    EXPECT_EQ(fails, 1);  // inside the call
    Frames(3);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(successes, 0);
}

TEST_F(PromotMoreGamesListTest, ARightNowRequestFailsAtOnceEvenInsideTheWindow) {
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    list->InitWithCheckTimeout();
    RunFor(2.0);
    Ask(list, true);
    EXPECT_EQ(fails, 1);
    // This runs past the end of the window at 10 s, where a request that was still registered
    // would be answered a second time.
    RunFor(10.0);
    EXPECT_EQ(fails, 1);
}

// With a duration of 0 the window is over inside the init call, so the next request fails without
// a frame in between.
TEST_F(PromotMoreGamesListTest, AnEmptyWindowDeactivatesTheListAtOnce) {
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    list->InitWithCheckTimeout(0);
    EXPECT_FALSE(list->gameObject()->activeSelf());
    Ask(list);
    EXPECT_EQ(fails, 1);
}

// The owner ties a callback to an object's life: once the splash is destroyed, neither callback
// may run, as it could reach into the dead object.
TEST_F(PromotMoreGamesListTest, ACallbackWhoseOwnerDiedIsDropped) {
    auto* splash = GameObject::Create("Splash");
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    list->InitWithCheckTimeout();
    Ask(list, false, splash);
    Destroy(splash);
    RunFor(10.5);
    EXPECT_EQ(fails, 0);
    EXPECT_FALSE(list->gameObject()->activeSelf());  // closed all the same
}

// The exception must not leave the request call, and the closing steps must still run after it. A
// null success callback is accepted.
TEST_F(PromotMoreGamesListTest, AThrowingCallbackIsLoggedAndTheListStillCloses) {
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    list->ShowAndCheckRightNow(nullptr, [] { throw std::runtime_error("boom"); }, false);
    EXPECT_TRUE(log.Has(" Close Game List Fail  Callback Exception : boom"));
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_TRUE(list->waitForOtherAction);
}

TEST_F(PromotMoreGamesListTest, AShownPageHoldsTheFreezeLockUntilItCloses) {
    // The type has to be registered before the first Instance() call, since that call creates the
    // list.
    PromotMoreGamesList::RegisterListType(&ReadyMoreGamesList::StaticType());
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    ASSERT_NE(dynamic_cast<ReadyMoreGamesList*>(list), nullptr);
    GameObject* page = list->rootItem.get();
    GameObject* listObject = list->gameObject();
    list->InitWithCheckTimeout();
    // A ready list does not show its page by itself; it waits for a request even while the window
    // is open.
    Frames(1);
    EXPECT_FALSE(TimeManager::IsTimeFreeze());

    Ask(list);
    Frames(1);  // an active list shows its page in the next frame
    EXPECT_TRUE(PromotMoreGamesList::InShowingPromotMoregameList());
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    EXPECT_TRUE(HoldsLock(page));
    // The lock is held in the page's name, not the list object's.
    EXPECT_FALSE(HoldsLock(listObject));
    RunFor(3.0);
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    // No answer is given while the page is open; the success callback comes when it closes.
    EXPECT_EQ(successes + fails, 0);

    listObject->SendMessage("CloseGameList");  // the page's close button
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_FALSE(TimeManager::IsTimeFreeze());  // released at once
    EXPECT_TRUE(PromotMoreGamesList::InShowingPromotMoregameList());  // hidden 0.5 s later
    RunFor(0.4);
    EXPECT_TRUE(PromotMoreGamesList::InShowingPromotMoregameList());
    // The list object is about to be destroyed, so a handle is used: it compares equal to null
    // afterwards, while the raw pointer would dangle.
    Handle<GameObject> gone(listObject);
    RunFor(0.2);
    EXPECT_EQ(gone, nullptr);  // a list that was shown goes
    // UnSafeInstance only looks, whereas Instance() would make a new list and hide the fact that
    // the old one is gone.
    EXPECT_EQ(PromotMoreGamesList::UnSafeInstance(), nullptr);
    EXPECT_EQ(successes, 1);

    // A fresh list replaces the destroyed one and starts with its page hidden again.
    PromotMoreGamesList* next = PromotMoreGamesList::Instance();
    EXPECT_NE(next, nullptr);
    EXPECT_FALSE(next->rootItem->activeSelf());
}

// The empty window has already made the list inactive, so the page cannot wait for the next frame
// as it does for an active list. No frame runs between the request and the checks. The ended
// window does not matter to a ready list: it shows, where one that is not ready would fail.
TEST_F(PromotMoreGamesListTest, AReadyListAskedWhileInactiveShowsInTheSameCall) {
    PromotMoreGamesList::RegisterListType(&ReadyMoreGamesList::StaticType());
    PromotMoreGamesList* list = PromotMoreGamesList::Instance();
    list->InitWithCheckTimeout(0);
    ASSERT_FALSE(list->gameObject()->activeSelf());
    Ask(list);
    EXPECT_TRUE(PromotMoreGamesList::InShowingPromotMoregameList());
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    // Closing answers the request and gives up the freeze lock before the call returns.
    list->CloseGameList();
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
}
