// The rewarded-advertisement buttons against a scripted hub (ready or not, paying, closed without
// paying, reporting twice) and the shipped hub that never has an advertisement.
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/PointerEventData.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/Main.h"
#include "framework/ports/AnalyticsEvent.h"
#include "framework/shell/Loading.h"
#include "framework/ports/TimeManager.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "framework/uikit/UITween.h"
#include "meta/clock/ClockTime.h"
#include "meta/rewardads/NextLevelIsUnlock.h"
#include "meta/rewardads/RewardWatchAdButton.h"
#include "meta/rewardads/ShopWacthAd.h"
#include "meta/rewardads/SkipLevelButton.h"
#include "meta/rewardads/WatchAdButtonWithTwoStates.h"
#include "meta/rewardads/WatchAdGetReward.h"
#include "meta/rewardads/WatchAdGetRewardButtonEffect.h"
#include "meta/rewardads/WatchADsGetRewardNoWait.h"
#include "meta/rewardads/WatchAdToUnlockItem.h"
#include "tests/meta/fuel/FuelFixture.h"

using namespace engine;
using fueltest::FuelTest;
using fueltest::ScriptedHub;

namespace {
// Records the messages the unlock popup sends.
class PopupTarget : public MonoBehaviour {
    PR_TYPE(PopupTarget, MonoBehaviour)
public:
    // Kept in order of arrival, so a test can compare the sequence as well as the number of
    // messages.
    std::vector<std::string> calls;
    void BuyYes() { calls.push_back("BuyYes"); }
    void WatchBuyOk() { calls.push_back("WatchBuyOk"); }
};
}  // namespace

// Messages are sent by method name, and a name is found only if it is registered here. That is why
// "Explode" further down reaches nothing.
PR_REGISTER(PopupTarget) {
    type.Method("BuyYes", &PopupTarget::BuyYes);
    type.Method("WatchBuyOk", &PopupTarget::WatchBuyOk);
}

// Builds each button from bare objects and follows a tap through the hub to its payment, to the
// stored keys and to what is shown. A test that needs an advertisement calls UseScriptedHub before
// it makes its buttons; a test that doesn't runs with the hub the fixture provides. Buttons need
// at least one frame after they are made before their state is checked.
class RewardAdButtonsTest : public FuelTest {
protected:
    // An object carrying a scale tween of that name.
    GameObject* TweenObject(const std::string& name) {
        auto* go = GameObject::Create(name);
        auto* t = go->AddComponent<UITween>();
        t->tweenType = UITween::UITweenType::uiScale;
        // The name is the link: the shop component is given no reference to its tweens, so
        // "WatchAd", "NoAdToWatch" and "Wait" must be spelled exactly like this.
        t->tweenName = name;
        t->showTargetScale = Vector3(1, 1, 1);
        t->hideScale = Vector3(0, 0, 0);
        // Starts at the hidden scale, so an object that is later shown was brought up by the
        // component under test.
        go->transform()->set_localScale(Vector3(0, 0, 0));
        return go;
    }
    // Half way between the hidden scale 0 and the shown scale 1, so a tiny remainder of a tween
    // doesn't matter.
    static bool Shown(GameObject* go) { return go->transform()->localScale().x > 0.5f; }
    ShopWacthAd* MakeShop() {
        auto* go = GameObject::Create("Shop");
        auto* shop = go->AddComponent<ShopWacthAd>();
        shop->text = GameObject::Create("Minutes")->AddComponent<Text>();
        return shop;
    }
    Button* MakeButton(const std::string& name) { return GameObject::Create(name)->AddComponent<Button>(); }
    WatchAdGetReward* MakeOffer(const std::string& keyWord) {
        auto* offer = GameObject::Create("Offer " + keyWord)->AddComponent<WatchAdGetReward>();
        // The key word becomes the prefix of the stored keys: "W" gives "WCanWatch",
        // "WCanWatchTimes" and "WLastReTime".
        offer->keyWord = keyWord;
        offer->watchAdButton = MakeButton("watch");
        offer->waitAdButton = MakeButton("wait");
        offer->noAdButton = MakeButton("noad");
        offer->text = GameObject::Create("countdown")->AddComponent<Text>();
        return offer;
    }
    // Moves the calendar on, the last frame's step included, and lets that frame see it.
    void Later(double seconds) {
        // The frame that follows adds its own 1/60 s, so that step is taken off first: Later(1)
        // advances 59/60 s and then runs one frame, exactly 1 s in all. The argument should be no
        // smaller than one step.
        Engine::Get().virtualClock()->Advance(seconds - kStep);
        Frames(1);
    }
    // A component set up before it wakes, as a template's is.
    template <class T, class Setup>
    T* Made(const std::string& name, Setup&& setup) {
        auto* go = GameObject::Create(name);
        // Adding a component to an active object would wake it before setup has filled its fields,
        // so the object stays inactive until setup has run.
        go->SetActive(false);
        T* c = go->AddComponent<T>();
        setup(c);
        go->SetActive(true);
        return c;
    }
    int Money() { return Main::Sington()->GetUserData()->money(); }
};

