// The shipped "Garage" scene with the build's records: the pages, browsing, buying, upgrading,
// paint and wheel previews, and the way into play.
#include <functional>
#include <map>

#include "engine/audio/AudioManager.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/GDEDataManager.h"
#include "framework/shell/Loading.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "framework/widget/ThreeStateButton.h"
#include "framework/widget/WidgetManager.h"
#include "gameplay/vehicles/PartyBus.h"
#include "engine/ui/RecyclingScroller.h"
#include "meta/garage/BuyCarControl.h"
#include "meta/garage/CarItemsView.h"
#include "meta/garage/PaintItemControl.h"
#include "meta/garage/CarTouchRota.h"
#include "meta/garage/Garage.h"
#include "meta/garage/ShowCarCameraInfo.h"
#include "meta/rewardads/WatchAdToUnlockItem.h"
#include "meta/unlock/UnlockTypePanel.h"
#include "meta/modes/ModeSelect.h"
#include "meta/modes/ModeSelectBaseButton.h"
#include "tests/meta/ShippedSceneTest.h"

using namespace engine;

namespace garagetest {
// Counts the garage's bus posts.
class PostCounter : public MonoBehaviour {
    PR_TYPE(PostCounter, MonoBehaviour)
public:
    // Static, so a test can read the counts without holding the component, and so they outlive one
    // test unless cleared. Indexing a message that was never posted creates an entry of zero,
    // which lets a test compare any name directly.
    static inline std::map<std::string, int> counts;
    void FreashPartyBusSurface() { ++counts["FreashPartyBusSurface"]; }
    void FreashPartyBusSurface_Temp_Wheel() { ++counts["FreashPartyBusSurface_Temp_Wheel"]; }
    void FreashPartyBusSurface_Temp_Paint() { ++counts["FreashPartyBusSurface_Temp_Paint"]; }
    void ResetCamera() { ++counts["ResetCamera"]; }
    // The observer is added by message name alone, so each name here needs a handler of the same
    // name registered in PR_REGISTER below. Counting a further message takes a method, a
    // registration and an entry in this list.
    void Start() override {
        for (const char* m : {"FreashPartyBusSurface", "FreashPartyBusSurface_Temp_Wheel", "FreashPartyBusSurface_Temp_Paint",
                              "ResetCamera"})
            NotificationCenter::DefaultCenter()->AddObserver(this, m);
    }
};
}  // namespace garagetest

PR_REGISTER(garagetest::PostCounter) {
    type.Method("FreashPartyBusSurface", &garagetest::PostCounter::FreashPartyBusSurface);
    type.Method("FreashPartyBusSurface_Temp_Wheel", &garagetest::PostCounter::FreashPartyBusSurface_Temp_Wheel);
    type.Method("FreashPartyBusSurface_Temp_Paint", &garagetest::PostCounter::FreashPartyBusSurface_Temp_Paint);
    type.Method("ResetCamera", &garagetest::PostCounter::ResetCamera);
}

using garagetest::PostCounter;

class GarageSceneTest : public scenetest::ShippedSceneTest {
protected:
    // The base fixture is set up first. The counts are cleared because the static map would
    // otherwise carry the previous test's posts into this one.
    void SetUp() override {
        ShippedSceneTest::SetUp();
        PostCounter::counts.clear();
    }
    // Loads the scene and returns its Garage, which may be null, so tests assert on the result
    // before using it. Records and preferences that the opening should react to have to be set
    // before this call. It can be called again in the same test after another scene was loaded.
    Garage* Open() {
        EXPECT_TRUE(SceneManager::LoadScene("Garage"));
        Frames(2);
        // A new counter is made on every opening, and the time run below lets its Start subscribe.
        // The counts are then cleared, so what the opening itself posts is left out and a test
        // sees the posts of its own actions, starting from zero.
        GameObject::Create("PostCounter")->AddComponent<PostCounter>();
        Seconds(0.3);  // the delayed page switch and the tweens
        PostCounter::counts.clear();
        return Garage::single.get();
    }
    static std::shared_ptr<GDECarData> Car(const std::string& key) { return Record<GDECarData>(key); }
    static std::shared_ptr<GDEItemData> Item(const std::string& key) { return Record<GDEItemData>(key); }
    // A fatal failure inside PressButton only leaves PressButton, so it is checked here before any
    // time is run. The 0.4 s lets the scale tweens that a press starts reach their end before
    // Shown or Hidden is asked.
    void Click(const std::string& path) {
        PressButton(path);
        if (HasFatalFailure()) return;
        Seconds(0.4);
    }
    // Visibility is judged by scale, not by the active flag. In the middle of a tween the scale is
    // neither 1 nor 0, so both Shown and Hidden are false; let the tween finish before asking.
    static bool Shown(const std::string& path) { return ScaledTo(path, Vector3(1, 1, 1)); }
    static bool Hidden(const std::string& path) { return ScaledTo(path, Vector3(0, 0, 0)); }
    // Goes through the toggle, as a player's tap would, instead of calling the garage. The page
    // changes after a short delay, so a check made without this wait could still see the old page.
    void Switch(Garage* g, bool aircraft) {
        g->changeCarToggle->set_isOn(aircraft);
        Seconds(0.3);
    }
    void PlayInMode(ModeTypes mode);
    // The tab's red dot is active (it is found through the tabs, as a hidden one is not found by name).
    bool DotOn(const std::string& tab) {
        GameObject* tabs = GameObject::Find("Canvas/Tabs");
        Transform* dot = tabs ? tabs->transform()->Find(tab + "/RedDot") : nullptr;
        // A missing dot is reported as a failure and then read as off. EXPECT is used because the
        // fatal ASSERT form cannot be used in a function that returns a value.
        EXPECT_NE(dot, nullptr) << tab;
        return dot && dot->gameObject()->activeSelf();
    }
    // Returns the index of the one active stand, or -1 when none or more than one is active. With
    // stands 1 and 2 both active the count is 2 and the result is -1, so comparing with an index
    // also proves that the other stands are hidden. Null handles are skipped.
    static int ActiveShow(const std::vector<Handle<GameObject>>& shows) {
        int active = -1, count = 0;
        for (size_t i = 0; i < shows.size(); ++i)
            if (shows[i].get() && shows[i]->activeSelf()) active = static_cast<int>(i), ++count;
        return count == 1 ? active : -1;
    }
};

