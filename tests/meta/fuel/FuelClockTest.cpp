// The fuel clock: refills on the clock outside the play scene (also across New Year), the drain
// while the pedal is held, the empty-tank message and the refill panel it opens.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/Main.h"
#include "framework/ports/OilAdder.h"
#include "framework/ports/TimeManager.h"
#include "meta/clock/ClockTime.h"
#include "meta/fuel/OiShowlPanel.h"
#include "meta/fuel/OilAddCanvas.h"
#include "meta/rewardads/NextLevelIsUnlock.h"
#include "meta/rewardads/SkipLevelButton.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/meta/fuel/FuelFixture.h"

using namespace engine;
using fueltest::FuelTest;

namespace {
// Leaves out a component when its own removal or that of its object has been requested, so a panel
// that is closed but still found does not count.
template <class T>
int CountLive() {
    int n = 0;
    for (T* t : FindObjectsOfType<T>(true))
        if (!t->IsDestroyRequested() && !t->gameObject()->IsDestroyRequested()) ++n;
    return n;
}
}  // namespace

// The expected values rest on three numbers: a tank of 100 units, 18 s for each unit refilled and
// 300 s to drain a full tank, which is a third of a unit per second.
class FuelClockTest : public FuelTest {
protected:
    // A tank at `now` units whose next unit was due `offset` seconds from this moment (negative:
    // overdue), read by a fresh clock in `scene` in the first frame.
    void StartClock(const std::string& scene, float nowOil, double offset) {
        LoadScene(scene);
        UseMode(ModeTypes::FreeMode1);
        Tank().nowOil = nowOil;
        // With this flag set the clock reads the stored deadline; without it the clock treats the
        // player as new and writes its own.
        PlayerPrefs::SetInt("fristStart_Oil", 1);
        // The new clock first looks at the deadline one frame later, so one step is added to make
        // `offset` hold at that moment.
        PlayerPrefs::SetString("lastRemainTime_Oil", ClockTime::ToText(ClockTime::Now() + kStep + offset));
        Clock();
        Frames(1);
    }
    // The stored text must be readable, since the optional is dereferenced unchecked. This is a
    // plain difference without the New Year correction, so deadline and present must lie in the
    // same year.
    double DeadlineAhead() {
        return *ClockTime::Parse(PlayerPrefs::GetString("lastRemainTime_Oil")) - ClockTime::Now();
    }
};

TEST_F(FuelClockTest, RefillsByTheClockOutsideThePlaySceneOnly) {
    // 595 s hold 33 whole units of 18 s (594 s), so 50 becomes 83; the second left over is dropped
    // and the new deadline is a full 18 s ahead. An overdue time shorter than one unit still pays
    // one. The expected `remain` is the time to the deadline as it was before the step, plus 18 s
    // for each unit missing after it: -10 + 49 * 18 = 872.
    struct Case {
        const char* what;
        const char* scene;
        float nowOil;
        double offset;
        float oilAfter;
        double deadlineAhead;  // < -1e8: unchanged
        float remain;
    } cases[] = {
        {"595 s overdue: 33 units at once", "Garage", 50, -595, 83, 18, NAN},
        {"10 s overdue: one unit", "Garage", 50, -10, 51, 18, -10 + 49 * 18.0f},
        {"not yet due", "Garage", 50, 5, 50, 5, 5 + 50 * 18.0f},
        {"in the play scene the deadline rolls", "ingame", 50, -10, 50, 18, 50 * 18.0f},
        {"a full tank: the deadline rolls", "Garage", 100, -595, 100, 18, 0},
    };
    for (const Case& c : cases) {
        StartClock(c.scene, c.nowOil, c.offset);
        EXPECT_FLOAT_EQ(Tank().nowOil, c.oilAfter) << c.what;
        EXPECT_NEAR(DeadlineAhead(), c.deadlineAhead, 0.05) << c.what;
        // NAN marks a row whose remaining time is not checked.
        if (!std::isnan(c.remain)) {
            EXPECT_NEAR(Clock()->remainAddoilTime, c.remain, 0.05) << c.what;
        }
        // Clock() hands back an existing clock of the same mode, so without this the next row
        // would not be read by a fresh one.
        DropClock();
    }
}

