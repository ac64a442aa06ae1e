// The general-purpose steps: tips that freeze the game until a press, the vehicle-placing first
// step, the checkpoint reward, the step counter text and the level's target lists.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/ports/TimeManager.h"
#include "gameplay/level/GuideNodeReward.h"
#include "gameplay/level/GuidePointNode.h"
#include "gameplay/level/InGameMission.h"
#include "gameplay/level/MissionNode.h"
#include "gameplay/level/NodeCalculate.h"
#include "gameplay/level/SetCarPositionNode.h"
#include "gameplay/level/TipNode.h"
#include "gameplay/level/TriggerTipNode.h"
#include "gameplay/vehicles/AutoRevisePos.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/world/EasyTrafficSystem.h"
#include "gameplay/world/ParkTriger.h"
#include "tests/gameplay/level/LevelFixture.h"

using namespace engine;

namespace {

// Counts its starts; stands for whatever step follows.
class StepCounter : public MissionNode {
    PR_TYPE(StepCounter, MissionNode)
public:
    int starts = 0;
    void MissionStart() override {
        // The count goes up before the base class runs, so each call is recorded whatever the base
        // then does with the step.
        ++starts;
        MissionNode::MissionStart();
    }
};

}  // namespace

PR_REGISTER(StepCounter) {}

// Shared ground for the step tests: one level object, made afresh for each test, under which Place
// puts the step being tested and Next puts a counter after it. The creation order matters, because
// the counter stands for the step that follows.
class MissionStepsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        level = GameObject::Create("Level");
    }
    // A step template placed under the level, with its extra data, as a rebuild would.
    template <class T>
    T* Place(const std::string& path, const std::string& nodeName, std::vector<EasyPrefabsStringData> ex = {}) {
        GameObject* go = Instantiate(Resources::Load<Template>(path), level->transform());
        // The name is added after the caller's own entries. The list is taken by value, so the
        // caller's copy is unchanged.
        ex.push_back({"nodeName", "System.String", nodeName});
        // The template's root object must carry a T, since the pointer is used on the next line
        // without a check.
        auto* step = go->GetComponent<T>();
        // The data goes in before any frame has run, so it is already there when the step
        // initialises. Callers must therefore not run a frame between instantiating and this
        // point.
        step->SetExData(ex);
        return step;
    }
    // The counter is built on a bare child instead of a template, so its name is set directly and
    // no extra data is read.
    StepCounter* Next(const std::string& name = "Next") {
        auto* s = Child(level, name)->AddComponent<StepCounter>();
        s->nodeName = name;
        return s;
    }
    GameObject* level = nullptr;
};

TEST_F(MissionStepsTest, TipWithIsNextLetsTheMissionGoOnAndFreezesUntilAPressAfterOneSecond) {
    auto* tip = Place<TipNode>("Level/Test/Steps/Tip", "Read", {{"isNext", "System.Boolean", "True"},
                                                                {"delayTime", "System.Single", "0.5"}});
    auto* next = Next();
    // The panel is held on its own because it changes parent during the test; the checks below
    // must follow the same object wherever it hangs.
    GameObject* panel = tip->tip.get();
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
    tip->MissionStart();
    EXPECT_EQ(next->starts, 1);  // the successor started at once
    EXPECT_EQ(tip->gameObject()->name(), "Read--Done");

    // 0.4 s is still short of the 0.5 s delay; the 0.2 s that follow bring the total to 0.6 s,
    // past it.
    RunFor(0.4);
    EXPECT_FALSE(panel->activeSelf());
    RunFor(0.2);  // 0.5 s of game time after the start
    EXPECT_TRUE(log.Has("ShowTip"));
    EXPECT_TRUE(panel->activeSelf());
    // While shown, the panel is a top-level object; the accepted press hides it and puts it back
    // under the tip.
    EXPECT_EQ(panel->transform()->parent(), nullptr);
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);

    PressOnce();  // too early: the tip has not been up for a second
    EXPECT_TRUE(panel->activeSelf());
    TimeManager::set_scale(0.5f);  // someone asks for slow motion meanwhile
    // The game is still frozen, so the second that makes the tip dismissible has to be counted in
    // real time. Counted in game time it would never pass, and no press could end the tip.
    RunFor(1.0);
    EXPECT_TRUE(tip->readOver);
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    PressOnce();
    EXPECT_FALSE(tip->readOver);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->transform()->parent(), tip->transform());
    // The time scale is read one frame after the press, when the thaw has taken effect.
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);  // the request made meanwhile is kept
    EXPECT_EQ(next->starts, 1);  // with isNext the press does not jump again
}

