// The garage's top bar in the shipped "Garage" scene with the shipped daily, shop and settings
// templates: the day's first visit, the daily light, the toggles, the shop's play-scene buttons,
// the tips, the back key over the level map, and the bar's listeners once it is gone.
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/vehicles/CtrlChoose.h"
#include "framework/shell/CheckExitGame.h"
#include "framework/shell/ExitGame.h"
#include "framework/uikit/UITween.h"
#include "framework/widget/MainBackButton.h"
#include "framework/widget/ThreeStateButton.h"
#include "framework/widget/WidgetManager.h"
#include "meta/daily/DailyBonusControl.h"
#include "meta/daily/DailyDay.h"
#include "meta/garage/Garage.h"
#include "meta/levelmap/LevelAndScenePanelControl.h"
#include "meta/topbar/SettingPanelW.h"
#include "meta/topbar/ShopW.h"
#include "meta/topbar/TopBarW.h"
#include "tests/meta/modes/ModesFixture.h"
#include "tests/meta/rewards/RewardsFixture.h"

using namespace engine;
using Orvix::Widget::WidgetManager;
using Orvix::Widget::WidgetName;

namespace {

// Root path of the bar's objects; the helpers below append "/" and a child's name to it for each
// lookup.
const std::string kBar = "TopBarCanvas/TopBar";

// Runs the scene itself and checks it by its objects, its widget stack and its stored preferences.
// The helpers look objects up by path on every call instead of keeping pointers, because many
// tests load the garage again and the objects of the earlier load are gone by then.
class TopBarSceneTest : public modestest::ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        // Installed after the base set-up and removed before the base tear-down, so the renderer
        // lives strictly inside the base fixture's lifetime.
        Renderer::Install(std::make_unique<NullRenderer>());
        SceneManager::SetBuildList({"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"});
        // Day 100 is the "today" of every test that does not set another one; 99 and 101 in the
        // tests below are its neighbours.
        rewardstest::SetDayOfYear(2026, 100);
        // The career's banner tip would open over the screens; these runs have seen it.
        PlayerPrefs::SetInt("ShowGarageTip2", 1);
    }
    void TearDown() override {
        DropHolder();
        Renderer::Uninstall();
        ModesTest::TearDown();
    }
    // The garage, run for `seconds` after its start (the day's check comes at 2 s).
    TopBarW* Open(double seconds = 0.3) {
        // An EXPECT, because gtest's fatal ASSERT macros only compile in functions that return
        // void. A failed load is recorded and the run goes on, so a caller that uses the bar
        // checks the pointer for null itself.
        EXPECT_TRUE(SceneManager::LoadScene("Garage"));
        Frames(2);
        Seconds(seconds);
        return TopBarW::_instance.get();
    }
    // An open garage whose day has had its first visit: nothing opens by itself.
    TopBarW* OpenSeen() {
        // Must be stored before the load. The 2.5 s then carry the garage past the 2 s check, so
        // the daily panel can't open by itself in the middle of a test.
        PlayerPrefs::SetInt(DailyBonusControl::kFirstEnterKey, DailyDay::Today());
        return Open(2.5);
    }
    // Null when either the object or its component is absent.
    static ThreeStateButton* Button3(const std::string& name) {
        GameObject* go = GameObject::Find(kBar + "/" + name);
        return go ? go->GetComponent<ThreeStateButton>() : nullptr;
    }
    // Fires the click event directly, without going through input, then runs 0.4 s. That is less
    // than the 0.6 s after which a press makes its late check, so a test that depends on this
    // check has to wait longer itself. The ASSERT leaves only this helper, not the calling test.
    void Tap(const std::string& name) {
        GameObject* go = GameObject::Find(kBar + "/" + name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<engine::Button>()->onClick().Invoke();
        Seconds(0.4);
    }
    // A missing button or red point counts as unlit, as does a red point that is switched off.
    static bool Lit(const std::string& name) {
        ThreeStateButton* b = Button3(name);
        return b && b->redPoint && b->redPoint->gameObject()->activeSelf();
    }
    // None stands both for an empty stack and for a scene without a widget manager.
    static WidgetName Top() {
        WidgetManager* m = WidgetManager::Instance();
        auto* top = m ? m->GetTopWidget() : nullptr;
        return top ? top->Id() : WidgetName::None;
    }
    // Needs a live WidgetManager, unlike Top(), which copes with none.
    static int StackSize() { return WidgetManager::Instance()->nowStackSize(); }
    // Gives the first tween with that name, or null.
    static UITween* NamedTween(const std::string& name) {
        for (UITween* t : FindObjectsOfType<UITween>())
            if (t->tweenName == name) return t;
        return nullptr;
    }
    // Compares with the full scale exactly, so a tween still on its way counts as not shown.
    // Callers let the animation finish before they ask.
    static bool TweenShown(const std::string& name) {
        UITween* t = NamedTween(name);
        return t && t->transform()->localScale() == Vector3(1, 1, 1);
    }
};

}  // namespace

