// The shipped mode screen from the garage: PLAY pushes it, the career is selected, a
// free ride is unlocked with coins through the unlock panel and played.
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "framework/shell/Loading.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "framework/widget/WidgetManager.h"
#include "meta/daily/DailyBonusControl.h"
#include "meta/daily/DailyDay.h"
#include "meta/modes/ModeSelect.h"
#include "meta/modes/ModeSelect_FreeRide.h"
#include "meta/unlock/UnlockTypePanel.h"
#include "tests/meta/modes/ModesFixture.h"

using namespace engine;
using modestest::ModesTest;

// The tests use the mode screen as a player would, pressing buttons found by path and letting
// delays and tweens run out after each press. SetUp prepares the renderer, the build list and the
// daily key before it loads the garage, and TearDown removes dialogs, holder and renderer before
// the base class cleans up. Paths that begin with "ModeSelectPanel/" work only once Canvas/Play
// has pushed the screen. Results are checked on the widgets and also in PlayerPrefs, the player
// record and the mode data.
class ModeScreenTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        // Installed before the scene loads, so that the scene runs without drawing.
        Renderer::Install(std::make_unique<NullRenderer>());
        SceneManager::SetBuildList({"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"});
        // loadName is static and may still hold a name from an earlier test, while the tests here
        // take an empty name to mean that nothing was loaded.
        Loading::loadName.clear();
        // Today's daily panel was seen: it would open over these screens 2 s after the start.
        engine::PlayerPrefs::SetInt(DailyBonusControl::kFirstEnterKey, DailyDay::Today());
        ASSERT_TRUE(SceneManager::LoadScene("Garage"));
        Frames(2);
    }
    void TearDown() override {
        InfoWindowsCtrl::ClearInfo();
        DropHolder();
        Renderer::Uninstall();
        ModesTest::TearDown();
    }
    // The object at the path: below the pushed mode screen for "ModeSelectPanel/...", else from
    // the scene's roots.
    static GameObject* At(const std::string& path) {
        const std::string screen = "ModeSelectPanel/";
        // The prefix only marks where to search. It is cut off before the lookup, so the pushed
        // object need not have that name.
        if (path.rfind(screen, 0) != 0) return GameObject::Find(path);
        // The first screen found is used, so an old screen must be gone before a new one is
        // searched.
        auto all = FindObjectsOfType<ModeSelect>();
        if (all.empty()) return nullptr;
        Transform* t = all.front()->transform()->Find(path.substr(screen.size()));
        return t ? t->gameObject() : nullptr;
    }
    // Clicks the button of the object at the path.
    void Click(const std::string& path) {
        GameObject* go = At(path);
        ASSERT_NE(go, nullptr) << path;
        // Tests the whole chain of parents, so a button under a hidden group cannot be clicked
        // this way.
        ASSERT_TRUE(go->activeInHierarchy()) << path;
        Button* b = go->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        b->onClick().Invoke();
        Seconds(0.4);  // button delays and tweens
    }
    bool ActiveAt(const std::string& path) {
        GameObject* go = At(path);
        // A missing object gives false just like a hidden one, so a false result does not prove
        // that the path exists.
        return go && go->activeInHierarchy();
    }
    // Searches anew on each call. A pointer kept from before the screen was popped must not be
    // used afterwards.
    ModeSelect* Screen() {
        auto all = FindObjectsOfType<ModeSelect>();
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(ModeScreenTest, CoinsUnlockTheFreeCarOnTheShippedScreenAndPlayLoadsTheRide) {
    EXPECT_EQ(GameObject::FindWithTag("Parent"), GameObject::Find("Canvas"));
    Click("Canvas/Play");
    ModeSelect* screen = Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->modeList.size(), 3u);
    EXPECT_EQ(screen->currentModeButton->modeName, "Career");
    EXPECT_TRUE(ActiveAt("ModeSelectPanel/ControlsCareer/Play"));
    EXPECT_TRUE(ActiveAt("ModeSelectPanel/Modes/Career/Current"));
    EXPECT_TRUE(ActiveAt("ModeSelectPanel/Modes/Free Car/Lock"));
    EXPECT_TRUE(ActiveAt("ModeSelectPanel/Modes/Free Plane/Lock"));
    auto* panel = At("ModeSelectPanel/UnlockPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->localScale(), Vector3(0, 0, 0));  // snapped hidden at start

    Click("ModeSelectPanel/Modes/Free Car");
    EXPECT_EQ(screen->currentModeButton->modeName, "Free Car");
    // The choice is stored on selection, before anything is unlocked or played. The next test
    // relies on this when it reopens the screen.
    EXPECT_EQ(PlayerPrefs::GetInt("LastChooseModeIndex"), 1);
    // A locked mode offers Unlock in place of Play; after the purchase below the two change
    // places.
    EXPECT_FALSE(ActiveAt("ModeSelectPanel/ControlsFreeCar/Play"));
    EXPECT_TRUE(ActiveAt("ModeSelectPanel/ControlsFreeCar/Unlock"));
    EXPECT_EQ(At("ModeSelectPanel/Description")->GetComponent<Text>()->text(), "Unlock Free Car Now?");
    EXPECT_EQ(At("ModeSelectPanel/UnlockPanel/Methods/Coin/Price")->GetComponent<Text>()->text(), "1,500");
    EXPECT_FALSE(ActiveAt("ModeSelectPanel/UnlockPanel/Methods/Gift"));

    Click("ModeSelectPanel/ControlsFreeCar/Unlock");
    // The panel opens and closes by scale, from 0 to 1 and back, so its scale is checked and not
    // its active flag.
    EXPECT_EQ(panel->transform()->localScale(), Vector3(1, 1, 1));
    // The shipped hub never has an advertisement.
    Click("ModeSelectPanel/UnlockPanel/Methods/WatchAd");
    ASSERT_NE(InfoWindowsCtrl::sington(), nullptr);
    EXPECT_EQ(InfoWindowsCtrl::sington()->info->text(), "No Ad Available!\nPLEASE CHECK YOUR INTERNET CONNECTION.");
    // The dialog is cleared and given a frame before the purchase, so that the coin click starts
    // without it.
    InfoWindowsCtrl::ClearInfo();
    Frames(1);

    // Read just before paying, so the check is on the difference of 1500 and not on what a new
    // player starts with.
    const int money = Player()->money();
    ASSERT_GE(money, 1500);  // a new player can pay for the car ride
    Click("ModeSelectPanel/UnlockPanel/Methods/Coin");
    EXPECT_EQ(Player()->money(), money - 1500);
    // The unlock is kept both in PlayerPrefs and in the player record, and the two must agree.
    EXPECT_EQ(PlayerPrefs::GetInt("ModeData_FreeMode1_unlock"), 1);
    EXPECT_EQ(Player()->FreeMode1(), 1);
    EXPECT_EQ(panel->transform()->localScale(), Vector3(0, 0, 0));  // closed by the success event
    EXPECT_TRUE(ActiveAt("ModeSelectPanel/ControlsFreeCar/Play"));
    EXPECT_FALSE(ActiveAt("ModeSelectPanel/ControlsFreeCar/Unlock"));
    EXPECT_FALSE(ActiveAt("ModeSelectPanel/Modes/Free Car/Lock"));
    // Paying for the car must leave the plane locked.
    EXPECT_TRUE(ActiveAt("ModeSelectPanel/Modes/Free Plane/Lock"));
    EXPECT_EQ(At("ModeSelectPanel/Description")->GetComponent<Text>()->text(), "Free Car Unlocked");

    Click("ModeSelectPanel/ControlsFreeCar/Play");
    EXPECT_EQ(PlayerPrefs::GetInt("ModeTypes"), 1);
    EXPECT_EQ(Loading::loadName, "ingame");
    // The first entry is noted in the mode data and under the key that decides the garage's free
    // ride hint.
    EXPECT_TRUE(Holder()->GetModeData(ModeTypes::FreeMode1)->haveEnteredFreeMode);
    EXPECT_EQ(PlayerPrefs::GetInt("HaveEnteredFreeMode"), 1);
}

TEST_F(ModeScreenTest, ALockedRideCannotBePlayedAndTheLastChoiceIsReopened) {
    Click("Canvas/Play");
    Click("ModeSelectPanel/Modes/Free Plane");
    ModeSelect* screen = Screen();
    ASSERT_NE(screen, nullptr);
    // Cleared so that the message found below can only come from the call that follows.
    log.Clear();
    // Called directly because Click insists on an active button, and a locked mode hides its play
    // control.
    screen->OnPlayCurrentSeelctMode();  // a tap reaching the hidden play control
    EXPECT_TRUE(log.HasContaining("Mode Free Plane is locked"));
    EXPECT_TRUE(Loading::loadName.empty());
    EXPECT_EQ(PlayerPrefs::GetInt("ModeTypes", 0), 0);
    // Back pops the screen; opening it again selects the last choice.
    Click("ModeSelectPanel/Back");
    // Added to the 0.4 s in Click so that the popped screen is gone; otherwise the lookup could
    // return it instead of the new one.
    Seconds(0.5);
    Click("Canvas/Play");
    screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentModeButton->modeName, "Free Plane");
}

TEST_F(ModeScreenTest, WithoutEnoughCoinsTheDialogOffersTheShop) {
    Click("Canvas/Play");
    Click("ModeSelectPanel/Modes/Free Plane");
    Click("ModeSelectPanel/ControlsFreePlane/Unlock");
    // Enough for the car at 1,500 but not for the plane. It is set with the panel already open, so
    // the purchase has to use the balance at the moment of paying.
    Player()->set_money(2999);
    Click("ModeSelectPanel/UnlockPanel/Methods/Coin");
    // A refused purchase must change neither the balance nor the unlock.
    EXPECT_EQ(Player()->money(), 2999);
    EXPECT_FALSE(Holder()->GetModeData(ModeTypes::FreeMode2)->unlock);
    InfoWindowsCtrl* dialog = InfoWindowsCtrl::sington();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->info->text(), "Not enough cash!\nDo you want to buy some?");
    // Answers the dialog directly, and the wait that follows gives the shop time to open.
    dialog->OnYes();
    Seconds(0.5);
    auto* manager = Orvix::Widget::WidgetManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The shop has to be the top widget; being open underneath another would not do.
    EXPECT_TRUE(manager->CheckTopWidget(Orvix::Widget::WidgetName::ShopPanel));
}