TEST_F(MissionStepsTest, TipWithoutIsNextCompletesOnThePress) {
    // isNext is left out here, so the step stays running until the press, unlike the test above,
    // where it is done as soon as it starts.
    auto* tip = Place<TipNode>("Level/Test/Steps/Tip", "Read", {{"delayTime", "System.Single", "0"}});
    auto* next = Next();
    Frames(1);
    tip->MissionStart();
    EXPECT_EQ(tip->gameObject()->name(), "Read--Running...");
    // With a delay of 0 a single frame is enough for the tip to come up and freeze the game.
    Frames(1);
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    EXPECT_EQ(next->starts, 0);
    RunFor(1.0);
    PressOnce();
    EXPECT_EQ(tip->gameObject()->name(), "Read--Done");
    EXPECT_EQ(next->starts, 1);
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
}

TEST_F(MissionStepsTest, TipWithoutItsPanelIsReportedAndPassesThrough) {
    auto* tip = Child(level, "Bare")->AddComponent<TipNode>();
    tip->nodeName = "Bare";
    // Name and delay are set by hand before the first frame, because the report is written in that
    // frame and already contains the name.
    tip->delayTime = 0;
    auto* next = Next();
    Frames(1);
    EXPECT_TRUE(log.Has("Bare: TipNode has no tip panel; it completes without one"));
    tip->MissionStart();
    Frames(2);
    EXPECT_EQ(next->starts, 1);
    // No press is made in this test, so a freeze left behind by the missing panel would stay on
    // for good.
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
}

TEST_F(MissionStepsTest, TriggerTipIsScheduledOnceWhenTheAreaIsFirstOccupied) {
    auto* step = Place<TriggerTipNode>("Level/Test/Steps/TriggerTip", "Watch out");
    auto* next = Next();
    ParkTriger* area = step->areaTrigger.get();
    // The area is used through its pointer further down, so the test stops here if the template
    // gave none.
    ASSERT_TRUE(area);
    GameObject* probe = GameObject::Create("ParkCube");
    Frames(1);
    step->MissionStart();
    EXPECT_EQ(step->gameObject()->name(), "Watch out--Running...");
    RunFor(1.0);
    EXPECT_FALSE(step->tip->activeSelf());  // shows nothing by itself

    // The area counts the object named ParkCube and ignores this one, so hitCount stays at 0 and
    // nothing is scheduled.
    area->OnEntered(GameObject::Create("NotAProbe"));
    EXPECT_EQ(area->hitCount, 0);
    area->OnEntered(probe);
    EXPECT_EQ(area->hitCount, 1);
    Frames(1);
    // DoOnce is true while the step may still schedule its tip and turns false when it does, here
    // one frame after the first entry.
    EXPECT_FALSE(step->DoOnce);
    // Leaving and entering again before the tip is up must neither cancel it nor schedule a second
    // one.
    area->OnExited(probe);
    area->OnEntered(probe);
    RunFor(0.6);
    EXPECT_TRUE(step->tip->activeSelf());
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    // The plain tip logs this line when it shows; the triggered one reaches its panel without it.
    EXPECT_FALSE(log.Has("ShowTip"));
    RunFor(1.0);
    PressOnce();
    EXPECT_EQ(step->gameObject()->name(), "Watch out--Done");
    EXPECT_EQ(next->starts, 1);
    EXPECT_FALSE(step->tip->activeSelf());
    RunFor(2.0);  // never scheduled again
    EXPECT_FALSE(step->tip->activeSelf());
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
}

