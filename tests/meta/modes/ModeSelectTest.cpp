// The mode selection components on a small hand-made panel: the initial selection, selecting,
// unlocking through the unlock panel and playing, and the items shown by mode and by lock state.
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ports/GameConfiguration.h"
#include "framework/shell/NotificationCenter.h"
#include "meta/modes/ModeSelect.h"
#include "meta/modes/ModeSelectUISetter.h"
#include "meta/modes/ModeSelect_Career.h"
#include "meta/modes/ModeSelect_FreeRide.h"
#include "meta/modes/ModeSelect_Level.h"
#include "meta/modes/ModeUnlockStateItems.h"
#include "meta/unlock/UnlockTypePanel.h"
#include "tests/meta/modes/ModesFixture.h"

using namespace engine;
using modestest::ModesTest;

// Buttons stand at x -300, 0 and 300, so left to right they have index 0 career, 1 car and 2
// plane, the numbers the tests read from LastChooseModeIndex. All share one unlock panel, so a
// purchase acts on the button selected last.
class ModeSelectTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        // The handler notes the mode at the moment it is called, so a test can tell that the mode
        // was stored before play began and not after.
        ModeSelectBaseButton::SetModePlayHandler([this] {
            ++plays;
            modeAtPlay = ModeInfo::GetSington()->nowModeType();
        });
        panelObject_ = GameObject::Create("UnlockPanel");
        unlock = panelObject_->AddComponent<UnlockTypePanel>();
        root_ = GameObject::Create("Modes");
        career = AddButton<ModeSelect_Career>("Career", -300);
        car = AddButton<ModeSelect_FreeRide>("Free Car", 0);
        car->modeType = ModeTypes::FreeMode1;
        plane = AddButton<ModeSelect_FreeRide>("Free Plane", 300);
        plane->modeType = ModeTypes::FreeMode2;
    }
    void TearDown() override {
        // The holder saves on its way out, so it has to go before the base tear-down resets the
        // player data; otherwise its last values would be written over the fresh ones.
        DropHolder();
        ModesTest::TearDown();
    }
    template <class B>
    B* AddButton(const std::string& name, float x) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(root_->transform());
        go->transform()->set_position(Vector3(x, 0, 0));
        B* b = go->AddComponent<B>();
        b->modeName = name;
        b->unLockType = unlock;
        b->unLockItemPrice = {1500, GDEUnlockTypeDataKeys::CoinAndWatchAd};
        // Each button gets an item of its own in all four lists, so the first entry of a list
        // shows the state of that button alone.
        for (auto* list : {&b->lockStateItems, &b->hasUnLockStateItems, &b->selectFlags, &b->unSelectFlags}) {
            GameObject* item = GameObject::Create(name + " item");
            list->emplace_back(item);
        }
        return b;
    }
    // A ModeSelect over the three buttons, left to right, started (its Start selects).
    ModeSelect* MakeSelect(bool lock, bool onlyFirst, bool last) {
        // The flags are set before the frame runs, because Start reads them there to pick the
        // first selection.
        ModeSelect* s = root_->AddComponent<ModeSelect>();
        s->initWithLockMode = lock;
        s->onlyFirstShowInitWithLockMode = onlyFirst;
        s->initWithLastMode = last;
        s->GetModeList();
        Frames(1);
        return s;
    }
    // at() throws on an empty list, so a button without items fails the test instead of reading
    // past the end.
    static bool Active(const std::vector<Handle<GameObject>>& list) { return list.at(0)->activeSelf(); }

    // modeAtPlay starts as LevelMode, which is also what a played career gives, so a check on it
    // means something only together with the count of plays.
    int plays = 0;
    ModeTypes modeAtPlay = ModeTypes::LevelMode;
    UnlockTypePanel* unlock = nullptr;
    ModeSelect_Career* career = nullptr;
    ModeSelect_FreeRide* car = nullptr;
    ModeSelect_FreeRide* plane = nullptr;
    GameObject* root_ = nullptr;
    GameObject* panelObject_ = nullptr;
};

