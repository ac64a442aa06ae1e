// The unlock-method panel: which controls and covers each unlock kind shows, the price text, the
// coin and advertisement paths and the order and guards of the success chain.
#include <stdexcept>

#include "engine/core/World.h"
#include "framework/ports/AnalyticsEvent.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "meta/unlock/UnlockTypePanel.h"
#include "tests/meta/modes/ModesFixture.h"

using namespace engine;
using modestest::ModesTest;
using modestest::ScriptedHub;

// Every control and cover is a separate plain object, so a test can read its active state alone.
// The calls list keeps the names of the recorded actions in the order they ran, which is how the
// tests check the success chain.
class UnlockTypePanelTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        panel = GameObject::Create("Panel")->AddComponent<UnlockTypePanel>();
        auto make = [](const char* name) { return GameObject::Create(name); };
        panel->unlockTypesRoot = make("Methods");
        panel->unlockTypeMaskRoot = make("MethodsCover");
        panel->coinUnlockRoot = make("Coin");
        panel->coinUnlockMaskRoot = make("CoinCover");
        panel->watchUnlockRoot = make("Watch");
        panel->watchUnlockMaskRoot = make("WatchCover");
        panel->giftUnlockRoot = make("Gift");
        panel->giftUnlockMaskRoot = make("GiftCover");
        panel->coinPriceText = make("Price")->AddComponent<Text>();
    }
    void TearDown() override {
        // The dialog is reached through a static accessor and does not belong to the fixture, so
        // one opened by a test is closed here before the engine goes down.
        InfoWindowsCtrl::ClearInfo();
        ModesTest::TearDown();
    }
    NamedAction Record(const std::string& what) {
        // The name is captured by value because the action runs long after Record has returned and
        // its argument may be gone.
        return NamedAction(panel, what, [this, what] { calls.push_back(what); });
    }
    std::string OpenDialogText() {
        InfoWindowsCtrl* d = InfoWindowsCtrl::sington();
        // Without an open dialog this gives an empty text, so a test that expects a message fails
        // on the comparison and not on a null pointer.
        return d && d->info ? d->info->text() : std::string();
    }

    UnlockTypePanel* panel = nullptr;
    std::vector<std::string> calls;
};

TEST_F(UnlockTypePanelTest, KindNameDecidesWhichControlsAndCoversShow) {
    struct Case {
        const char* kind;
        bool available;
        // methods root, its cover, coin, coin cover, watch, watch cover, gift, gift cover
        bool shown[8];
    };
    // The flags come in pairs, control then cover, and at most one of a pair is shown. A kind that
    // lacks a method hides both: CoinAndWatchAd when unavailable shows the methods, coin and watch
    // covers and neither gift object.
    const Case cases[] = {
        {"", true, {1, 0, 1, 0, 1, 0, 1, 0}},
        {"", false, {0, 1, 0, 1, 0, 1, 0, 1}},
        {"None", true, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"None", false, {0, 1, 0, 0, 0, 0, 0, 0}},
        {"Coin", true, {1, 0, 1, 0, 0, 0, 0, 0}},
        {"Coin", false, {0, 1, 0, 1, 0, 0, 0, 0}},
        {"WatchAd", true, {1, 0, 0, 0, 1, 0, 0, 0}},
        {"WatchAd", false, {0, 1, 0, 0, 0, 1, 0, 0}},
        {"CoinAndWatchAd", true, {1, 0, 1, 0, 1, 0, 0, 0}},
        {"CoinAndWatchAd", false, {0, 1, 0, 1, 0, 1, 0, 0}},
        {"Gift", true, {1, 0, 0, 0, 0, 0, 1, 0}},
        {"Gift", false, {0, 1, 0, 0, 0, 0, 0, 1}},
    };
    // The order has to match the columns of Case::shown, as the loop pairs the two by index.
    const Handle<GameObject>* objects[] = {&panel->unlockTypesRoot, &panel->unlockTypeMaskRoot,
                                           &panel->coinUnlockRoot,  &panel->coinUnlockMaskRoot,
                                           &panel->watchUnlockRoot, &panel->watchUnlockMaskRoot,
                                           &panel->giftUnlockRoot,  &panel->giftUnlockMaskRoot};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.available ? " locked" : " unlocked"));
        panel->SetUnlockData(c.kind, c.available, 100, Record("success"));
        for (int i = 0; i < 8; ++i) EXPECT_EQ((*objects[i])->activeSelf(), c.shown[i]) << (*objects[i])->name();
    }
    // Matching is by member name inside the kind name, case-sensitive; "Only" wants it exactly.
    EXPECT_TRUE(UnlockTypePanel::CoinUnlockAvailable("CoinAndWatchAd"));
    EXPECT_FALSE(UnlockTypePanel::CoinUnlockAvailable("coin"));
    EXPECT_FALSE(UnlockTypePanel::OnlyCoinUnlockAvailable("CoinAndWatchAd"));
    EXPECT_TRUE(UnlockTypePanel::OnlyGiftUnlockAvailable("Gift"));
}