TEST_F(MissionStepsTest, HelicopterStartPlacesItLandedAndStartsTheNextStep) {
    UseVehicleTemplates();
    auto* rule = MakeRule();
    auto* step = Place<SetCarPositionNode>("Level/Test/Steps/StartPlane", "Take off",
                                           {{"isLand", "System.Boolean", "True"},
                                            {"haveParkTable", "System.Boolean", "True"}});
    // The pose is set before the first frame because the step starts itself in that frame and
    // places the vehicle from its own transform.
    step->transform()->set_position({10, 2, 0});
    step->transform()->set_eulerAngles({0, 45, 0});
    auto* next = Next();
    Frames(1);  // initialises and starts itself at once
    EXPECT_FALSE(step->view->activeSelf());
    EXPECT_TRUE(step->parkTable->activeSelf());
    ASSERT_TRUE(step->nowcar);
    EXPECT_EQ(rule->userCar.get(), step->nowcar.get());
    EXPECT_EQ(step->GetComponent<AutoRevisePos>()->reviseRequests, 1);
    EXPECT_EQ(step->gameObject()->name(), "Take off--Running...");
    // The vehicle exists after the first frame, but its pose, state and camera are checked only
    // after this wait, when the step has also completed.
    RunFor(0.15);
    GameObject* heli = step->nowcar.get();
    EXPECT_NEAR(heli->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(heli->transform()->eulerAngles().y, 45, 1e-3);
    EXPECT_EQ(heli->GetComponent<Helicopter>()->state, HelicoperState::Land);
    EXPECT_EQ(FadingToView(rule), "LandCamera");  // a landed start looks from the land camera
    EXPECT_EQ(step->gameObject()->name(), "Take off--Done");
    EXPECT_EQ(next->starts, 1);

    // Started again (a jump back): no second vehicle (the helicopter waits inactive for its switch).
    step->MissionStart();
    RunFor(0.5);
    EXPECT_EQ(FindObjectsOfType<Helicopter>(true).size(), 1u);
}

TEST_F(MissionStepsTest, FlyingHelicopterStartGoesBackToTheCurrentCamera) {
    UseVehicleTemplates();
    auto* rule = MakeRule();
    // Without the isLand and haveParkTable entries the same template starts the helicopter in
    // flight and keeps the park table hidden.
    auto* step = Place<SetCarPositionNode>("Level/Test/Steps/StartPlane", "Take off");
    Frames(1);
    RunFor(0.15);
    EXPECT_EQ(step->nowcar->GetComponent<Helicopter>()->state, HelicoperState::Fly);
    EXPECT_EQ(CurrentView(rule), "Camera");  // back to the current helicopter view
    EXPECT_EQ(FadingToView(rule), "");
    EXPECT_FALSE(step->parkTable->activeSelf());
}

TEST_F(MissionStepsTest, CarStartSetsTheRecoveryPoseAndSpawnsAfterADelay) {
    UseVehicleTemplates();
    auto* rule = MakeRule();
    // The recovery position is stored on the rule's traffic system, so the rule needs one before
    // the step runs.
    rule->trafficSystem = GameObject::Create("Traffic")->AddComponent<EasyTrafficSystem>();
    auto* step = Place<SetCarPositionNode>("Level/Test/Steps/StartCar", "Drive");
    step->transform()->set_position({3, 0, 7});
    auto* next = Next();
    Frames(1);
    EXPECT_FALSE(step->isLoad);  // a car waits 0.15 s
    RunFor(0.2);
    ASSERT_TRUE(step->nowcar);
    EXPECT_TRUE(log.Has("创建汽车"));
    EXPECT_EQ(step->nowcar->name(), "Car(Clone)");
    // The recovery position is the step's own position raised by 1: (3, 0, 7) gives (3, 1, 7). The
    // car itself is placed without that lift, as checked below.
    EXPECT_EQ(rule->trafficSystem->oldCarPosition, Vector3(3, 1, 7));
    EXPECT_EQ(rule->userCar.get(), step->nowcar.get());
    RunFor(0.15);
    EXPECT_EQ(step->nowcar->transform()->position(), Vector3(3, 0, 7));
    EXPECT_EQ(next->starts, 1);
    // Cameras are the helicopter's business here.
    EXPECT_EQ(CurrentView(rule), "Start");
    EXPECT_EQ(FadingToView(rule), "");
}

TEST_F(MissionStepsTest, StartStepWhoseRuleAlreadyHasAVehicleSpawnsNothingAndCompletes) {
    auto* rule = MakeRule();
    GameObject* driving = GameObject::Create("PlayerCar");
    // The tag lets the last check count player vehicles: one means that only this car exists.
    driving->set_tag("Player");
    rule->userCar = driving;
    auto* step = Place<SetCarPositionNode>("Level/Test/Steps/StartPlane", "Task start");
    auto* next = Next();
    Frames(1);
    EXPECT_FALSE(step->nowcar);
    EXPECT_EQ(rule->userCar.get(), driving);
    EXPECT_EQ(step->gameObject()->name(), "Task start--Done");
    EXPECT_EQ(next->starts, 1);
    // Well past the 0.15 s a car start waits, so a late spawn would show up in the count.
    RunFor(1.5);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
}

// A level that places both vehicles: the helicopter's step starts at once and hands the rule its
// helicopter, and the car's step 0.15 s later must still spawn the car (the rule holding the
// helicopter of its own level is no ride's vehicle). Either order of the two steps.
class BothVehiclesTest : public MissionStepsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BothVehiclesTest, LevelPlacingBothVehiclesSpawnsEachOfThemOnce) {
    UseVehicleTemplates();
    const bool carFirst = GetParam();
    auto* rule = MakeRule();
    SetCarPositionNode* car = nullptr;
    if (carFirst) car = Place<SetCarPositionNode>("Level/Test/Steps/StartCar", "Drive");
    auto* plane = Place<SetCarPositionNode>("Level/Test/Steps/StartPlane", "Fly", {{"isLand", "System.Boolean", "True"}});
    if (!carFirst) car = Place<SetCarPositionNode>("Level/Test/Steps/StartCar", "Drive");
    Frames(1);
    RunFor(0.5);
    ASSERT_TRUE(plane->nowcar);
    ASSERT_TRUE(car->nowcar);
    EXPECT_NE(car->nowcar.get(), plane->nowcar.get());
    EXPECT_TRUE(log.Has("创建汽车"));
    // This holds in both orders: the helicopter is handed over in the first frame and the car 0.15
    // s later, so the car overwrites it as the rule's vehicle.
    EXPECT_EQ(rule->userCar.get(), car->nowcar.get());  // the car's step spawns last
    EXPECT_EQ(car->gameObject()->name(), "Drive--Done");
    EXPECT_EQ(plane->gameObject()->name(), "Fly--Done");
    // Started again by jumps: still one of each.
    car->MissionStart();
    plane->MissionStart();
    RunFor(0.5);
    EXPECT_EQ(FindObjectsOfType<Helicopter>(true).size(), 1u);
    // The creation line is logged once per spawned car, so a count of 1 after the second start
    // shows that no other was made.
    EXPECT_EQ(log.Count("创建汽车"), 1);
}