TEST_F(TopBarSceneTest, TheBarIsWiredInTheScene) {
    // The default 0.3 s ends well before the 2 s daily check, so even on this fresh profile no
    // panel has opened and both buttons are still unselected.
    TopBarW* bar = Open();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->dailyButton.get(), Button3("Daily"));
    EXPECT_EQ(bar->settingButton.get(), Button3("Setting"));
    ASSERT_NE(bar->cashButton.get(), nullptr);
    EXPECT_EQ(Garage::single->topBar.get(), bar->gameObject());
    EXPECT_EQ(GameObject::Find("Canvas/DevDaily"), nullptr) << "the developer's daily button stayed";
    EXPECT_FALSE(Button3("Daily")->choosed);
    EXPECT_FALSE(Button3("Setting")->choosed);
}

TEST_F(TopBarSceneTest, TheDailyPanelOpensByItselfOnTheDaysFirstVisitOnly) {
    struct Visit {
        int day;
        bool opens;
    };
    // Fresh profile on day 100, a second visit that day, the next day, a day later in the year
    // and a visit back on a day already seen.
    const Visit visits[] = {{100, true}, {100, false}, {101, true}, {101, false}, {150, true}};
    // Preferences carry over from one row to the next while the garage is loaded anew, so each row
    // depends on the days stored by the rows before it.
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.day);
        rewardstest::SetDayOfYear(2026, v.day);
        // 1.8 s here and 0.5 s below put the two looks at about 1.8 s and 2.3 s, one on each side
        // of the 2 s check.
        Open(1.8);
        EXPECT_EQ(StackSize(), 0) << "opened before 2 s";
        Seconds(0.5);
        EXPECT_EQ(Top(), v.opens ? WidgetName::DailyPanel : WidgetName::None);
        EXPECT_EQ(Button3("Daily")->choosed, v.opens);
        // The day is stored after either kind of visit, which is why the second visit on day 100
        // stays quiet.
        EXPECT_EQ(PlayerPrefs::GetInt(DailyBonusControl::kFirstEnterKey, 0), v.day);
    }
}