TEST_F(UnlockTypePanelTest, CoinPriceIsWrittenWithThousandsSeparators) {
    // The prices cover none, one and two separators, and zero, which is written as a digit and not
    // left blank.
    const std::pair<int, const char*> prices[] = {{500, "500"}, {12500, "12,500"}, {1234567, "1,234,567"}, {0, "0"}};
    for (const auto& [price, text] : prices) {
        panel->SetUnlockData(GDEUnLockItemData{price, GDEUnlockTypeDataKeys::Coin}, true, Record("success"));
        EXPECT_EQ(panel->coinPriceText->text(), text);
    }
}

TEST_F(UnlockTypePanelTest, CoinsPayExactlyThePriceOrOfferTheShop) {
    panel->SetUnlockData("Coin", true, 1500, Record("success"));
    // One coin short: nothing is taken, the success action does not run and the shop question
    // opens.
    Player()->set_money(1499);
    panel->UnLockByCashBuy();
    EXPECT_EQ(Player()->money(), 1499);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(OpenDialogText(), "Not enough cash!\nDo you want to buy some?");
    InfoWindowsCtrl::ClearInfo();
    // Having exactly the price is enough, and 1500 - 1500 leaves 0.
    Player()->set_money(1500);
    panel->UnLockByCashBuy();
    EXPECT_EQ(Player()->money(), 0);
    EXPECT_EQ(calls, std::vector<std::string>{"success"});
}

TEST_F(UnlockTypePanelTest, SuccessChainRunsInOrderPastAMissingCallbackAndAThrowingListener) {
    panel->successAdditionAction.AddListener(panel, [this] { calls.push_back("extra"); });
    // A price of 0 lets the purchase through without giving the player coins first.
    panel->SetUnlockData("Coin", true, 0, Record("success"));
    // This has to come after SetUnlockData, which clears the follow-up.
    panel->SetUnlockSuccessCallback(Record("success"), Record("follow-up"));
    panel->UnLockByCashBuy();
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "extra", "follow-up"}));

    // SetUnlockData clears the follow-up; a missing success callback is logged, the rest runs.
    calls.clear();
    panel->SetUnlockData("Coin", true, 0, NamedAction());
    // Added behind the "extra" listener, which is still there because SetUnlockData keeps the
    // listeners. The new one throws after "extra" has been recorded, and the follow-up still runs.
    panel->successAdditionAction.AddListener(panel, [] { throw std::runtime_error("listener broke"); });
    panel->SetUnlockSuccessCallback(NamedAction(), Record("follow-up"));
    log.Clear();
    panel->UnLockByCashBuy();
    EXPECT_EQ(log.Count("Success Callback is null"), 1);
    EXPECT_TRUE(log.HasContaining("listener broke"));
    EXPECT_EQ(calls, (std::vector<std::string>{"extra", "follow-up"}));

    // A throwing analytics callback is logged and the coins still unlock.
    calls.clear();
    panel->SetUnlockData("Coin", true, 0, Record("success"));
    // The first callback belongs to the coin click and runs before the coins are handled, so its
    // exception must not stop the purchase. Null callbacks are skipped.
    panel->SetUnlockAnalyticsAction([] { throw std::runtime_error("tracker down"); }, nullptr, nullptr, nullptr);
    panel->UnLockByCashBuy();
    EXPECT_TRUE(log.Has("Invoke Click Action Error:tracker down"));
    // Only the first entry is checked, since the listeners added earlier are still attached and
    // add their own.
    EXPECT_EQ(calls.front(), "success");
}

TEST_F(UnlockTypePanelTest, AdvertNotReadySendsTheClickAndOpensTheTipOnly) {
    for (bool scripted : {false, true}) {  // the shipped hub never has one; the scripted one not yet
        SCOPED_TRACE(scripted ? "scripted hub" : "shipped hub");
        if (scripted) SDKManager::RegisterHubType(&ScriptedHub::StaticType());
        // Removing a manager made earlier lets the next use start with the hub type registered
        // now.
        if (SDKManager* old = SDKManager::UnSafeInstance()) DestroyImmediate(old->gameObject());
        InfoWindowsCtrl::ClearInfo();
        calls.clear();
        panel->SetUnlockData("WatchAd", true, 0, Record("success"));
        int clicks = 0, paid = 0;
        // The third callback counts the click on the advertisement button and the fourth the
        // reward, so 1 and 0 mean that the player asked but got nothing.
        panel->SetUnlockAnalyticsAction(nullptr, nullptr, [&] { ++clicks; }, [&] { ++paid; });
        panel->UnLockByWatchAd();
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(paid, 0);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(OpenDialogText(), "No Ad Available!\nPLEASE CHECK YOUR INTERNET CONNECTION.");
        EXPECT_EQ(ScriptedHub::shown, 0);
        // No request is left waiting, so a reward that came later could not unlock anything.
        EXPECT_FALSE(panel->HasPendingAdvert());
    }
}