// The two chosen vehicles sit at different places in their lists, car3 at index 2 and plane2 at
// index 1. A page that reused the other page's index would show the wrong vehicle and fail here.
TEST_F(GarageSceneTest, OpensOnTheChosenCarAndEachPageKeepsItsOwnChoice) {
    Car("car3")->set_isunlcok(true);
    Car("plane2")->set_isunlcok(true);
    Player()->set_nowCar("car3");
    Player()->set_nowPlane("plane2");
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->cars_Car.size(), 8u);
    ASSERT_EQ(g->cars_Plane.size(), 8u);
    EXPECT_EQ(g->nowCarType, Garage::CarType::Car);
    EXPECT_EQ(g->GetNowCar()->Key(), "car3");
    EXPECT_EQ(ActiveShow(g->carShows_Car), 2);
    EXPECT_NE(g->carShows_Car[2]->GetComponent<PartyBus>(), nullptr);  // the generated stand model
    EXPECT_EQ(g->carShows_Car[2]->GetComponent<Rigidbody>(), nullptr);

    Switch(g, true);
    EXPECT_EQ(g->nowCarType, Garage::CarType::Plane);
    EXPECT_EQ(g->GetNowCar()->Key(), "plane2");  // not the aircraft at the car's index
    EXPECT_EQ(ActiveShow(g->carShows_Plane), 1);
    // Only the stand of the page in view may be turned by the player, so the switch has to clear
    // the flag on one stand as well as set it on the other.
    EXPECT_FALSE(g->CarTouchRota_Car->canRota);
    EXPECT_TRUE(g->CarTouchRota_Plane->canRota);

    Switch(g, false);
    EXPECT_EQ(g->GetNowCar()->Key(), "car3");
    EXPECT_EQ(Player()->nowCar(), "car3");
    EXPECT_EQ(Player()->nowPlane(), "plane2");
}

TEST_F(GarageSceneTest, ALockedCarShowsBothLocksAndSwitchingPageReturnsToTheOwnedChoice) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(Hidden("Canvas/CarLock"));
    EXPECT_TRUE(Hidden("Canvas/CarLock_Play"));
    // The argument is an index into the page's list, counted from 0, so 3 is the fourth car. It
    // stands in for the end of a drag on the carousel.
    g->BuyCarDragEnd(3);  // car4, locked
    Seconds(0.4);
    EXPECT_TRUE(g->isnowPageLock);
    EXPECT_TRUE(Shown("Canvas/CarLock"));
    EXPECT_TRUE(Shown("Canvas/CarLock_Play"));
    EXPECT_EQ(PostCounter::counts["ResetCamera"], 1);
    g->FreashPage();
    EXPECT_EQ(PostCounter::counts["ResetCamera"], 2);  // on every refresh while locked

    // Leaving the page and coming back drops the browsed car4, because browsing a locked car does
    // not change the chosen one in the player's record.
    Switch(g, true);
    Switch(g, false);
    EXPECT_EQ(g->GetNowCar()->Key(), "car1");
    EXPECT_EQ(Player()->nowCar(), "car1");
    // Read from the preferences and not from the record, to see what was really saved. An empty
    // string is accepted too, since a choice that never changed need not have been written.
    const std::string stored = PlayerPrefs::GetString("UserData_nowCar");
    EXPECT_TRUE(stored.empty() || stored == "car1") << stored;  // the locked car4 is never written
    EXPECT_TRUE(Hidden("Canvas/CarLock"));
}

TEST_F(GarageSceneTest, BuyingWithExactlyThePriceOwnsTheCarAndAPurchaseNeverChargesTwice) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    g->BuyCarDragEnd(1);  // car2
    const int price = g->GetNowCar()->money();
    // Exactly the price is the edge of the comparison: the purchase must be allowed and leave 0
    // coins. The price comes from the record, so the test follows a change of the data.
    Player()->set_money(price);
    Click("Canvas/CarLock/Buy");
    EXPECT_EQ(Player()->money(), 0);
    EXPECT_TRUE(Car("car2")->isunlcok());
    EXPECT_TRUE(Hidden("Canvas/CarLock"));
    EXPECT_TRUE(Hidden("Canvas/CarLock_Play"));

    // A tap that reaches the covered buy control of an owned car.
    Player()->set_money(price);
    // BuyCar is called directly because the button is hidden by now. There are coins enough for a
    // second purchase, so the unchanged money shows that ownership stopped it and not a lack of
    // coins. The cleared log ties the message to this call.
    log.Clear();
    g->BuyCar();
    EXPECT_EQ(Player()->money(), price);
    EXPECT_TRUE(log.HasContaining("car2 is owned already"));
}