// Bool() runs the test twice: false places the helicopter's step first, true the car's.
INSTANTIATE_TEST_SUITE_P(EitherOrder, BothVehiclesTest, ::testing::Bool());

TEST_F(MissionStepsTest, FreeModeTipShowsOnlyOnTheFirstFreeRide) {
    UseVehicleTemplates();
    struct Case {
        GameMode mode;
        FreeModeClasee free;
        const char* shown;  // nullptr: nothing
    };
    // The order of the cases matters, because the saved flag carries over: the first leaves it at
    // 0, the second shows the tip and sets it to 1, and the third finds it set and shows nothing.
    const Case cases[] = {
        {GameMode::Normal, FreeModeClasee::Free_Plane, nullptr},
        {GameMode::Treasure_hunt, FreeModeClasee::Free_Plane, "Tip1_FreeMode(Clone)"},
        {GameMode::Treasure_hunt, FreeModeClasee::Free_Car, nullptr},  // already seen once
    };
    for (const Case& c : cases) {
        GameConfiguration::set_gameMode(c.mode);
        GameConfiguration::set_freeMode(c.free);
        GameObject* parent = GameObject::Create("Level");
        GameObject* go = Instantiate(Resources::Load<Template>("Level/Test/Steps/StartPlane"), parent->transform());
        Frames(1);
        RunFor(1.1);
        EXPECT_EQ(GameObject::Find("Tip1_FreeMode(Clone)") != nullptr, c.shown != nullptr);
        EXPECT_EQ(GameObject::Find("Tip2_FreeMode(Clone)"), nullptr);
        EXPECT_EQ(PlayerPrefs::GetInt("firstEnterFreemode"), c.mode == GameMode::Normal ? 0 : 1);
        // The vehicle and the tip are removed separately from the level. A tip left over from the
        // second case would be found by name in the third and fail it.
        DestroyImmediate(parent);
        for (GameObject* g : GameObject::FindGameObjectsWithTag("Player")) DestroyImmediate(g);
        if (GameObject* t = GameObject::Find("Tip1_FreeMode(Clone)")) DestroyImmediate(t);
        (void)go;
    }
}