TEST_F(RewardAdButtonsTest, ThreeShopRewardsPay3000ThenWaitTenMinutesAcrossARestart) {
    UseScriptedHub(true);
    GameObject* watch = TweenObject("WatchAd");
    GameObject* noAd = TweenObject("NoAdToWatch");
    GameObject* wait = TweenObject("Wait");
    ShopWacthAd* shop = MakeShop();
    Frames(1);
    EXPECT_TRUE(Shown(watch));
    EXPECT_FALSE(Shown(noAd));
    const int before = Money();
    for (int i = 0; i < 3; ++i) {
        shop->OnWatchVideo();
        ASSERT_TRUE(ScriptedHub::Reward());
        Frames(1);
        // The counter reads 1 and 2 after the first two rewards. The third sets it back to 0 and
        // closes the offer by setting "CanWatch" to 0, which is checked after the loop.
        if (i < 2) {
            EXPECT_EQ(PlayerPrefs::GetInt("CanWatchTimes"), i + 1);
        }
    }
    EXPECT_EQ(Money(), before + 3000);
    EXPECT_EQ(PlayerPrefs::GetInt("CanWatch"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CanWatchTimes"), 0);
    EXPECT_TRUE(shop->wait);
    EXPECT_TRUE(Shown(wait));
    EXPECT_FALSE(Shown(watch));
    Later(1);  // 599 s left
    // Minutes are rounded up: 599 s are 9.98 minutes and show as 10, while the last 60 s show as
    // 1.
    EXPECT_EQ(shop->text->text(), "10");

    // A restart: a new shop button reads the wait back from the store.
    DestroyImmediate(shop->gameObject());
    // The tween objects outlive the old shop; the new component knows of the wait only through
    // PlayerPrefs.
    shop = MakeShop();
    Frames(1);
    EXPECT_TRUE(shop->wait);
    EXPECT_TRUE(Shown(wait));
    Later(539);  // 60 s left
    EXPECT_EQ(shop->text->text(), "1");
    // 1 + 539 + 60.5 s make 600.5 s, half a second past the ten minutes, so the wait must have
    // ended.
    Later(60.5);
    EXPECT_FALSE(shop->wait);
    EXPECT_EQ(PlayerPrefs::GetInt("CanWatch"), 1);
    EXPECT_TRUE(Shown(watch));
    EXPECT_FALSE(Shown(wait));
}

TEST_F(RewardAdButtonsTest, ACoolDownIsKeptUnderItsKeyWordAndSharedByOffersOfOneKeyWord) {
    UseScriptedHub(true);
    WatchAdGetReward* a = MakeOffer("W");
    WatchAdGetReward* b = MakeOffer("W");
    WatchAdGetReward* other = MakeOffer("V");
    int rewards = 0;
    // The offer itself pays nothing in this test. What a reward means is left to the listener,
    // which here just counts.
    a->OnReward.AddListener(a, [&] { ++rewards; });
    Frames(1);
    EXPECT_TRUE(a->watchAdButton->gameObject()->activeSelf());
    EXPECT_FALSE(a->waitAdButton->gameObject()->activeSelf());
    EXPECT_NE(a->watchAdButton->GetComponent<WatchAdGetRewardButtonEffect>(), nullptr);
    // The button that isn't offered carries the pulse effect too, but it has to stand still.
    EXPECT_FALSE(a->noAdButton->GetComponent<WatchAdGetRewardButtonEffect>()->IsAnimate);
    for (int i = 0; i < 3; ++i) {
        // Goes through the button's own click event, which also proves that the offer attached its
        // handler to the button it was given.
        a->watchAdButton->onClick().Invoke();
        ASSERT_TRUE(ScriptedHub::Reward());
        // Lets the guard against double reports run out. Without the pause the next reward could
        // be taken for a repeat of the last one and not be counted.
        Seconds(0.6);
    }
    EXPECT_EQ(rewards, 3);
    // The defaults 1 and 9 differ from the expected 0, so a key that was never written fails the
    // check instead of passing it.
    EXPECT_EQ(PlayerPrefs::GetInt("WCanWatch", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("WCanWatchTimes", 9), 0);
    EXPECT_TRUE(ClockTime::Parse(PlayerPrefs::GetString("WLastReTime")).has_value());
    EXPECT_FALSE(PlayerPrefs::HasKey("CanWatch")) << "the shop's keys are untouched";
    EXPECT_TRUE(a->waitAdButton->gameObject()->activeSelf());
    EXPECT_FALSE(a->watchAdButton->gameObject()->activeSelf());
    // The other offer of the same key word waits too once it reads the store; another key word does not.
    DestroyImmediate(b->gameObject());
    b = MakeOffer("W");
    Frames(1);
    EXPECT_TRUE(b->wait);
    EXPECT_FALSE(other->wait);
    // About 0.6 s of the 600 s are gone, which leaves 599 s and a fraction. Comparing just the
    // minutes keeps the check independent of the exact frame.
    EXPECT_EQ(a->text->text().substr(0, 3), "09:");
    SUCCEED();
}

TEST_F(RewardAdButtonsTest, TheCountdownAndTheDoubleReportGuard) {
    UseScriptedHub(true);
    WatchAdGetReward* offer = MakeOffer("W");
    // A single reward is now enough to start the cool-down, so the countdown can be read without
    // three rounds.
    offer->watchTimes = 1;
    int rewards = 0;
    offer->OnReward.AddListener(offer, [&] { ++rewards; });
    Frames(1);
    offer->OnWatchVideo();
    ASSERT_TRUE(ScriptedHub::Reward(2));  // reported twice at once
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(offer->wait);
    Later(1);
    // 600 s less 1 s are 599 s, that is 9 x 60 + 59.
    EXPECT_EQ(offer->text->text(), "09:59");
    // The guard runs on unscaled time, so also while the game is frozen.
    TimeManager::set_scale(0);
    Seconds(0.6);
    // Reports straight to the offer, without the hub. The cool-down is still running, yet the
    // reward is paid: the guard looks at the time since the last report and not at the wait.
    offer->OnRewardAdCompleted();
    EXPECT_EQ(rewards, 2);
}

TEST_F(RewardAdButtonsTest, AnUnreadableCoolDownEndIsLoggedAndEndsTheWait) {
    // The store is filled before the offer exists, because the offer reads its wait from there
    // when it starts.
    PlayerPrefs::SetInt("WCanWatch", 0);
    PlayerPrefs::SetString("WLastReTime", "soon");
    WatchAdGetReward* offer = MakeOffer("W");
    Frames(1);
    EXPECT_FALSE(offer->wait);
    // The flag is written back as well, so the next offer with this key word doesn't start with
    // the same broken wait.
    EXPECT_EQ(PlayerPrefs::GetInt("WCanWatch"), 1);
    EXPECT_EQ(log.CountContaining("WLastReTime 'soon' is not a clock time"), 1);
}

TEST_F(RewardAdButtonsTest, TheNoWaitOfferPaysOncePerReportPair) {
    UseScriptedHub(true);
    auto* offer = GameObject::Create("NoWait")->AddComponent<WatchADsGetRewardNoWait>();
    offer->watchAdButton = MakeButton("watch");
    offer->noAdButton = MakeButton("noad");
    int rewards = 0;
    offer->OnReward.AddListener(offer, [&] { ++rewards; });
    Frames(1);
    EXPECT_TRUE(offer->watchAdButton->gameObject()->activeSelf());
    EXPECT_FALSE(offer->noAdButton->gameObject()->activeSelf());
    offer->watchAdButton->onClick().Invoke();
    ASSERT_TRUE(ScriptedHub::Reward(2));
    EXPECT_EQ(rewards, 1);
    // Closed without a reward: nothing is paid.
    offer->OnWatchVideo();
    ScriptedHub::CloseWithoutReward();
    // Gives a late payment a full second to show up before the count is compared.
    Seconds(1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardAdButtonsTest, TheTwoStateButtonCountsEveryTapAndRequestsOnlyWhenReady) {
    for (bool ready : {false, true}) {
        // Each pass replaces the hub of the pass before, so the not-ready hub has no influence on
        // the ready one.
        UseScriptedHub(ready);
        auto* b = Made<WatchAdButtonWithTwoStates>("TwoStates", [&](WatchAdButtonWithTwoStates* b) {
            b->analyticsKeyWord = "W";
            b->availableObject = GameObject::Create("available");
            b->noAvailableObject = GameObject::Create("noAvailable");
        });
        GameObject* go = b->gameObject();
        int noAd = 0, rewards = 0;
        b->onNoAvailable.AddListener(b, [&] { ++noAd; });
        b->OnReward.AddListener(b, [&] { ++rewards; });
        Frames(1);
        EXPECT_EQ(b->availableObject->activeSelf(), ready);
        EXPECT_EQ(b->noAvailableObject->activeSelf(), !ready);
        // The hub's counter is static and runs on, so the test compares the difference and not the
        // total.
        const int shown = ScriptedHub::shown;
        b->OnClickWatchVideo();
        EXPECT_EQ(noAd, ready ? 0 : 1);
        EXPECT_EQ(ScriptedHub::shown, shown + (ready ? 1 : 0));
        if (ready) {
            ASSERT_TRUE(ScriptedHub::Reward());
            EXPECT_EQ(rewards, 1);
        }
        DestroyImmediate(go);
    }
    // One tap in each of the two passes, ready or not, makes 2. The "{0}" is a literal part of the
    // key, which is the key word followed by "_tap times {0}".
    EXPECT_EQ(PlayerPrefs::GetInt("W_tap times {0}"), 2);
    // Without a key word nothing is counted.
    auto* plain = GameObject::Create("Plain")->AddComponent<WatchAdButtonWithTwoStates>();
    plain->OnClickWatchVideo();
    // This is the key that an empty key word would have produced.
    EXPECT_FALSE(PlayerPrefs::HasKey("_tap times {0}"));
}

TEST_F(RewardAdButtonsTest, ALevelSkipUnlocksTheNextLevelOrGoesToTheCoverOnTheLast) {
    UseScriptedHub(true);
    LoadScene("ingame");
    auto player = Main::Sington()->GetUserData();
    player->set_nowlevel(12);
    // The next level has to be locked beforehand, or finding it unlocked afterwards would prove
    // nothing.
    ASSERT_FALSE(Main::Sington()->GetNowLevelData(13)->isunlcok());
    // Freezes the game, so that the scale of 1 checked after the reward must have been restored by
    // the skip.
    TimeManager::set_scale(0);
    auto* skip = GameObject::Create("Skip")->AddComponent<SkipLevelButton>();
    Frames(1);
    EXPECT_FLOAT_EQ(skip->transform()->localScale().x, 1);
    skip->OnClick();
    ASSERT_TRUE(ScriptedHub::Reward());
    EXPECT_TRUE(Main::Sington()->GetNowLevelData(13)->isunlcok());
    EXPECT_EQ(player->nowlevel(), 13);
    EXPECT_FLOAT_EQ(TimeManager::scale(), 1);
    // Level 13 is played in the same scene as level 12; the level number changes and the scene
    // name stays.
    EXPECT_EQ(Loading::loadName, "ingame");

    // The last level: to the cover, no record changed.
    int last = 1;
    while (GDEDataExtensions::ExistKey(Main::GetLevelDataKey(last + 1))) ++last;
    // No record exists for last + 1, so there is nothing to unlock or to advance to.
    player->set_nowlevel(last);
    skip->OnClick();
    ASSERT_TRUE(ScriptedHub::Reward());
    EXPECT_EQ(player->nowlevel(), last);
    EXPECT_EQ(Loading::loadName, "Cover");

    // Hidden by scale while nothing is ready.
    ScriptedHub::ready = false;
    // The button was shown a moment ago. One frame after the hub stops being ready it must be
    // hidden again, without any event telling it so.
    Frames(1);
    EXPECT_FLOAT_EQ(skip->transform()->localScale().x, 0);
}

TEST_F(RewardAdButtonsTest, TheSkipOfferShowsOnlyWhereASkipIsAllowed) {
    auto player = Main::Sington()->GetUserData();
    // Counts up from level 1 to the first missing record, so the test follows the length of the
    // level table. This relies on the levels being numbered without a gap.
    int last = 1;
    while (GDEDataExtensions::ExistKey(Main::GetLevelDataKey(last + 1))) ++last;
    struct Case {
        const char* what;
        ModeTypes mode;
        int level;
        bool unlockNext;
        bool shown;
    } cases[] = {
        {"a career level before a locked one", ModeTypes::LevelMode, 12, false, true},
        {"a free ride", ModeTypes::FreeMode1, 12, false, false},
        {"the last level", ModeTypes::LevelMode, last, false, false},
        {"the next level already unlocked", ModeTypes::LevelMode, 12, true, false},
    };
    for (const Case& c : cases) {
        UseMode(c.mode);
        player->set_nowlevel(c.level);
        // The unlock stays in the player data for the rest of the test. The case that needs it
        // must therefore stay behind the first one, which needs level 13 locked.
        if (c.unlockNext) Main::Sington()->GetNowLevelData(c.level + 1)->set_isunlcok(true);
        auto* go = GameObject::Create("SkipOffer");
        go->AddComponent<NextLevelIsUnlock>();
        Frames(1);
        EXPECT_EQ(go->activeSelf(), c.shown) << c.what;
        // A new object for each case, so that one switched off by its case can't affect the next.
        DestroyImmediate(go);
    }
}

TEST_F(RewardAdButtonsTest, TheUnlockPopupSendsOnlyRegisteredMessages) {
    UseScriptedHub(true);
    LoadScene("Garage");
    GameObject* popupObject = Instantiate(Resources::Load<Template>("UIPrefabs/WatchAdToUnlockItem"));
    ASSERT_NE(popupObject, nullptr);
    auto* target = GameObject::Create("Cell")->AddComponent<PopupTarget>();
    Frames(1);
    // No popup is passed in: the static call has to find the one instantiated above, and the scale
    // check on popupObject confirms that it did.
    WatchAdToUnlockItem::AddInfo(target->gameObject(), "Unlock this paint?", "1500", "BuyYes", "WatchBuyOk");
    WatchAdToUnlockItem* popup = WatchAdToUnlockItem::sington();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->itembuyText->text(), "1500");
    EXPECT_FLOAT_EQ(popupObject->transform()->localScale().x, 1);
    popup->OnBuy();
    popup->OnWatchAd();
    ASSERT_TRUE(ScriptedHub::Reward());
    // "WatchBuyOk" follows once the hub has reported the reward. Both messages arriving shows that
    // the popup still knows its target after the first answer.
    EXPECT_EQ(target->calls, (std::vector<std::string>{"BuyYes", "WatchBuyOk"}));

    // An empty watch message ignores the watch button; an unknown one is logged and calls nothing.
    WatchAdToUnlockItem::AddInfo(target->gameObject(), "Unlock?", "1500", "Explode", "");
    const int shown = ScriptedHub::shown;
    popup->OnWatchAd();
    EXPECT_EQ(ScriptedHub::shown, shown);
    popup->OnBuy();
    EXPECT_EQ(log.CountContaining("has no method 'Explode'"), 1);
    // Still the two messages from before: neither the ignored watch tap nor the unknown name added
    // one.
    EXPECT_EQ(target->calls.size(), 2u);
}

TEST_F(RewardAdButtonsTest, AReceiverDestroyedBeforeItsRewardGetsNothing) {
    UseScriptedHub(true);
    ShopWacthAd* shop = MakeShop();
    Frames(1);
    const int before = Money();
    shop->OnWatchVideo();
    // Destroyed between the request and the report, the moment in which the hub still holds a
    // receiver that no longer exists. Reward() answers false because nobody took the report.
    DestroyImmediate(shop->gameObject());
    EXPECT_FALSE(ScriptedHub::Reward());
    EXPECT_EQ(Money(), before);
}

TEST_F(RewardAdButtonsTest, WithTheShippedHubEveryButtonShowsNotReadyAndTapsSayNoAd) {
    // The shipped hub never has an advertisement.
    GameObject* watch = TweenObject("WatchAd");
    GameObject* noAd = TweenObject("NoAdToWatch");
    MakeShop();
    auto* reward = Made<RewardWatchAdButton>("Reward", [&](RewardWatchAdButton* r) {
        r->adStateAvailableText = GameObject::Create("ready")->AddComponent<Text>();
        r->adStateNoAvailableText = GameObject::Create("notReady")->AddComponent<Text>();
    });
    auto* skip = GameObject::Create("Skip")->AddComponent<SkipLevelButton>();
    WatchAdGetReward* offer = MakeOffer("W");
    // The hub here is the one the fixture starts with, since this test never calls UseScriptedHub.
    Frames(2);
    EXPECT_FALSE(Shown(watch));
    EXPECT_TRUE(Shown(noAd));
    EXPECT_FALSE(reward->adStateAvailableText->gameObject()->activeSelf());
    EXPECT_TRUE(reward->adStateNoAvailableText->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(skip->transform()->localScale().x, 0);
    EXPECT_TRUE(offer->noAdButton->gameObject()->activeSelf());
    EXPECT_FALSE(offer->watchAdButton->gameObject()->activeSelf());

    int noAvailable = 0;
    reward->noAvailableAction = [&] { ++noAvailable; };
    reward->OnClickWatchVideo();
    EXPECT_EQ(noAvailable, 1);
    // The tap had no dialog to write into, so the button must have brought one up itself with the
    // no-advertisement text.
    ASSERT_NE(InfoWindowsCtrl::sington(), nullptr);
    EXPECT_EQ(InfoWindowsCtrl::sington()->info->text(), InfoWindowsCtrl::notAdCheckinternet);
}

TEST_F(RewardAdButtonsTest, TheInfoDialogsWatchButtonTakesTheDialogsActions) {
    UseScriptedHub(true);
    auto* target = GameObject::Create("Cell")->AddComponent<PopupTarget>();
    InfoWindowsCtrl* d = InfoWindowsCtrl::AddInfo(target->gameObject(), "Unlock?", "BuyYes", false, "", true, 200,
                                                  "WatchBuyOk");
    ASSERT_NE(d, nullptr);
    auto* button = d->watchADs->AddComponent<RewardWatchAdButton>();
    // Linked before the next frame runs, so the button belongs to the dialog by the time it is
    // tapped.
    d->watchADsToUnlock = button;
    Frames(1);
    button->OnClickWatchVideo();
    ASSERT_TRUE(ScriptedHub::Reward());
    // The dialog holds two messages, "BuyYes" for coins and "WatchBuyOk" for the advertisement,
    // and just the second may go out.
    EXPECT_EQ(target->calls, std::vector<std::string>{"WatchBuyOk"});
}

TEST_F(RewardAdButtonsTest, ThePulseBreathesBetweenOneAndATenthMoreAndAPressAddsTenPercent) {
    auto* fx = GameObject::Create("Button")->AddComponent<WatchAdGetRewardButtonEffect>();
    // Start values outside the possible range, so the first measured step replaces both.
    float lo = 10, hi = 0;
    for (int i = 0; i < 600; ++i) {
        // Stepped by hand at a fixed 1/60 s, so the result depends on no engine frame.
        fx->Step(1.0f / 60);
        const float s = fx->transform()->localScale().x;
        // The first 61 steps let the pulse settle. The 539 that follow, about 9 s, are measured.
        if (i > 60) {
            lo = std::min(lo, s);
            hi = std::max(hi, s);
        }
    }
    EXPECT_GE(lo, 0.99f);
    EXPECT_LE(hi, 1.11f);
    // The upper bound alone would also accept a button that never moves, so the pulse must come
    // close to its peak of 1.1.
    EXPECT_GT(hi, 1.08f);
    PointerEventData press;
    fx->OnPointerDown(press);
    for (int i = 0; i < 60; ++i) fx->Step(1.0f / 60);
    // The press multiplies the pulse instead of replacing it: at a nowValue of 1.05 the scale
    // heads for 1.155. One second of steps lets it arrive, and the tolerance covers the pulse
    // moving on.
    EXPECT_NEAR(fx->transform()->localScale().x, fx->nowValue * 1.1f, 0.02f);
    fx->OnPointerUp(press);
    EXPECT_EQ(fx->clickDir, 0);
}