TEST_F(GarageSceneTest, UpgradesPayPerLevelAndStopAtFive) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    auto car = g->GetNowCar();
    const int price = car->upDateMoney();
    // Each row gives the level and coins before one tap and those wanted after it. In "four to
    // five" the player has price + 7, pays price and keeps 7. The price is read once above, so the
    // rows rely on it being the same at every level.
    struct Case {
        const char* what;
        int level, money;
        int wantLevel, wantMoney;
        bool dialog;
    } cases[] = {
        {"one coin short", 2, price - 1, 2, price - 1, true},
        {"exact price", 2, price, 3, 0, false},
        {"four to five", 4, price + 7, 5, 7, false},
        {"at five", 5, price, 5, price, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the dialog of the case before; without this, the "one coin short" dialog could
        // be taken for one opened by "exact price".
        InfoWindowsCtrl::ClearInfo();
        car->set_nowLevel(c.level);
        Player()->set_money(c.money);
        // The level and coins were written straight into the records, so the page is refreshed
        // before the tap to work from the new values.
        g->FreashPage();
        g->OnClickUpdate();
        Seconds(0.4);
        EXPECT_EQ(Car("car1")->nowLevel(), c.wantLevel);
        EXPECT_EQ(Player()->money(), c.wantMoney);
        InfoWindowsCtrl* dialog = InfoWindowsCtrl::sington();
        // No dialog object at all and an inactive one both count as "no dialog", hence the null
        // check before the object is asked.
        EXPECT_EQ(dialog != nullptr && dialog->gameObject()->activeInHierarchy(), c.dialog);
        if (c.dialog && dialog) EXPECT_EQ(dialog->info->text(), "Not enough cash!\nDo you want to buy some?");
    }
    // At level 5 the upgrade controls are gone and the speed bar is full for this car.
    EXPECT_TRUE(Hidden("Canvas/UpgradeButton"));
    // These checks depend on the last row of the table, which leaves car1 at level 5. Current
    // speed and top speed must then be equal on both pairs of bars.
    EXPECT_FLOAT_EQ(g->speedLevel->value(), g->speedMaxLevel->value());
    EXPECT_FLOAT_EQ(g->speedLevel2->value(), g->speedMaxLevel2->value());
    // The bar's range holds the page's fastest car, so a km/h speed does not overflow it.
    EXPECT_LE(g->speedMaxLevel->value(), g->speedMaxLevel->maxValue());
    // A maximum above 1 shows that the bar was given a range in speed units and is not left at a 0
    // to 1 range.
    EXPECT_GT(g->speedMaxLevel->maxValue(), 1.0f);
}

TEST_F(GarageSceneTest, TheAdvertUpgradeAddsOneLevelWhenTheAdvertPays) {
    // The scripted hub takes the place of a real advert service. It holds the reward back until
    // Reward is called, so a test can look at the state both while the advert is running and after
    // it has paid.
    SDKManager::RegisterHubType(&modestest::ScriptedHub::StaticType());
    modestest::ScriptedHub::ready = true;
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    const int money = Player()->money();
    Click("Canvas/UpgradeButton/UpgradeAd");
    EXPECT_EQ(Car("car1")->nowLevel(), 0);  // nothing before the reward
    modestest::ScriptedHub::Reward();
    EXPECT_EQ(Car("car1")->nowLevel(), 1);
    EXPECT_EQ(Player()->money(), money);
}

TEST_F(GarageSceneTest, ALockedPaintTriedOnIsDroppedWhenTheGarageOpensAgain) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    // The second argument tells paint (true) from wheel (false). A locked item changes only the
    // temporary choice and posts the temporary message; the committed paint stays as it was.
    g->PickItem(Item("car1_Paint2"), true);
    EXPECT_EQ(Car("car1")->temppaint()->Key(), "car1_Paint2");
    EXPECT_EQ(Car("car1")->nowpaint()->Key(), "car1_Paint1");
    EXPECT_EQ(PostCounter::counts["FreashPartyBusSurface_Temp_Paint"], 1);

    // Going through another scene makes the next Open a real reload of the garage. The preview was
    // put into the car's record, so the garage has to set it back to the committed paint when it
    // opens.
    SceneManager::LoadScene("Cover");
    Frames(2);
    g = Open();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Car("car1")->nowpaint()->Key(), "car1_Paint1");
    EXPECT_EQ(Car("car1")->temppaint()->Key(), "car1_Paint1");
}

TEST_F(GarageSceneTest, AnOwnedWheelCommitsAtOnceAndALockedOneIsOnlyPreviewed) {
    Item("car1_Wheel3")->set_isunlcok(true);
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    g->PickItem(Item("car1_Wheel3"), false);
    // The preference is read directly, which shows that picking an owned wheel saves it at once.
    // The plain surface message goes with such a commit, the _Temp_ ones with a preview.
    EXPECT_EQ(PlayerPrefs::GetString("car1_nowwheel"), "car1_Wheel3");
    EXPECT_EQ(PostCounter::counts["FreashPartyBusSurface"], 1);

    g->PickItem(Item("car1_Wheel4"), false);
    EXPECT_EQ(PostCounter::counts["FreashPartyBusSurface_Temp_Wheel"], 1);
    EXPECT_EQ(Car("car1")->nowwheel()->Key(), "car1_Wheel3");
    EXPECT_EQ(Car("car1")->tempwheel()->Key(), "car1_Wheel4");
    // The number follows the previewed wheel, not the committed one: car1_Wheel4 is item 3 in the
    // list, while the committed car1_Wheel3 would give 2.
    EXPECT_EQ(g->GetNowWheelNumber(), 3);
}

TEST_F(GarageSceneTest, APreviewOutsideTheVehiclesListShowsTheFirstItem) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    g->GetNowCar()->set_temppaint(Item("car2_Paint3"));  // saved data naming another car's paint
    // -1 means that the paint is not in the vehicle's list. It must not be used as an index, which
    // is why the click below falls back to item 0. That also replaces the foreign paint in the
    // record with car1's own first one.
    EXPECT_EQ(g->GetNowPaintNumber(), -1);
    log.Clear();
    g->PaintClick();
    EXPECT_TRUE(log.HasContaining("not in its list; showing item 0"));
    EXPECT_EQ(Car("car1")->temppaint()->Key(), "car1_Paint1");
}

TEST_F(GarageSceneTest, ItemCellsBuyWithExactCoinsAndDecliningTheShortfallAnnouncesTheItemAgain) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    // The cell is made on its own, outside any carousel. Its type and data are all it is given, so
    // the purchase is tested without scrolling or a list.
    auto* cell = GameObject::Create("Cell")->AddComponent<CarItemsView>();
    cell->type = ItemType::paint;
    cell->SetData(Item("car1_Paint3"));
    const int price = cell->_data->money();

    Player()->set_money(price - 1);
    cell->BuyYes();
    InfoWindowsCtrl* dialog = InfoWindowsCtrl::sington();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->info->text(), "Not enough cash!\nDo you wanna buy some?");
    dialog->OnNo();  // runs the cell's click: the item is announced (previewed) again
    Frames(1);
    EXPECT_EQ(Car("car1")->temppaint()->Key(), "car1_Paint3");
    EXPECT_EQ(Player()->money(), price - 1);
    InfoWindowsCtrl::ClearInfo();

    Player()->set_money(price);
    cell->BuyYes();
    EXPECT_EQ(Player()->money(), 0);
    EXPECT_TRUE(Item("car1_Paint3")->isunlcok());
    // Buying also commits: the paint that was only previewed after the declined dialog is now the
    // car's chosen paint, with no further pick.
    EXPECT_EQ(Car("car1")->nowpaint()->Key(), "car1_Paint3");
    Player()->set_money(price);
    cell->BuyYes();  // owned already: not charged again
    EXPECT_EQ(Player()->money(), price);
}