TEST_F(MissionStepsTest, CheckpointRewardsOnceWhileActiveUntilReset) {
    auto* rule = MakeRule();
    testsupport::SoundGroupLog::Install({"Checkpoint"});
    auto sounds = [] { return testsupport::SoundGroupLog::Played(); };
    auto* step = Place<GuidePointNode>("Level/Test/Steps/Checkpoint", "Gate");
    step->transform()->set_position({5, 0, 5});
    auto* reward = step->GetComponent<GuideNodeReward>();
    // The probe is a child of the car: the reward reacts to the probe but records the car as the
    // player object.
    GameObject* car = GameObject::Create("Car");
    GameObject* probe = Child(car, "ParkCube");
    Frames(1);

    // An entry before the step starts must not use up the reward, so doOnce stays true and the
    // later entry still counts.
    reward->OnEntered(probe);  // the step is not running yet
    EXPECT_TRUE(reward->doOnce);
    step->MissionStart();
    EXPECT_TRUE(step->view->activeSelf());
    reward->OnEntered(car);  // not the probe
    EXPECT_TRUE(reward->doOnce);

    reward->OnEntered(probe);
    EXPECT_FALSE(reward->doOnce);
    EXPECT_EQ(step->gameObject()->name(), "Gate--Running...");
    TimeManager::FreezeTime(level);  // the reward waits on real time
    // The reward is still pending after 0.05 s and given by 0.15 s. The freeze above proves that
    // this wait does not depend on game time.
    RunFor(0.05);
    EXPECT_TRUE(step->isActive);
    RunFor(0.1);
    EXPECT_EQ(step->gameObject()->name(), "Gate--Done");
    EXPECT_FALSE(step->view->activeSelf());
    EXPECT_EQ(reward->playerObj.get(), car);
    GameObject* effect = GameObject::Find("Sparkle(Clone)");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->transform()->position(), Vector3(5, 0, 5));
    EXPECT_EQ(PendingCoins(rule), 10);  // the level rule's checkpoint reward
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Checkpoint"}));

    // The step runs again, but doOnce is still false from the first reward, so this entry pays
    // nothing and the step stays active for the entry after the reset.
    step->MissionStart();
    reward->OnEntered(probe);
    RunFor(0.2);
    EXPECT_EQ(sounds().size(), 1u);  // once until reset
    reward->reset();
    reward->OnEntered(probe);
    RunFor(0.2);
    EXPECT_EQ(sounds().size(), 2u);
    // Two rewards of 10 coins; the ignored entry in between added none.
    EXPECT_EQ(PendingCoins(rule), 20);
}