TEST_F(FuelClockTest, ADeadlineFromBeforeNewYearIsDueWhenItWasDue) {
    struct Case {
        const char* what;
        int year;
        double deadline;  // written on the last day of the year before
    } cases[] = {
        {"20 s before midnight of 2025", 2026, 365 * 86400.0 + 86390},
        {"20 s before midnight of the leap year 2024", 2025, 366 * 86400.0 + 86390},
    };
    for (const Case& c : cases) {
        LoadScene("Garage");
        UseMode(ModeTypes::FreeMode1);
        Tank().nowOil = 50;
        // The date is set before the clock exists, so its first frame already falls in the new
        // year. The deadline then looks almost a year ahead, and only taking off the old year's
        // length makes it 20 s overdue.
        SetDate(c.year, 1, 1, 0, 0, 10);
        PlayerPrefs::SetInt("fristStart_Oil", 1);
        PlayerPrefs::SetString("lastRemainTime_Oil", ClockTime::ToText(c.deadline));
        Clock();
        Frames(1);
        EXPECT_FLOAT_EQ(Tank().nowOil, 51) << c.what << ": 20 s overdue is one unit";
        EXPECT_NEAR(DeadlineAhead(), 18, 0.05) << c.what;
        DropClock();
    }
}

TEST_F(FuelClockTest, AClockSetBackAMinuteFillsTheTank) {
    StartClock("Garage", 50, 18);
    EXPECT_FLOAT_EQ(Tank().nowOil, 50);
    // The device clock goes back a minute: the deadline now lies 78 s ahead, more than one unit
    // and the slack, so it reads as last year's and is long past.
    VirtualClock* vc = Engine::Get().virtualClock();
    // The calendar is the epoch plus the running time, so the running time must come off as well;
    // otherwise the clock would jump forward by it instead of going back exactly 60000 ms.
    const auto running = static_cast<int64_t>(vc->RealtimeSinceStartup() * 1000.0);
    vc->set_epochUtcMs(vc->UtcMilliseconds() - running - 60000);
    Frames(1);
    // Nearly a year overdue is worth over a million units; the refill stops at the tank's size of
    // 100.
    EXPECT_FLOAT_EQ(Tank().nowOil, 100);
}

// The first-start flag is left unset here, which is what sends the clock down the new-player path.
TEST_F(FuelClockTest, ANewPlayerStartsWithTheFirstUnitOneUnitAhead) {
    LoadScene("Garage");
    UseMode(ModeTypes::FreeMode1);
    Tank().nowOil = 50;
    Clock();
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("fristStart_Oil"), 1);
    EXPECT_NEAR(DeadlineAhead(), 18, 0.05);
    EXPECT_FLOAT_EQ(Tank().nowOil, 50);
    // The clock writes the deadline only at a refill step: 18 s on, one unit and a new deadline.
    const std::string first = PlayerPrefs::GetString("lastRemainTime_Oil");
    // The two waits straddle the deadline: 17.5 s is still short of 18 s, and 0.6 s more makes
    // 18.1 s.
    Seconds(17.5);
    EXPECT_EQ(PlayerPrefs::GetString("lastRemainTime_Oil"), first);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Tank().nowOil, 51);
    EXPECT_NE(PlayerPrefs::GetString("lastRemainTime_Oil"), first);
}

TEST_F(FuelClockTest, AnUnreadableDeadlineIsReplacedByOneUnitFromNow) {
    StartClock("Garage", 50, 5);
    // The clock goes before the bad text is stored, so the old one cannot write over it and the
    // new one has to read it. The first-start flag stays set from StartClock.
    DropClock();
    PlayerPrefs::SetString("lastRemainTime_Oil", "12,5");
    Clock();
    Frames(1);
    // The bad text costs or pays no fuel: the clock logs it once and starts a new wait of 18 s.
    EXPECT_EQ(log.CountContaining("lastRemainTime_Oil '12,5' is not a clock time"), 1);
    EXPECT_NEAR(DeadlineAhead(), 18, 0.05);
    EXPECT_FLOAT_EQ(Tank().nowOil, 50);
}