// PLAY opens the mode screen; a mode button ends in the garage's hand-off to play.
void GarageSceneTest::PlayInMode(ModeTypes mode) {
    // Level 4 is used because it differs from 1. After a career play it must still be 4 and after
    // a free ride it must be 1, so the two outcomes can be told apart.
    Player()->set_nowlevel(4);
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    Click("Canvas/Play");
    EXPECT_FALSE(FindObjectsOfType<ModeSelect>().empty());
    // The mode is set by hand and the shared play step is called directly, which covers what a
    // mode button leads to without depending on the layout of the mode screen.
    ModeInfo::GetSington()->set_nowModeType(mode);
    ModeSelectBaseButton::OnModePlay();
    EXPECT_EQ(Loading::loadName, "ingame");
}

TEST_F(GarageSceneTest, TheFirstCareerPlayGoesStraightToTheLevelAndIsRemembered) {
    PlayInMode(ModeTypes::LevelMode);
    EXPECT_EQ(PlayerPrefs::GetInt("firstEnter"), 1);
    EXPECT_EQ(Player()->nowlevel(), 4);
}

TEST_F(GarageSceneTest, AFreeRidePlayStartsFromLevelOne) {
    // A free ride leaves the first-entry flag at 0, so a later career play still counts as the
    // first one.
    PlayInMode(ModeTypes::FreeMode1);
    EXPECT_EQ(Player()->nowlevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("firstEnter"), 0);
}

TEST_F(GarageSceneTest, PlayWithALockedVehicleRememberedDoesNothing) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    // The page in view is the cars page with an owned car. The locked vehicle is on the other
    // page, so this passes only if the play step checks the remembered vehicle of both pages.
    g->nowCar_Plane = 2;  // plane3, locked, remembered by a browse
    log.Clear();
    g->OnModePlay();
    EXPECT_TRUE(Loading::loadName.empty());
    EXPECT_TRUE(log.HasContaining("a remembered vehicle is locked"));
    EXPECT_EQ(Player()->nowPlane(), "plane1");
}

TEST_F(GarageSceneTest, ResetCameraTurnsTheStandBackByLessThanATurn) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    CarTouchRota* rota = g->CarTouchRota_Car.get();
    ASSERT_NE(rota, nullptr);
    // The stand's own turning makes the angle fall, so an angle below zero after opening proves
    // that it has moved.
    EXPECT_LT(rota->angle.y, 0.0f);  // it turns by itself
    // Two full turns and 5 degrees: -725 + 2 * 360 = -5. Whole turns are dropped before the stand
    // goes back, so it does not spin through them.
    rota->nowAngle.y = -725;
    rota->ResetCamera();
    EXPECT_FLOAT_EQ(rota->nowAngle.y, -5);
    EXPECT_EQ(rota->angle, rota->oldAngle);
}

TEST_F(GarageSceneTest, CarouselArithmeticOnTheShippedLists) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    RecyclingScroller* cars = g->buyCarScroller.get();
    RecyclingScroller* paints = g->paintScroller.get();
    ASSERT_NE(cars, nullptr);
    ASSERT_NE(paints, nullptr);
    // The expected indices below are worked out from these two values: each list is repeated three
    // times, and the centre cell is two places after the first one in view. If the scene changes
    // either, the numbers in the table have to change with it.
    ASSERT_EQ(paints->dataNumberMuti, 3);
    ASSERT_EQ(paints->centerNumber, 2);
    // Five paints three times over; eight cars three times over.
    EXPECT_EQ(paints->NumberOfCells(), 15);
    EXPECT_EQ(cars->NumberOfCells(), 24);
    // Data index 12 lies in the third copy of the five paints: 12 mod 5 = 2, the third paint. The
    // cell's name holds both the data index and the item number.
    auto* cell = dynamic_cast<CarItemsView*>(g->paintItemControl->GetCellView(paints, 12, 12));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->number, 2);
    EXPECT_EQ(cell->gameObject()->name(), "Cell_12_2");
    EXPECT_EQ(cell->_data->Key(), "car1_Paint3");

    // The expected index is that of the first cell in view, two before the centre. Paint 0 is 0 +
    // 5 - 2 = 3, vehicle 0 is 0 + 24 - 2 = 22, and vehicle 5 is 5 + 24 - 2 = 27, which wraps to 3.
    // Adding 2 and taking the item count as modulus gives the item back: (22 + 2) mod 8 = 0.
    struct Jump {
        const char* what;
        RecyclingScroller* list;
        std::function<void()> jump;
        int dataIndex;
    } jumps[] = {
        {"paint item 0", paints, [&] { g->paintItemControl->JumpTo(0); }, 3},
        {"vehicle item 0", cars, [&] { g->CarControl->JumpTo(0); }, 22},
        {"vehicle item 5", cars, [&] { g->CarControl->JumpTo(5); }, 27 % 24},
    };
    for (const Jump& j : jumps) {
        SCOPED_TRACE(j.what);
        j.jump();
        EXPECT_FLOAT_EQ(j.list->scrollPosition(), j.list->PositionForDataIndex(j.dataIndex, 0, 0, true));
        // The centre cell (two after the first one in view) shows the item jumped to.
        const auto active = j.list->activeCellViews();
        // Guards the indexing below, which reads view 0 and possibly view 1.
        ASSERT_GE(active.size(), 4u);
        // The list may keep a spare view before the visible part. With cells 113 long, cell 2 ends
        // at 339; at scroll position 339 it is just out of view, so the first visible cell is the
        // next one. The small tolerance absorbs float rounding.
        int firstInView = active[0]->cellIndex * 113 + 113 <= j.list->scrollPosition() + 1e-3f ? 1 : 0;
        EXPECT_EQ(active[firstInView]->dataIndex, j.dataIndex);
    }
    // A carousel holds no more views than it shows plus one on each side.
    for (RecyclingScroller* list : {cars, paints, g->wheelScroller.get()}) EXPECT_LE(list->activeCellViews().size(), 8u);
}