TEST_F(MissionStepsTest, NodeCounterShowsDoneOverTotal) {
    GameObject* text = GameObject::Create("CountText");
    std::vector<std::string> shown;
    NodeCalculate::SetTextWriter([&](GameObject* widget, const std::string& s) {
        EXPECT_EQ(widget, text);
        shown.push_back(s);
    });
    auto* counter = GameObject::Create("Counter")->AddComponent<NodeCalculate>();
    // The widget is set before the first frame, since that frame already writes the starting text.
    counter->showtext = text;
    EXPECT_EQ(NodeCalculate::GetInstance(), counter);
    Frames(1);
    NodeCalculate::GetInstance()->SumNode();
    NodeCalculate::GetInstance()->SumNode();
    NodeCalculate::GetInstance()->NodeChange();
    // The first frame writes 0/0, each SumNode raises the total (0/1, 0/2) and NodeChange raises
    // the done count (1/2). Each change writes the text once.
    EXPECT_EQ(shown, (std::vector<std::string>{"0/0", "0/1", "0/2", "1/2"}));
}

TEST_F(MissionStepsTest, NearestTargetIgnoresHeightAndKeepsTheEarlierOnTies) {
    auto* m = GameObject::Create("Mission")->AddComponent<InGameMission>();
    auto at = [](const char* name, Vector3 p) {
        GameObject* g = GameObject::Create(name);
        g->transform()->set_position(p);
        return g->transform();
    };
    Transform* gone = at("gone", {0, 0, 1});
    Transform* high = at("high", {3, 100, 4});  // 5 away on the ground
    Transform* left = at("left", {-5, 0, 0});   // 5 away too
    Transform* far = at("far", {0, 0, 6});
    m->mainTarget = {gone, high, left, far};
    // The destroyed target stays in the list as a dead entry. At distance 1 it would be the
    // nearest, so the search has to skip it.
    DestroyImmediate(gone->gameObject());
    EXPECT_EQ(m->GetNearestTarget({0, 0, 0}, false), high);
    // The same two targets at distance 5 in swapped order: now left is first and wins, so the list
    // order decides a tie.
    m->mainTarget = {left, high, far};
    EXPECT_EQ(m->GetNearestTarget({0, 0, 0}, false), left);
    EXPECT_EQ(m->GetNearestTarget({0, 0, 0}, true), nullptr);  // othertarget is empty
    m->othertarget = {far};
    EXPECT_EQ(m->GetNearestTarget({0, -50, 0}, true), far);
    // The ground offset is (3, 4), giving 5; the 14 units of height between the points do not
    // count.
    EXPECT_FLOAT_EQ(m->GetTwoTargetDistance({0, 7, 0}, {3, -7, 4}), 5);
}

TEST_F(MissionStepsTest, TaskTextsAndHitCounters) {
    auto* m = GameObject::Create("Mission")->AddComponent<InGameMission>();
    m->missionInfos = {"Park the bus", "Land on the roof"};
    // Task numbers start at 1, so number 1 reads the first entry of the list.
    EXPECT_EQ(m->FailInfo(1), "TASK1 Park the bus");
    EXPECT_EQ(m->SucceedInfo(2), "TASK2 Land on the roof");
    // Number 3 is past the two entries: the text keeps its prefix and trailing space with nothing
    // after it, and the gap is logged.
    EXPECT_EQ(m->FailInfo(3), "TASK3 ");
    EXPECT_TRUE(log.Has("InGameMission: no mission info 3 (2 known)"));

    m->AddHit();
    m->AddNpcHit();
    EXPECT_EQ(m->totalHitTimes, 0);
    // Hits count only while this flag is set, so the pair made before it leaves no trace.
    m->isInCanNotHitTrigger = true;
    m->AddHit();
    m->AddNpcHit();
    m->AddNpcHit();
    EXPECT_EQ(m->totalHitTimes, 1);
    // Three calls were made but two count, which shows that the earlier one was dropped. The two
    // counters are separate: these hits do not raise totalHitTimes.
    EXPECT_EQ(m->npcHitTimes, 2);
}