TEST_F(FuelClockTest, ATankOfSizeOrUseTimeZeroNeitherRefillsNorDrainsNorDividesByZero) {
    struct Case {
        float maxOil, oilUseTime;
        const char* error;
    } cases[] = {
        {0, 300, "Fuel tank size"},
        {100, 0, "Fuel use time"},
    };
    // Each row breaks one of the two values that the drain rate is made of, tank size over use
    // time. A zero use time would otherwise give an infinite rate.
    for (const Case& c : cases) {
        LoadScene("Garage");
        UseMode(ModeTypes::FreeMode1);
        Tank().maxOil = c.maxOil;
        Tank().oilUseTime = c.oilUseTime;
        Tank().nowOil = 0;  // an empty tank, so no clock step would add a unit in either case
        PlayerPrefs::SetInt("fristStart_Oil", 1);
        PlayerPrefs::SetString("lastRemainTime_Oil", ClockTime::ToText(ClockTime::Now() - 595));
        Clock()->decreaseOil = true;
        Seconds(1);
        // The exact level is checked for the tank of size zero only; for the zero use time it is
        // enough that the numbers stay finite.
        if (c.maxOil == 0) EXPECT_FLOAT_EQ(Tank().nowOil, 0);
        EXPECT_TRUE(std::isfinite(Tank().nowOil));
        EXPECT_TRUE(std::isfinite(Clock()->remainAddoilTime));
        // The clock runs for a whole second of frames, yet the error must appear once and not in
        // each frame.
        EXPECT_EQ(log.CountContaining(c.error), 1) << c.error;
        DropClock();
        Tank().maxOil = 100;
        Tank().oilUseTime = 300;
    }
}

TEST_F(FuelClockTest, DrainsOnGameTimeAndPostsTheEmptyTankOnceThenOpensThePanel) {
    LoadScene("ingame");
    UseMode(ModeTypes::FreeMode1);
    auto* gauge = GameObject::Create("Gauge");
    gauge->AddComponent<OiShowlPanel>();
    auto* counter = gauge->AddComponent<fueltest::OnBuyOilCounter>();
    // This is less than one drain tick, which takes 1/30 of a unit every 0.1 s. The first tick
    // therefore leaves about -0.023, inside the bounds checked below.
    Tank().nowOil = 0.01f;
    OilAdderClock* clock = Clock();
    Frames(1);

    // Frozen: nothing drains.
    TimeManager::set_scale(0);
    // Draining is switched on while time stands still, so an unchanged level shows that the drain
    // follows the game's time scale and not the frames.
    clock->decreaseOil = true;
    Seconds(1);
    EXPECT_FLOAT_EQ(Tank().nowOil, 0.01f);

    TimeManager::set_scale(1);
    Seconds(0.1);  // one tick: below zero by less than a step
    EXPECT_LT(Tank().nowOil, 0);
    EXPECT_GT(Tank().nowOil, -1.0f / 30);
    Seconds(0.1);  // the next clamps it and schedules the message
    EXPECT_FLOAT_EQ(Tank().nowOil, 0);
    EXPECT_EQ(counter->count, 0);
    // 0.12 s is just over the 0.1 s delay, so the message and the panel can be caught as separate
    // steps.
    Seconds(0.12);
    EXPECT_EQ(counter->count, 1);
    EXPECT_FALSE(clock->decreaseOil) << "the message switches draining off";
    EXPECT_EQ(CountLive<OilAddCanvas>(), 0) << "the panel waits 0.1 s of real time";
    Seconds(0.12);
    EXPECT_EQ(CountLive<OilAddCanvas>(), 1);

    // Draining on an empty tank posts nothing more...
    clock->decreaseOil = true;
    Seconds(2);
    EXPECT_EQ(counter->count, 1);
    // ...until the panel closes (or fuel is added and drained again).
    FindObjectOfType<OilAddCanvas>()->Close();
    // Half a second covers the drain tick, the delay of the message and the delay of the panel
    // together.
    Seconds(0.5);
    EXPECT_EQ(counter->count, 2);
    EXPECT_EQ(CountLive<OilAddCanvas>(), 1);
}

TEST_F(FuelClockTest, AFullTankDrainsInOilUseTimeOfGameTime) {
    // The play scene keeps refills out of the sum. Elsewhere the clock would add about eight units
    // in 150 s, one for every 18 s.
    LoadScene("ingame");
    UseMode(ModeTypes::FreeMode1);
    OilAdderClock* clock = Clock();
    Frames(1);
    clock->decreaseOil = true;
    Seconds(150);
    EXPECT_NEAR(Tank().nowOil, 50, 0.5);
    // The extra 0.2 s is two more ticks, so rounding over thousands of small steps cannot leave
    // the tank above the limit.
    Seconds(150.2);
    EXPECT_LE(Tank().nowOil, 0.01f);
}