TEST_F(GarageSceneTest, AClickedCellIsCentredAndThenPicked) {
    Item("car1_Paint2")->set_isunlcok(true);
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    g->PaintClick();
    Seconds(0.3);
    RecyclingScroller* paints = g->paintScroller.get();
    auto* cell = dynamic_cast<CarItemsView*>(g->paintItemControl->GetCellView(paints, 1, 1));
    ASSERT_NE(cell, nullptr);
    cell->dataIndex = 1;  // as the list sets it when it shows the cell
    // The click first scrolls the cell to the centre and picks its item afterwards, so both
    // results are checked only once the wait is over.
    cell->OnClick_Jump();
    Seconds(0.4);
    // Data index 1 minus the centre offset 2, wrapped: 14.
    EXPECT_FLOAT_EQ(paints->scrollPosition(), paints->PositionForDataIndex(14, 0, 0, true));
    EXPECT_EQ(Car("car1")->nowpaint()->Key(), "car1_Paint2");  // owned: committed at once

    // The drag pick finds the item among the cells in view.
    g->PaintDragEnd(0);
    EXPECT_EQ(Car("car1")->temppaint()->Key(), "car1_Paint1");
}

TEST_F(GarageSceneTest, AVehicleWithoutPaintsGivesAnEmptyCarousel) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    g->GetNowCar()->set_paint_list({});
    // The list was emptied after the scene had built its carousel, so the view has to be rebuilt
    // before the counts mean anything.
    g->paintItemControl->FreshView(true);
    EXPECT_EQ(g->paintScroller->NumberOfCells(), 0);
    EXPECT_TRUE(g->paintScroller->activeCellViews().empty());
    g->PaintClick();  // no item to pick, nothing to index
    // Wrapping an index by the number of items would be a modulo by zero here. There is no value
    // to compare: running to the end without a crash is the check.
    g->paintItemControl->JumpTo(0);
    Seconds(0.3);
}

TEST_F(GarageSceneTest, RedDotsLightForWhatCanBeHadNow) {
    SDKManager::RegisterHubType(&modestest::ScriptedHub::StaticType());
    struct Case {
        const char* what;
        bool advert;
        int money;
        int level;      // of the shown car1
        int lockedTo;   // cars after car1 up to this index (exclusive) stay locked, the rest are owned
        bool paint, tyre, upgrade, buy;
    } cases[] = {
        // No advert: paint, tyre and upgrade off whatever the coins.
        {"no advert, rich", false, 1000000, 0, 8, false, false, false, true},
        // car2 ("CoinAndWatchAd", 3000) is the only locked one: coins within its price light the dot.
        {"coin vehicle within the coins", false, 3000, 0, 2, false, false, false, true},
        {"coin vehicle one short", false, 2999, 0, 2, false, false, false, false},
        {"advert ready", true, 0, 0, 2, true, true, true, true},
        {"advert ready, level 5", true, 0, 5, 2, true, true, false, true},
        {"nothing locked", true, 0, 0, 1, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modestest::ScriptedHub::ready = c.advert;
        // The car with number i is at index i - 1. With lockedTo 2 only car2 (index 1) stays
        // locked; with 8 all seven after car1 are locked, as the highest index is 7; with 1 none
        // is. Every car is set in each case, since the one before left its own values.
        for (int i = 2; i <= 8; ++i) Car("car" + std::to_string(i))->set_isunlcok(i - 1 >= c.lockedTo);
        Car("car1")->set_nowLevel(c.level);
        Player()->set_money(c.money);
        Garage* g = Open();
        ASSERT_NE(g, nullptr);
        Seconds(0.25);  // at least one refresh
        // The lambda captures this so that it can call the fixture's DotOn. The four dots are read
        // after the same refresh, so they belong to one state of coins, advert and level.
        auto on = [this](const char* tab) { return DotOn(tab); };
        EXPECT_EQ(on("PaintTab"), c.paint);
        EXPECT_EQ(on("WheelTab"), c.tyre);
        EXPECT_EQ(on("UpgradeTab"), c.upgrade);
        EXPECT_EQ(on("BuyCarTab"), c.buy);
        // The scene is left after each case so that the next Open loads it again with the new
        // records, not with a page built from the old ones.
        SceneManager::LoadScene("Cover");
        Frames(2);
    }
}

TEST_F(GarageSceneTest, AWatchAdVehicleTheCoinsCouldBuyNeedsAnAdvertForItsDot) {
    SDKManager::RegisterHubType(&modestest::ScriptedHub::StaticType());
    // With every other car owned, car2 is the only one that could light the dot, so the result
    // speaks for its unlock type alone.
    for (int i = 2; i <= 8; ++i) Car("car" + std::to_string(i))->set_isunlcok(true);
    // car2 sold only by advertisement.
    std::shared_ptr<GDEUnlockTypeData> watch;
    // Fatal on failure, because an empty pointer would otherwise be stored as the car's unlock
    // type below.
    ASSERT_TRUE(GDEDataExtensions::TryGetCustom<GDEUnlockTypeData>("WatchAd", watch));
    Car("car2")->set_isunlcok(false);
    Car("car2")->set_unlockType(watch);
    Player()->set_money(1000000);
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    Seconds(0.25);
    EXPECT_FALSE(DotOn("BuyCarTab"));
    // The advert becomes ready while the garage is already open. The dot must follow without a tap
    // or a reload, which shows that the garage keeps asking at intervals.
    modestest::ScriptedHub::ready = true;
    Seconds(0.25);  // the next refresh
    EXPECT_TRUE(DotOn("BuyCarTab"));
}

TEST_F(GarageSceneTest, AChosenKeyMatchingNoRecordOnAOneVehiclePageShowsThatVehicle) {
    GDEDataExtensions::InitGDEDataManager();
    // A store with one vehicle a page and a chosen car that names none of them.
    ASSERT_TRUE(GDEDataManager::InitFromText(R"({"records": [
        {"key": "UserData", "schema": "UserData", "fields": {"money": 10, "nowCar": "car9", "nowPlane": "plane1"}},
        {"key": "car1", "schema": "Car", "fields": {"isunlcok": true, "toshow": "Show_car1", "speed": 120}},
        {"key": "plane1", "schema": "Car", "fields": {"isunlcok": true, "toshow": "Show_plane1", "speed": 14}}]})"));
    log.Clear();
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->cars_Car.size(), 1u);
    EXPECT_EQ(g->nowCar_Car, 0);
    ASSERT_NE(g->GetNowCar(), nullptr);
    EXPECT_EQ(g->GetNowCar()->Key(), "car1");
    // The index tried is 1, which a list of one car does not hold. On the full page of eight it
    // would be a valid index, so only a page this short reaches the fallback to 0.
    EXPECT_TRUE(log.HasContaining("no car at index 1"));
    // Empty paint and wheel lists: empty carousels and tabs that pick nothing.
    EXPECT_EQ(g->paintScroller->NumberOfCells(), 0);
    g->PaintClick();
    g->WheelClick();
    Seconds(0.3);
}