TEST_F(ModeSelectTest, InitialSelectionFollowsTheFlagsAndTheFirstShowing) {
    struct Case {
        const char* name;
        bool lock, onlyFirst, last, firstShow, carUnlocked;
        int lastIndex;
        int expected;  // 0 career, 1 car, 2 plane
    };
    // Two rows traced: with lock and onlyFirst set but firstShow false, the lock rule is skipped
    // and, with last off too, the choice falls to the last button, 2. With the car unlocked, the
    // lock rule passes the career and the car and takes the plane, also 2.
    const Case cases[] = {
        {"no flags: the last button", false, false, false, true, false, 0, 2},
        {"lock mode: the first locked", true, false, false, false, false, 0, 1},
        {"lock mode on the first showing", true, true, false, true, false, 0, 1},
        {"lock mode only first, later showing", true, true, false, false, false, 0, 2},
        {"later showing falls to the last mode", true, true, true, false, false, 0, 0},
        {"last mode", false, false, true, true, false, 2, 2},
        {"lock mode wins over the last mode", true, false, true, true, false, 0, 1},
        {"lock mode skips an unlocked ride", true, false, false, true, true, 0, 2},
        {"a stored index past the list is clamped", false, false, true, true, false, 9, 2},
        {"a negative stored index is clamped", false, false, true, true, false, -4, 0},
    };
    ModeSelectBaseButton* buttons[] = {career, car, plane};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The flag is static and each opening clears it, so every row has to set it again.
        ModeSelect::isFirstShowUp = c.firstShow;
        // Set in both directions on each row: the holder lives through the whole loop, and the car
        // unlocked in one row would otherwise still be open in the next.
        Holder()->SetModeUnlock(ModeTypes::FreeMode1, c.carUnlocked);
        PlayerPrefs::SetInt("LastChooseModeIndex", c.lastIndex);
        ModeSelect* s = MakeSelect(c.lock, c.onlyFirst, c.last);
        EXPECT_EQ(s->currentModeButton.get(), buttons[c.expected]);
        EXPECT_FALSE(ModeSelect::isFirstShowUp);
        // The initial selection writes its own index back, so a stored 9 is replaced by 2 and a
        // stored -4 by 0.
        EXPECT_EQ(PlayerPrefs::GetInt("LastChooseModeIndex"), c.expected);
        EXPECT_EQ(log.HasContaining("is outside the 3 modes"), c.lastIndex < 0 || c.lastIndex > 2);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Active(buttons[i]->selectFlags), i == c.expected);
            EXPECT_EQ(Active(buttons[i]->unSelectFlags), i != c.expected);
        }
        // Destroyed at once, so the next row's ModeSelect is the only one on root_ when its Start
        // runs.
        DestroyImmediate(s);
    }
    // A selection already made is the candidate of a later opening.
    ModeSelect::isFirstShowUp = false;
    // Built by hand because MakeSelect runs the frame itself, which leaves no moment to set
    // currentModeButton before Start.
    ModeSelect* s = root_->AddComponent<ModeSelect>();
    s->GetModeList();
    s->currentModeButton = career;
    Frames(1);
    EXPECT_EQ(s->currentModeButton.get(), career);
}

TEST_F(ModeSelectTest, SelectingRemembersTheButtonAndNoButtonIsAnError) {
    ModeSelect* s = MakeSelect(false, false, false);
    // With no flags set the plane is selected at the start, so this is a real change and the
    // stored index goes from 2 to 1.
    s->OnModeSelect(car);
    EXPECT_EQ(s->currentModeButton.get(), car);
    EXPECT_EQ(PlayerPrefs::GetInt("LastChooseModeIndex"), 1);
    // The locked ride gave its price to the unlock panel; its lock items show.
    EXPECT_EQ(unlock->coin, 1500);
    EXPECT_EQ(unlock->unlockTypeName(), "CoinAndWatchAd");
    EXPECT_TRUE(Active(car->lockStateItems));
    EXPECT_FALSE(Active(car->hasUnLockStateItems));
    log.Clear();
    // A null button is logged once and leaves the earlier selection in place.
    s->OnModeSelect(nullptr);
    EXPECT_EQ(log.Count("Null evt Error"), 1);
    EXPECT_EQ(s->currentModeButton.get(), car);
}

TEST_F(ModeSelectTest, UnlockingWithAutoEnterStoresTheModeAndPlaysInTheSameStep) {
    car->autoEnterModeAfterUnlock = true;
    ModeSelect* s = MakeSelect(false, false, false);
    s->OnModeSelect(car);
    ASSERT_FALSE(car->isUnlock());
    // Exactly the price given in AddButton, so the purchase leaves 0.
    Player()->set_money(1500);
    // No frame runs between this call and the checks, so paying, unlocking, storing the mode and
    // playing all have to happen inside it.
    unlock->UnLockByCashBuy();
    EXPECT_EQ(Player()->money(), 0);
    EXPECT_TRUE(car->isUnlock());
    EXPECT_EQ(PlayerPrefs::GetInt("ModeData_FreeMode1_unlock"), 1);
    EXPECT_FALSE(Active(car->lockStateItems));
    EXPECT_TRUE(Active(car->hasUnLockStateItems));
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(modeAtPlay, ModeTypes::FreeMode1);
    EXPECT_EQ(PlayerPrefs::GetInt("ModeTypes"), 1);
    EXPECT_TRUE(Holder()->GetModeData(ModeTypes::FreeMode1)->haveEnteredFreeMode);
    EXPECT_EQ(GameConfiguration::freeMode(), FreeModeClasee::Free_Car);
}