TEST_F(FuelClockTest, PercentAndCountdownText) {
    UseMode(ModeTypes::FreeMode1);
    struct Oil {
        float maxOil, nowOil, percent;
    } oils[] = {{100, 37.5f, 37.5f}, {50, 25, 50}, {80, 80, 100}};
    for (const Oil& o : oils) {
        Tank().maxOil = o.maxOil;
        Tank().nowOil = o.nowOil;
        EXPECT_FLOAT_EQ(Clock()->OilPesent(), o.percent);
        EXPECT_EQ(Clock()->OilIsFull(), o.nowOil >= o.maxOil);
    }
    // Seconds are cut off and not rounded, so 59.9 reads 00:59. The hour form starts at 3600 s and
    // goes no higher: 90000 s, which is 25 hours, also reads 01:00:00.
    struct Time {
        float seconds;
        const char* text;
    } times[] = {{59.9f, "00:59"}, {3599, "59:59"}, {3600, "01:00:00"}, {90000, "01:00:00"}, {0, "00:00"},
                 {882, "14:42"}};
    for (const Time& t : times) EXPECT_EQ(OilAdder::TimeText(t.seconds), t.text) << t.seconds;
}

TEST_F(FuelClockTest, TheGaugeShowsTheTankAndHidesInCareerLevels) {
    LoadScene("ingame");
    UseMode(ModeTypes::FreeMode1);
    Tank().nowOil = 37.8f;
    auto* go = GameObject::Create("Gauge");
    auto* gauge = go->AddComponent<OiShowlPanel>();
    gauge->pesentText = GameObject::Create("Percent")->AddComponent<Text>();
    gauge->remainText = GameObject::Create("Remain")->AddComponent<Text>();
    gauge->pesentImage = GameObject::Create("Fill")->AddComponent<Image>();
    Frames(3);  // the clock made by the gauge's first frame counts from the next one
    // The text drops the fraction of 37.8 while the fill image keeps it as 0.378.
    EXPECT_EQ(gauge->pesentText->text(), "37%");
    EXPECT_NEAR(gauge->pesentImage->fillAmount(), 0.378f, 1e-4f);
    // In the play scene the deadline rolls on, so the remaining time is just the missing units:
    // 62.2 * 18 = 1119.6 s, shown as 18:39.
    EXPECT_EQ(gauge->remainText->text(), OilAdder::TimeText((100 - 37.8f) * 18));

    UseMode(ModeTypes::LevelMode);
    auto* career = GameObject::Create("CareerGauge");
    career->AddComponent<OiShowlPanel>();
    Handle<GameObject> careerHandle(career);  // the gauge may take its object away within the frame
    Frames(1);
    EXPECT_TRUE(!careerHandle || careerHandle->IsDestroyRequested() || !FindObjectOfType<OiShowlPanel>());
}

TEST_F(FuelClockTest, TheRefillPanelsGarageButtonOnlyInThePlaySceneAndTheAdvertPaysHalfATank) {
    UseScriptedHub(true);
    struct Case {
        const char* scene;
        bool garage;
    } cases[] = {{"ingame", true}, {"Garage", false}, {"Cover", false}};
    for (const Case& c : cases) {
        LoadScene(c.scene);
        UseMode(ModeTypes::FreeMode1);
        Tank().nowOil = 0;
        Clock();
        GameObject* panel = Instantiate(Resources::Load<Template>("OilAddCanvas"));
        ASSERT_NE(panel, nullptr);
        auto* canvas = panel->GetComponent<OilAddCanvas>();
        Frames(1);
        EXPECT_EQ(canvas->garageButton->activeSelf(), c.garage) << c.scene;
        EXPECT_FALSE(canvas->watchADsMask->activeSelf()) << "an empty tank can be refilled";
        EXPECT_EQ(canvas->watchAdAwardPesentText->text(), "50%");
        // The panel is removed at once so that it is not left over when the next row loads its
        // scene.
        DestroyImmediate(panel);
    }
    GameObject* panel = Instantiate(Resources::Load<Template>("OilAddCanvas"));
    auto* canvas = panel->GetComponent<OilAddCanvas>();
    Frames(1);
    // The click only asks for the advertisement; the fuel comes when the hub reports the reward,
    // half of a 100-unit tank on top of 0.
    canvas->WatchReward->OnClickWatchVideo();
    EXPECT_EQ(fueltest::ScriptedHub::shown, 1);
    ASSERT_TRUE(fueltest::ScriptedHub::Reward());
    EXPECT_FLOAT_EQ(Tank().nowOil, 50);
    EXPECT_TRUE(panel->IsDestroyRequested());
    EXPECT_TRUE(Clock()->postOnBuyOil);
}