TEST_F(GarageSceneTest, TheTabsMarkTheChosenOneAndEachTapReachesTheGarageOnce) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    struct Tab {
        const char* object;
        ThreeStateButton* button;
        const char* banner;
    } tabs[] = {
        {"BuyCarTab", g->buyCarButton.get(), "Canvas/Cars"},
        {"PaintTab", g->paintButton.get(), "Canvas/Paints"},
        {"WheelTab", g->wheelButton.get(), "Canvas/Wheels"},
        {"UpgradeTab", g->upgredeButton.get(), "Canvas/UpgardeBanner"},
    };
    for (const Tab& t : tabs) ASSERT_NE(t.button, nullptr) << t.object;
    // A tab counts as chosen only when its flag is set and its selected picture is active, so
    // state and display cannot drift apart unnoticed.
    auto chosen = [&](const Tab& t) { return t.button->choosed && t.button->selectedObj->activeSelf(); };
    // The garage opens on the vehicles.
    for (const Tab& t : tabs) EXPECT_EQ(chosen(t), t.button == g->buyCarButton.get()) << t.object;

    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.object);
        PostCounter::counts.clear();
        Click(std::string("Canvas/Tabs/") + tab.object);
        // Entries are compared by address, which works because both loops go over the same array
        // by reference; a copy in either loop would never match. Each tap is thus checked for
        // turning its own tab and banner on and the other three off.
        for (const Tab& t : tabs) {
            EXPECT_EQ(chosen(t), &t == &tab) << t.object;
            EXPECT_EQ(Shown(t.banner), &t == &tab) << t.banner;
        }
    }
    // Car1's own first paint is owned: one tap on PAINT commits it once, not twice.
    PostCounter::counts.clear();
    // The loop ended on the upgrade tab, so this tap is a real change of tab and not a repeat on
    // the chosen one.
    Click("Canvas/Tabs/PaintTab");
    EXPECT_EQ(PostCounter::counts["FreashPartyBusSurface"], 1);
}

TEST_F(GarageSceneTest, TheSwitchChangesItsPicturesAndTakesTheCameraToTheOtherStand) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->garageButtonImages.size(), 2u);
    ASSERT_EQ(g->garageButtonSprites.size(), 4u);
    Transform* camera = Camera::main()->transform();
    // Returns null when the spot is missing. The two asserts below rule that out before the loop
    // reads targetPosition through it.
    auto spot = [](const char* name) {
        Transform* t = GameObject::Find("Showroom")->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<ShowCarCameraInfo>() : nullptr;
    };
    ASSERT_NE(spot("CameraSpot_Car"), nullptr);
    ASSERT_NE(spot("CameraSpot_Plane"), nullptr);
    // Each image has two pictures, one per page, stored in a row: the index is image * 2, plus 1
    // for aircraft. So aircraft uses 1 and 3, cars 0 and 2. Going to aircraft, back and there
    // again covers both directions and a repeat visit.
    struct Page {
        bool aircraft;
        int sprite0, sprite1;
        const char* spot;
    } pages[] = {{true, 1, 3, "CameraSpot_Plane"}, {false, 0, 2, "CameraSpot_Car"}, {true, 1, 3, "CameraSpot_Plane"}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.spot);
        g->changeCarToggle->set_isOn(p.aircraft);
        // Longer than the wait in Switch, as the camera must have arrived: its position is
        // compared exactly, not within a tolerance.
        Seconds(0.7);
        EXPECT_EQ(g->garageButtonImages[0]->sprite(), Resources::Load<Sprite>(g->garageButtonSprites[p.sprite0]));
        EXPECT_EQ(g->garageButtonImages[1]->sprite(), Resources::Load<Sprite>(g->garageButtonSprites[p.sprite1]));
        EXPECT_EQ(camera->localPosition(), spot(p.spot)->targetPosition);
    }
    // The stands stand apart, so the camera on one does not see the other.
    EXPECT_GT((g->busSpace_Plane->position() - g->busSpace_Car->position()).magnitude(), 20.0f);
}

TEST_F(GarageSceneTest, TheCoverIsHiddenAndTheFuelGaugeShowsTheTank) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->blackwall.get(), nullptr);
    EXPECT_FALSE(g->blackwall->activeSelf());
    GameObject* percent = GameObject::Find("Canvas/FuelGauge/OilPercent");
    ASSERT_NE(percent, nullptr);  // the gauge stays in the garage, career or not
    const std::string text = percent->GetComponent<Text>()->text();
    // Reading the last character of an empty string is undefined, so emptiness has to end the test
    // first.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '%');
}