TEST_F(UnlockTypePanelTest, AdvertRewardUnlocksTheThingShownWhenItWasAskedFor) {
    SDKManager::RegisterHubType(&ScriptedHub::StaticType());
    if (SDKManager* old = SDKManager::UnSafeInstance()) DestroyImmediate(old->gameObject());
    // Makes the scripted hub offer an advertisement, so the request goes through and stays open
    // until Reward() is called.
    ScriptedHub::ready = true;
    panel->SetUnlockData("CoinAndWatchAd", true, 1500, Record("car unlocked"));
    int paid = 0;
    panel->SetUnlockAnalyticsAction(nullptr, nullptr, nullptr, [&] { ++paid; });
    panel->UnLockByWatchAd();
    EXPECT_EQ(ScriptedHub::shown, 1);
    EXPECT_TRUE(calls.empty());  // nothing until the reward
    // The player looks at another thing while the advertisement plays.
    panel->SetUnlockData("CoinAndWatchAd", true, 3000, Record("plane unlocked"));
    // Clears the panel's callbacks as well. The count of 1 below shows that the request kept the
    // analytics callback it was made with, just as it kept the car's success action.
    panel->SetUnlockAnalyticsAction(nullptr, nullptr, nullptr, nullptr);
    ScriptedHub::Reward();
    EXPECT_EQ(calls, std::vector<std::string>{"car unlocked"});
    EXPECT_EQ(paid, 1);
    // A second answer without a request unlocks nothing.
    log.Clear();
    // The first reward used up the request, so this one is only logged and calls stays at one
    // entry.
    panel->OnRewardAdCompleted();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(log.HasContaining("without a request"));
}

TEST_F(UnlockTypePanelTest, GiftOnlyLogs) {
    // Turns on the panel's debug log, as the log line is the only effect this test looks for.
    panel->showDubugLog = true;
    panel->SetUnlockData("Gift", true, 0, Record("success"));
    panel->UnLockByOnGift();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.HasContaining("UnLockByOnGift : "));
}

namespace {
// Keeps only the event names, in the order they are delivered.
class RecordingSink : public AnalyticsSink {
public:
    void Deliver(const AnalyticsHit& hit) override { names.push_back(hit.eventName); }
    std::vector<std::string> names;
};
}  // namespace

TEST_F(UnlockTypePanelTest, KeywordEventsNameTheThingAndTheWayWhenTheyRun) {
    // The test holds its own shared pointer, so it can read and clear the names while the sink is
    // registered.
    auto sink = std::make_shared<RecordingSink>();
    AnalyticsEvent::RegisterSink(sink);
    RunFor(AnalyticsEvent::kHoldUntil + 1.5);  // past the start-up hold, so events leave at once
    // Enough for all the purchases below at 100 coins each.
    Player()->set_money(10000);
    panel->SetUnlockData("CoinAndWatchAd", true, 100, Record("success"));
    // This form takes a key word in place of four callbacks. Spaces turn into underscores in the
    // event name, so "Free Car" and a coin click give Unlock_Free_Car_ByCoins_Clicked.
    panel->SetUnlockAnalyticsAction("Free Car");
    panel->UnLockByCashBuy();
    panel->UnLockByWatchAd();  // no advertisement: only the click event
    EXPECT_EQ(sink->names, (std::vector<std::string>{"Unlock_Free_Car_ByCoins_Clicked", "Unlock_Free_Car_ByCoins_Success",
                                                     "Unlock_Free_Car_ByWatch_Ad_Clicked"}));
    sink->names.clear();
    // The field is changed without setting the actions again, so the new name can appear only if
    // the events read it when they run.
    panel->analyticsKeyWord = "Free Plane";  // read when the event runs
    panel->UnLockByCashBuy();
    EXPECT_EQ(sink->names.front(), "Unlock_Free_Plane_ByCoins_Clicked");
    sink->names.clear();
    panel->SetUnlockAnalyticsAction("");
    panel->UnLockByCashBuy();
    EXPECT_TRUE(sink->names.empty());
    // The registration is static and would outlast this test, so it is removed here.
    AnalyticsEvent::RegisterSink(nullptr);
}