TEST_F(FuelClockTest, ARefillPanelWithoutItsWatchButtonKeepsItsTextsAndButtons) {
    LoadScene("ingame");
    UseMode(ModeTypes::FreeMode1);
    Tank().nowOil = 10;
    GameObject* panel = Instantiate(Resources::Load<Template>("OilAddCanvas"));
    auto* canvas = panel->GetComponent<OilAddCanvas>();
    canvas->WatchReward = nullptr;  // before its start
    Frames(2);
    EXPECT_EQ(canvas->watchAdAwardPesentText->text(), "50%");
    EXPECT_TRUE(canvas->garageButton->activeSelf());
    // 90 units are missing from the tank of 100, so the text stands for 1620 s, or 27 minutes.
    EXPECT_EQ(canvas->remainTime_OneLife->text(), OilAdder::TimeText(90 * 18.0f));
    canvas->Close();
    Frames(1);
    EXPECT_EQ(CountLive<OilAddCanvas>(), 0);
}

TEST_F(FuelClockTest, TheClockIsMadeAgainForAnotherMode) {
    UseMode(ModeTypes::FreeMode1);
    OilAdderClock* car = Clock();
    EXPECT_EQ(car->gameObject()->name(), "FreeMode1OilAdderSington");
    EXPECT_EQ(Clock(), car);
    // A clock belongs to one mode. Asking for it after a change of mode gives a new object named
    // after that mode, so the pointer `car` must not be used after this for more than a
    // comparison.
    UseMode(ModeTypes::FreeMode2);
    OilAdderClock* plane = Clock();
    EXPECT_NE(plane, car);
    EXPECT_EQ(plane->gameObject()->name(), "FreeMode2OilAdderSington");
    EXPECT_EQ(plane->modeType, ModeTypes::FreeMode2);
    Frames(1);
    EXPECT_EQ(CountLive<OilAdderClock>(), 1);
}

// The shipped play scene with the real level and car: the gauge of the free ride, removed in a
// career level, and the level-skip offers of the pause and fail panels.
class ShippedPlaySceneTest : public FuelTest {
protected:
    void SetUp() override {
        FuelTest::SetUp();
        // The base fixture puts empty stub scenes in front of the build's assets. Selecting the
        // build's assets again brings back the real "ingame" scene.
        testsupport::UseBuildAssets();
        SceneManager::SetBuildList({"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"});
    }
    // An object of the active scene by its path from a root, inactive ones included.
    GameObject* Find(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects()) {
            // A root already on its way out is passed over, so a live one of the same name can be
            // found. The first live match decides the result, even when the rest of the path is
            // missing under it.
            if (root->name() != rootName || root->IsDestroyRequested()) continue;
            if (slash == std::string::npos) return root;
            Transform* t = root->transform()->Find(path.substr(slash + 1));
            return t && !t->gameObject()->IsDestroyRequested() ? t->gameObject() : nullptr;
        }
        return nullptr;
    }
};

TEST_F(ShippedPlaySceneTest, TheFreeRideShowsItsTankAndTheCareerTheSkipOffers) {
    UseMode(ModeTypes::FreeMode1);
    Tank().nowOil = 37;
    // Mode and fuel are set before the load because the scene's objects act on them as they start;
    // the second that follows gives them time to do so.
    SceneManager::LoadScene("ingame");
    Seconds(1);
    GameObject* gauge = Find("IngameCanvas/FreeRideBar/OilGauge");
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(gauge->GetComponent<OiShowlPanel>(), nullptr);
    EXPECT_EQ(gauge->transform()->Find("OilPercent")->gameObject()->GetComponent<Text>()->text(), "37%");
    EXPECT_NEAR(gauge->transform()->Find("OilFill")->gameObject()->GetComponent<Image>()->fillAmount(), 0.37f, 1e-4f);

    UseMode(ModeTypes::LevelMode);
    Main::Sington()->GetUserData()->set_nowlevel(1);
    SceneManager::LoadScene("ingame");
    Seconds(1);
    // Find also treats an object whose removal is requested as gone, so this holds as soon as the
    // gauge is given up.
    EXPECT_EQ(Find("IngameCanvas/FreeRideBar/OilGauge"), nullptr) << "no gauge in a career level";
    for (const char* panel : {"IngameCanvas/PausePanel/Frame/SkipLevel", "IngameCanvas/FailPanel/Frame/SkipLevel"}) {
        GameObject* skip = Find(panel);
        ASSERT_NE(skip, nullptr) << panel;
        EXPECT_NE(skip->GetComponent<SkipLevelButton>(), nullptr) << panel;
        EXPECT_NE(skip->GetComponent<NextLevelIsUnlock>(), nullptr) << panel;
    }
}