TEST_F(TopBarSceneTest, TheDailyButtonIsLitExactlyWhileTodaysAdvertBonusIsUntaken) {
    struct Case {
        const char* what;
        int adsTaken;  // "HasGotADsReward"
        int lastClaimDay;  // "NowDay"
        bool lit;
    };
    // Today is day 100. The light is out only when the flag is 1 and the stored day is 100 as
    // well; a flag of 1 with day 99 is out of date and leaves it lit.
    const Case cases[] = {
        {"fresh profile", 0, 0, true},
        {"only today's normal reward taken", 0, 100, true},
        {"today's advert bonus taken", 1, 100, false},
        // The flag is yesterday's: the panel's new-day check has not run yet today.
        {"yesterday's advert bonus taken", 1, 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both values are written before the garage loads, so the new bar starts from them.
        PlayerPrefs::SetInt("HasGotADsReward", c.adsTaken);
        PlayerPrefs::SetInt("NowDay", c.lastClaimDay);
        OpenSeen();
        EXPECT_EQ(Lit("Daily"), c.lit);
    }
}

TEST_F(TopBarSceneTest, TheLightGoesOut3SecondsAfterTheAdvertBonusIsStored) {
    OpenSeen();
    ASSERT_TRUE(Lit("Daily"));
    // The claim as the panel stores it: the flags, then the event.
    PlayerPrefs::SetInt("HasGotADsReward", 1);
    // Both values have to be in place before the event, since the light is judged from them when
    // the delay ends.
    PlayerPrefs::SetInt("NowDay", DailyDay::Today());
    DailyBonusControl::OnGetReward.Invoke();
    // 2.8 s and then 0.4 s more give looks at 2.8 s and 3.2 s, on either side of the 3 s delay.
    Seconds(2.8);
    EXPECT_TRUE(Lit("Daily")) << "went out before 3 s";
    Seconds(0.4);
    EXPECT_FALSE(Lit("Daily"));
    // The bus message relights by the same rule: a new day lights it again.
    rewardstest::SetDayOfYear(2026, 101);
    // The stored claim day is still 100 while today is now 101, so the claim no longer counts. The
    // light again needs its delay, hence the 3.2 s wait.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "FreshRedPointSymbol");
    Seconds(3.2);
    EXPECT_TRUE(Lit("Daily"));
}

TEST_F(TopBarSceneTest, PressingDailyTwicePopsThePanelAndUnselectsTheButton) {
    OpenSeen();
    Tap("Daily");
    EXPECT_EQ(Top(), WidgetName::DailyPanel);
    EXPECT_TRUE(Button3("Daily")->choosed);
    Tap("Daily");
    EXPECT_EQ(StackSize(), 0);
    EXPECT_FALSE(Button3("Daily")->choosed);
    // The first press is already 0.8 s old here and the second 0.4 s; this wait brings the second
    // to 0.9 s, past its own check.
    Seconds(0.5);  // the 0.6 s checks of both presses find nothing to remove
    EXPECT_EQ(StackSize(), 0);
    Tap("Daily");  // and it opens again
    EXPECT_EQ(Top(), WidgetName::DailyPanel);
}

TEST_F(TopBarSceneTest, SettingsOverTheDailyPanelSelectsSettingsAndShowsItsHighlight) {
    OpenSeen();
    ASSERT_NE(NamedTween("SettingButton"), nullptr);
    EXPECT_FALSE(TweenShown("SettingButton"));
    Tap("Daily");
    Tap("Setting");
    EXPECT_EQ(Top(), WidgetName::SettingPanel);
    // The settings replace the daily panel instead of lying on top of it, so one more press is
    // enough to empty the stack.
    EXPECT_EQ(StackSize(), 1) << "the daily panel stayed under the settings";
    EXPECT_FALSE(Button3("Daily")->choosed);
    EXPECT_TRUE(Button3("Setting")->choosed);
    EXPECT_TRUE(TweenShown("SettingButton"));
    auto* panel = dynamic_cast<SettingPanelW*>(WidgetManager::Instance()->GetTopWidget());
    ASSERT_NE(panel, nullptr) << "the settings screen is not the settings template";
    Tap("Setting");  // the second press closes it and takes the highlight away
    EXPECT_EQ(StackSize(), 0);
    EXPECT_FALSE(Button3("Setting")->choosed);
    EXPECT_FALSE(TweenShown("SettingButton"));
}

TEST_F(TopBarSceneTest, TheSettingsScreensOwnBackTakesTheHighlightAwayToo) {
    OpenSeen();
    Tap("Setting");
    ASSERT_TRUE(TweenShown("SettingButton"));
    GameObject* back = GameObject::Find("Canvas/SettingPanel(Clone)/Back");
    ASSERT_NE(back, nullptr);
    // Closes through the panel's own button, so the bar gets no press of its own and must learn of
    // the closing another way.
    back->GetComponent<engine::Button>()->onClick().Invoke();
    Seconds(0.4);
    EXPECT_EQ(StackSize(), 0);
    EXPECT_FALSE(TweenShown("SettingButton"));
    EXPECT_FALSE(Button3("Setting")->choosed) << "the back button's SetAllUnchoosed did not reach the bar";
}

TEST_F(TopBarSceneTest, TheSettingsSwitchesFlipTheSoundAndMusic) {
    OpenSeen();
    // Sets a known start, because each row below expects the state left by the clicks before it.
    SoundSetting::set_MixerMuted(false);
    SoundSetting::set_MusicMuted(false);
    Tap("Setting");
    struct Case {
        const char* button;
        bool soundMuted, musicMuted;
    };
    // The rows add up: Sound mutes the sound, Music then mutes the music with the sound still
    // muted, and the second Sound click brings back the sound alone.
    for (const Case& c : {Case{"Sound", true, false}, Case{"Music", true, true}, Case{"Sound", false, true}}) {
        SCOPED_TRACE(c.button);
        GameObject::Find(std::string("Canvas/SettingPanel(Clone)/Switches/") + c.button)
            ->GetComponent<engine::Button>()
            ->onClick()
            .Invoke();
        Frames(1);
        EXPECT_EQ(SoundSetting::MixerMuted(), c.soundMuted);
        EXPECT_EQ(SoundSetting::MusicMuted(), c.musicMuted);
        // The switch shows its off cover exactly while it is off.
        Transform* switches = GameObject::Find("Canvas/SettingPanel(Clone)/Switches")->transform();
        EXPECT_EQ(switches->Find("Sound/Off")->gameObject()->activeSelf(), c.soundMuted);
        // The two switches work in opposite senses: Sound shows its "Off" object while muted,
        // Music shows its "Label" while it is not muted.
        EXPECT_EQ(switches->Find("Music/Label")->gameObject()->activeSelf(), !c.musicMuted);
    }
    EXPECT_NE(GameObject::Find("Canvas/SettingPanel(Clone)/Controls")->GetComponent<CtrlChoose>(), nullptr);
    SoundSetting::set_MixerMuted(false);
    SoundSetting::set_MusicMuted(false);
}

TEST_F(TopBarSceneTest, TheShopHidesTheCoinAdderWhileItShowsAndKeepsItsPlayButtonsAwayInTheGarage) {
    OpenSeen();
    ASSERT_TRUE(TweenShown("CoinAdder"));
    for (const char* opener : {"Shop", "Cash"}) {
        SCOPED_TRACE(opener);
        // Opening the daily panel first makes both openers also prove that the shop replaces it
        // and unselects its button.
        Tap("Daily");
        Tap(opener);
        EXPECT_EQ(Top(), WidgetName::ShopPanel);
        EXPECT_FALSE(Button3("Daily")->choosed);
        auto* shop = dynamic_cast<ShopW*>(WidgetManager::Instance()->GetTopWidget());
        ASSERT_NE(shop, nullptr);
        Frames(1);
        EXPECT_FALSE(shop->closeBtn->activeSelf());
        EXPECT_FALSE(shop->coinBtn->activeSelf());
        EXPECT_FALSE(TweenShown("CoinAdder"));
        // Empties the stack for the next opener as well as bringing the coin adder back.
        WidgetManager::Instance()->Pop(true);
        Seconds(0.4);
        EXPECT_TRUE(TweenShown("CoinAdder"));
    }
}

TEST_F(TopBarSceneTest, InThePlaySceneTheShopShowsItsCloseAndCoinButtons) {
    ASSERT_TRUE(SceneManager::LoadScene("ingame"));
    Frames(3);
    // The play scene builds its stack on first need.
    GameObject::Create("WidgetManager")->AddComponent<WidgetManager>();
    WidgetManager* m = WidgetManager::Instance();
    ASSERT_NE(m, nullptr);
    // Pushed straight onto the stack, since the garage's bar with its shop button is not in this
    // scene.
    auto* shop = dynamic_cast<ShopW*>(m->Push(WidgetName::ShopPanel, {.lastActive = true}));
    ASSERT_NE(shop, nullptr);
    Frames(2);  // shown in the first frame, listening from the next
    EXPECT_TRUE(shop->closeBtn->activeSelf());
    EXPECT_TRUE(shop->coinBtn->activeSelf());
    shop->closeBtn->GetComponent<engine::Button>()->onClick().Invoke();
    Seconds(0.4);
    EXPECT_EQ(m->nowStackSize(), 0) << "the close button did not close the shop";
}

TEST_F(TopBarSceneTest, AScreenLeftInactiveOnTopIsRemovedByTheLateCheck) {
    OpenSeen();
    Tap("Daily");
    ASSERT_EQ(Top(), WidgetName::DailyPanel);
    // Its hide ended after a show: listed on top, but nothing shows it.
    WidgetManager::Instance()->GetTopWidget()->gameObject()->SetActive(false);
    Tap("Daily");  // closes: pops it; the check after it finds an empty stack
    Tap("Daily");
    // The reopening press is 0.4 s old when its panel is switched off, and the 0.3 s below take it
    // to 0.7 s. Its 0.6 s check therefore meets an inactive screen on top and has to remove it.
    WidgetManager::Instance()->GetTopWidget()->gameObject()->SetActive(false);
    Seconds(0.3);
    EXPECT_EQ(StackSize(), 0);
    EXPECT_FALSE(Button3("Daily")->choosed);
}

TEST_F(TopBarSceneTest, ThePaintTabsTipGoesOnTheTabsFirstClickAndLeavesItSelected) {
    OpenSeen();
    const std::string tab = "Canvas/Tabs/PaintTab";
    ASSERT_NE(GameObject::Find(tab + "/Tip"), nullptr);
    ThreeStateButton* paint = GameObject::Find(tab)->GetComponent<ThreeStateButton>();
    paint->_button->onClick().Invoke();
    Frames(2);
    EXPECT_EQ(GameObject::Find(tab + "/Tip"), nullptr);
    EXPECT_TRUE(paint->choosed);
}

TEST_F(TopBarSceneTest, TheChangeCarTipShowsTheOtherPageAndGoes) {
    OpenSeen();
    Garage* garage = Garage::single.get();
    ASSERT_EQ(garage->nowCarType, Garage::CarType::Car);
    GameObject::Find("Canvas/ChangeCarTip")->GetComponent<engine::Button>()->onClick().Invoke();
    Seconds(0.3);
    EXPECT_EQ(garage->nowCarType, Garage::CarType::Plane);
    // The toggle must follow the page, or it would show the car side while the plane page is open.
    EXPECT_TRUE(garage->changeCarToggle->isOn());
    EXPECT_EQ(GameObject::Find("Canvas/ChangeCarTip"), nullptr);
}

TEST_F(TopBarSceneTest, TheBackKeyHidesTheLevelMapBeforeTheExitDialog) {
    PlayerPrefs::SetInt("firstEnter", 1);
    // Installed before the garage loads, so injected keys have a system to arrive in from the
    // first frame.
    InputSystem::Install();
    OpenSeen();
    LevelAndScenePanelControl* map = LevelAndScenePanelControl::instance();
    ASSERT_NE(map, nullptr);
    map->Show();
    Seconds(0.5);
    // One full key stroke: down for a frame, then up. The release makes the second call a new
    // press rather than a key still held.
    auto escape = [this] {
        InputSystem::InjectKey(KeyCode::Escape, true);
        Frames(1);
        InputSystem::InjectKey(KeyCode::Escape, false);
        Seconds(0.3);
    };
    // The same key does two things in turn: the first stroke is used up by the open map, and only
    // the second reaches the exit dialog.
    escape();
    EXPECT_FALSE(map->isShow);
    EXPECT_EQ(GameObject::Find(CheckExitGame::kDialogName), nullptr) << "the exit dialog opened over the map";
    escape();
    EXPECT_NE(GameObject::Find(CheckExitGame::kDialogName), nullptr) << "with the map gone the back key asks to exit";
}

TEST_F(TopBarSceneTest, TheGoneBarLeavesNoListenerOnTheDailyBonus) {
    OpenSeen();
    // OnGetReward is static and outlives the scene, so a bar that did not take its listener off
    // would still be called after its destruction.
    EXPECT_EQ(DailyBonusControl::OnGetReward.listenerCount(), 1);
    ASSERT_TRUE(SceneManager::LoadScene("Cover"));
    Frames(2);
    EXPECT_EQ(TopBarW::_instance.get(), nullptr);
    EXPECT_EQ(DailyBonusControl::OnGetReward.listenerCount(), 0);
    DailyBonusControl::OnGetReward.Invoke();  // a claim landing after the garage went
    // Longer than the 3 s delay of the light, so that work left waiting by the departed bar would
    // come due within this test.
    Seconds(3.5);
    OpenSeen();  // a later garage listens once
    // Still 1 and not 2: listeners do not pile up from one garage to the next.
    EXPECT_EQ(DailyBonusControl::OnGetReward.listenerCount(), 1);
}