TEST_F(ModeSelectTest, WithoutAutoEnterAnUnlockOnlyUnlocksAndPlayingALockedModeOnlyWarns) {
    ModeSelect* s = MakeSelect(false, false, false);
    s->OnModeSelect(plane);
    log.Clear();
    // The plane is still locked, so the call only logs: the handler is not reached and the stored
    // mode stays LevelMode.
    s->OnPlayCurrentSeelctMode();
    EXPECT_TRUE(log.HasContaining("Mode Free Plane is locked"));
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(ModeInfo::GetSington()->nowModeType(), ModeTypes::LevelMode);
    Player()->set_money(5000);
    unlock->UnLockByCashBuy();
    EXPECT_TRUE(plane->isUnlock());
    // The purchase unlocks but does not play, as autoEnterModeAfterUnlock was not set here;
    // playing takes the second call below.
    EXPECT_EQ(plays, 0);
    s->OnPlayCurrentSeelctMode();
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(modeAtPlay, ModeTypes::FreeMode2);
    // The career plays as the level mode.
    s->OnModeSelect(career);
    s->OnPlayCurrentSeelctMode();
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(modeAtPlay, ModeTypes::LevelMode);
    // Playing the career does not mark its row as entered, unlike the free ride in the test above.
    EXPECT_FALSE(Holder()->GetModeData(ModeTypes::LevelMode)->haveEnteredFreeMode);
}

TEST_F(ModeSelectTest, LevelButtonStaysLockedAndIsNeverCurrent) {
    auto* level = AddButton<ModeSelect_Level>("Level", 600);
    // Auto-enter is turned on so that a purchase would reach the play handler if this button
    // played as the rides do.
    level->autoEnterModeAfterUnlock = true;
    ModeSelect* s = MakeSelect(false, false, false);
    s->OnModeSelect(level);
    Player()->set_money(2000);
    unlock->UnLockByCashBuy();
    EXPECT_FALSE(level->isUnlock());
    EXPECT_FALSE(level->IsCurrentMode());
    EXPECT_TRUE(Active(level->lockStateItems));
    EXPECT_EQ(plays, 0);  // its play step is the entry event alone
}

TEST_F(ModeSelectTest, ModeItemsShowTheCurrentModeAndSharedItemsEndShown) {
    GameObject* careerOnly = GameObject::Create("careerOnly");
    GameObject* carOnly = GameObject::Create("carOnly");
    GameObject* shared = GameObject::Create("shared");
    ModeSelectUISetter* setter = GameObject::Create("Setter")->AddComponent<ModeSelectUISetter>();
    setter->modeItems.resize(2);
    setter->modeItems[0].modeType = career;
    // The shared item is in both rows on purpose. While the career is current, the car's row comes
    // later and hides its items, so one pass in list order would leave the shared item hidden; it
    // has to end shown.
    setter->modeItems[0].items = {careerOnly, shared};
    setter->modeItems[1].modeType = car;
    setter->modeItems[1].items = {shared, carOnly};
    int careerInits = 0, carInits = 0;
    setter->modeItems[0].initAction.AddListener(setter, [&] { ++careerInits; });
    setter->modeItems[1].initAction.AddListener(setter, [&] { ++carInits; });
    Frames(1);  // Start applies and observes "SetModeUI"
    EXPECT_TRUE(careerOnly->activeSelf());
    EXPECT_TRUE(shared->activeSelf());
    EXPECT_FALSE(carOnly->activeSelf());
    EXPECT_EQ(careerInits, 1);
    EXPECT_EQ(carInits, 0);
    // Storing the car ride posts "SetModeUI".
    car->SaveChangeMode();
    // No frame has run since the ride was stored, so the setter has answered the notification
    // within SaveChangeMode.
    EXPECT_FALSE(careerOnly->activeSelf());
    EXPECT_TRUE(shared->activeSelf());
    EXPECT_TRUE(carOnly->activeSelf());
    EXPECT_EQ(carInits, 1);
    // The "all" form shows everything and raises nothing.
    careerOnly->SetActive(false);
    // With the second argument true the two false flags do not matter. Both counters stand at 1
    // from the steps before, so a sum of 2 means that no initAction ran again.
    setter->SetModeUI({false, false}, true);
    EXPECT_TRUE(careerOnly->activeSelf());
    EXPECT_EQ(careerInits + carInits, 2);
}

TEST_F(ModeSelectTest, LockStateItemsFollowEveryButtonAndSharedItemsEndShown) {
    GameObject* shared = GameObject::Create("shared");
    // The shared item is appended behind the button's own, so Active still reads the own item. The
    // career is unlocked and the car locked, so one button wants the shared item shown while the
    // other hides its list.
    career->hasUnLockStateItems.emplace_back(shared);
    car->hasUnLockStateItems.emplace_back(shared);
    ModeUnlockStateItems* items = root_->AddComponent<ModeUnlockStateItems>();
    items->GetModeList();
    ASSERT_EQ(items->modeList.size(), 3u);
    Frames(1);
    EXPECT_TRUE(shared->activeSelf());
    EXPECT_TRUE(Active(career->hasUnLockStateItems));
    EXPECT_FALSE(Active(car->hasUnLockStateItems));
    EXPECT_TRUE(Active(car->lockStateItems));
    // The unlock goes straight to the holder and no button is told, so the items can change only
    // through the component's own work on the next frame.
    Holder()->SetModeUnlock(ModeTypes::FreeMode1, true);
    Frames(1);  // it works every frame
    EXPECT_TRUE(Active(car->hasUnLockStateItems));
    EXPECT_FALSE(Active(car->lockStateItems));
}