TEST_F(GarageSceneTest, ALockedPaintOpensTheScenesUnlockPopupWhoseBuyPaysExactlyAndCommits) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    log.Clear();
    Click("Canvas/Tabs/PaintTab");
    // The jump comes before the drag end because the drag pick looks for the item among the cells
    // in view. Together they stand for a player's drag that comes to rest on the third paint.
    g->paintItemControl->JumpTo(2);  // the list snapped on car1_Paint3, locked
    g->PaintDragEnd(2);
    Seconds(0.3);
    WatchAdToUnlockItem* popup = WatchAdToUnlockItem::sington();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(log.HasContaining("No item-unlock popup"));
    EXPECT_EQ(popup->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(popup->info->text(), "Do you wanna unlock this paint?");
    auto item = Item("car1_Paint3");
    EXPECT_EQ(popup->itembuyText->text(), std::to_string(item->money()));
    EXPECT_EQ(Car("car1")->temppaint()->Key(), "car1_Paint3");  // tried on meanwhile

    // One coin short: the not-enough dialog, and declining it brings the popup back.
    Button* buy = popup->transform()->Find("Buy")->gameObject()->GetComponent<Button>();
    // The popup hides while the dialog is up and returns when it is declined, with the item and
    // the coins unchanged. That is why the same button can be used again further down.
    Player()->set_money(item->money() - 1);
    buy->onClick().Invoke();
    Seconds(0.4);
    InfoWindowsCtrl* dialog = InfoWindowsCtrl::sington();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->info->text(), "Not enough cash!\nDo you wanna buy some?");
    EXPECT_EQ(popup->transform()->localScale(), Vector3(0, 0, 0));
    dialog->OnNo();
    Seconds(0.4);
    EXPECT_EQ(popup->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(popup->info->text(), "Do you wanna unlock this paint?");
    EXPECT_EQ(Player()->money(), item->money() - 1);

    // Now the exact price: the coins go to 0, the paint is owned and chosen, and the popup closes
    // by itself.
    Player()->set_money(item->money());
    buy->onClick().Invoke();
    Seconds(0.4);
    EXPECT_EQ(Player()->money(), 0);
    EXPECT_TRUE(Item("car1_Paint3")->isunlcok());
    EXPECT_EQ(Car("car1")->nowpaint()->Key(), "car1_Paint3");
    EXPECT_EQ(popup->transform()->localScale(), Vector3(0, 0, 0));
}

TEST_F(GarageSceneTest, TheSecondTipShowsOnceInTheCareerAndNotOverAnOpenScreen) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    Seconds(2);
    GameObject* tip = GameObject::Find("Garege_Tip2(Clone)");
    ASSERT_NE(tip, nullptr);
    // The tip is counted as soon as it shows, before OK is pressed, so leaving the garage without
    // closing it would not bring it back.
    EXPECT_EQ(PlayerPrefs::GetInt("ShowGarageTip2"), 1);
    Button* ok = tip->transform()->Find("Panel/OK")->gameObject()->GetComponent<Button>();
    ok->onClick().Invoke();
    Frames(2);
    EXPECT_EQ(GameObject::Find("Garege_Tip2(Clone)"), nullptr);

    // Shown once: the next visit has none.
    SceneManager::LoadScene("Cover");
    Frames(2);
    Open();
    // Waits longer than the first visit did, so that the missing tip cannot be explained by a
    // delay that has not yet run out.
    Seconds(2.2);
    EXPECT_EQ(GameObject::Find("Garege_Tip2(Clone)"), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("ShowGarageTip2"), 1);

    // A first visit with a screen open when the tip is due: skipped, not counted.
    PlayerPrefs::SetInt("ShowGarageTip2", 0);
    SceneManager::LoadScene("Cover");
    Frames(2);
    Open();
    // Opens the mode screen before the tip is due. Because the flag stays at 0 when the tip is
    // skipped, a later visit can still show it.
    Click("Canvas/Play");
    Seconds(2.2);
    EXPECT_EQ(GameObject::Find("Garege_Tip2(Clone)"), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("ShowGarageTip2"), 0);
}

TEST_F(GarageSceneTest, ADragInTheTurningAreaTurnsTheShownStandByTouchOrMouse) {
    InputSystem::Install();
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    // Degrees the stand turns in 0.5 s, with a drag of 20 pixels a frame from `from` or none.
    enum class Drag { none, touch, mouse };
    // All three ways run 1 + 29 + 2 = 32 frames, so the stand's own turning adds the same amount
    // to each and the results can be compared. A drag covers 29 * 20 = 580 pixels and is released
    // at the end, so the next call starts with nothing held.
    auto turn = [&](CarTouchRota* stand, Drag how, Vector2 from) {
        const float before = stand->angle.y;
        Vector2 at = from;
        if (how == Drag::touch) InputSystem::InjectTouch(0, TouchPhase::Began, at.x, at.y);
        if (how == Drag::mouse) InputSystem::InjectMouseButton(0, true, at.x, at.y);
        Frames(1);
        for (int i = 0; i < 29; ++i) {
            at.x += 20;
            if (how == Drag::touch) InputSystem::InjectTouch(0, TouchPhase::Moved, at.x, at.y);
            if (how == Drag::mouse) InputSystem::InjectMouseMove(at.x, at.y);
            Frames(1);
        }
        if (how == Drag::touch) InputSystem::InjectTouch(0, TouchPhase::Ended, at.x, at.y);
        if (how == Drag::mouse) InputSystem::InjectMouseButton(0, false, at.x, at.y);
        Frames(2);
        // The angle falls as the stand turns, so before minus after gives a positive number of
        // degrees.
        return before - stand->angle.y;
    };
    // The two starting points differ only in height: the first lies in the turning area, the
    // second on the carousel. The drag from each is otherwise identical.
    const Vector2 stand(400, 520), carousel(400, 300);
    CarTouchRota* car = g->CarTouchRota_Car.get();
    CarTouchRota* plane = g->CarTouchRota_Plane.get();
    const float still = turn(car, Drag::none, stand);  // it turns slowly by itself
    EXPECT_GT(still, 0.0f);
    // The drag must add at least 45 degrees to what the stand turns alone. That margin keeps the
    // slow turning from passing as a response to the drag.
    EXPECT_GT(turn(car, Drag::touch, stand), still + 45);
    EXPECT_GT(turn(car, Drag::mouse, stand), still + 45);
    EXPECT_NEAR(turn(car, Drag::touch, carousel), still, 0.5f);  // the carousel's drag is its own

    Switch(g, true);
    const float planeStill = turn(plane, Drag::none, stand);
    EXPECT_GT(turn(plane, Drag::touch, stand), planeStill + 45);
    EXPECT_NEAR(turn(car, Drag::touch, stand), still, 0.5f);  // the hidden page's stand only turns by itself
}

TEST_F(GarageSceneTest, AnAdvertRewardForACarAtTheTopLevelAddsNothing) {
    SDKManager::RegisterHubType(&modestest::ScriptedHub::StaticType());
    modestest::ScriptedHub::ready = true;
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    g->GetNowCar()->set_nowLevel(4);
    g->FreashPage();
    // The advert starts at level 4, where an upgrade is still allowed. The level is then raised by
    // coins before the reward arrives, so the limit has to be checked again when the reward is
    // paid, not only when the advert begins.
    g->OnFullUpdate();
    // The car reaches level 5 by coins while the advert plays; its reward must not pass 5.
    Player()->set_money(Car("car1")->upDateMoney());
    g->UpgradeYes();
    // Fatal, because a car still below level 5 would make the reward check that follows
    // meaningless.
    ASSERT_EQ(Car("car1")->nowLevel(), 5);
    log.Clear();
    modestest::ScriptedHub::Reward();
    EXPECT_EQ(Car("car1")->nowLevel(), 5);
    EXPECT_TRUE(log.HasContaining("car1 is at the top level"));
}

TEST_F(GarageSceneTest, ALockedVehicleOffersTheWaysOfItsKindAndTheAdvertUnlocksIt) {
    SDKManager::RegisterHubType(&modestest::ScriptedHub::StaticType());
    modestest::ScriptedHub::ready = true;
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->unlockPanel.get(), nullptr);
    // The offers are looked up from their parent's transform, since a hidden object is not found
    // by its full name. A path that does not exist reads as not offered.
    auto active = [](const char* path) {
        Transform* t = GameObject::Find("Canvas/CarLock")->transform()->Find(path);
        return t && t->gameObject()->activeSelf();
    };
    struct Case {
        int index;
        const char* key;
        bool coins, advert;
    } cases[] = {{2, "car3", true, false}, {1, "car2", true, true}};  // "Coin", "CoinAndWatchAd"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        g->BuyCarDragEnd(c.index);
        Seconds(0.3);
        EXPECT_EQ(active("Buy"), c.coins);
        EXPECT_EQ(active("WatchAd"), c.advert);
    }
    EXPECT_EQ(GameObject::Find("Canvas/CarLock/Buy/Price")->GetComponent<Text>()->text(), "3,000");

    const int money = Player()->money();
    // The advert route must give the car without touching the coins, and only on the reward;
    // starting the advert unlocks nothing.
    Click("Canvas/CarLock/WatchAd");
    EXPECT_FALSE(Car("car2")->isunlcok());  // nothing before the reward
    modestest::ScriptedHub::Reward();
    Seconds(0.4);
    EXPECT_TRUE(Car("car2")->isunlcok());
    EXPECT_EQ(Player()->money(), money);
    EXPECT_TRUE(Hidden("Canvas/CarLock"));
}

TEST_F(GarageSceneTest, SavedNamesOfMissingTemplatesAndIconsAreLoggedAndShowPlaceholders) {
    // Saved data lays its own values over the records: a stand template, a vehicle icon number and
    // a wheel icon that the catalogue does not hold.
    Car("car2")->set_toshow("../Scenes/Garage");
    // The icon number in the log is one higher than the record's index: 99 + 1 = 100. All three
    // values are set before Open, because the stands are built while the scene opens.
    Car("car3")->set_Index(99);
    Item("car1_Wheel2")->set_icon("ItemIcons/none");
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->carShows_Car.size(), 8u);  // the page keeps its eight stands
    EXPECT_TRUE(log.HasContaining("Showroom template ShowBus/../Scenes/Garage is missing"));
    EXPECT_TRUE(log.HasContaining("Icon/CarIcons/100 is missing"));
    // A real stand model carries a PartyBus component, so its absence here identifies the
    // placeholder. The stand still takes its place in the list, which keeps the indices of the
    // other cars right.
    EXPECT_EQ(g->carShows_Car[1]->GetComponent<PartyBus>(), nullptr);
    g->BuyCarDragEnd(1);  // the placeholder stand is shown like any other
    EXPECT_EQ(ActiveShow(g->carShows_Car), 1);
    Click("Canvas/Tabs/WheelTab");  // the wheel cells beside the centre one are drawn
    EXPECT_TRUE(log.HasContaining("Icon/ItemIcons/none is missing"));
}

TEST_F(GarageSceneTest, EachPurchaseAndPickPlaysItsSoundGroupOfTheScene) {
    Garage* g = Open();
    ASSERT_NE(g, nullptr);
    struct Case {
        const char* group;
        std::function<void()> act;
    } cases[] = {
        {"Buy", [&] { g->BuyCarDragEnd(1); Player()->set_money(g->GetNowCar()->money()); g->BuyCar(); }},
        {"upgrade", [&] { Player()->set_money(g->GetNowCar()->upDateMoney()); g->UpgradeYes(); }},
        {"Paint", [&] { g->PickItem(Item("car2_Paint3"), true); }},
        {"WheelUpdate", [&] { g->PickItem(Item("car2_Wheel3"), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        ASSERT_TRUE(AudioManager::HasSoundGroup(c.group));
        // All sounds are stopped and the group is checked to be silent, so a group heard playing
        // afterwards was started by this action and not by the one before.
        AudioManager::StopAllSounds();
        ASSERT_FALSE(AudioManager::IsSoundGroupPlaying(c.group));
        c.act();
        EXPECT_TRUE(AudioManager::IsSoundGroupPlaying(c.group));
    }
    // Confirms that the first two actions did their work and did not merely play a sound: car2 is
    // owned and has gained one level.
    EXPECT_TRUE(Car("car2")->isunlcok());
    EXPECT_EQ(Car("car2")->nowLevel(), 1);
}
