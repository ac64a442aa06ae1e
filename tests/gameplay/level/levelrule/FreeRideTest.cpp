// The free rides: the ride's own template places the vehicle and hands out the first task
// without paying; every finished task pays 5000 coins once and is replaced by a random task from
// levels 3 to 19; the clock never runs out.
#include "engine/core/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "framework/ports/OilAdder.h"
#include "framework/shell/NotificationCenter.h"
#include "gameplay/level/EasyPrefabNode.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/HelicopterCtrl.h"
#include "gameplay/level/SuccessNode.h"
#include "gameplay/level/SetCarPositionNode.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

class FreeRideTest : public levelrule::LevelRuleTest {
protected:
    void SetUp() override {
        LevelRuleTest::SetUp();
        for (int n = CarParkGameRule::kFirstTaskLevel; n <= CarParkGameRule::kLastTaskLevel; ++n) WriteCheckpointLevel(n);
        WriteLevel("Level/LevelFreeCar", {{"Level/Test/Steps/StartCar", "Start"}, {"Level/Test/Steps/Success", "Go"}});
        ModeInfo::GetSington()->set_nowModeType(ModeTypes::FreeMode1);
        // The ride's first-entry tip (it stops the game until tapped) was seen in an earlier run.
        PlayerPrefs::SetInt(SetCarPositionNode::kFirstEnterFreemodeKey, 1);
    }
    void TearDown() override {
        OilAdder::Register(nullptr);
        if (PhysicsSystem::installed()) PhysicsSystem::Uninstall();
        ModeInfo::GetSington()->set_nowModeType(ModeTypes::LevelMode);
        LevelRuleTest::TearDown();
    }
    // The task number from the task root's name ("Level12" -> 12).
    static int TaskNumber(CarParkGameRule* rule) {
        GameObject* task = rule->nowLevelRoot.get();
        if (!task) return -1;
        const std::string& n = task->name();
        const size_t digits = n.find_first_of("0123456789");
        return digits == std::string::npos ? -1 : std::stoi(n.substr(digits));
    }
};

TEST_F(FreeRideTest, ModeWriteKeepsTheStaticConfigurationInStep) {
    struct Case {
        ModeTypes mode;
        GameMode game;
        FreeModeClasee free;
    };
    const Case cases[] = {
        {ModeTypes::FreeMode1, GameMode::Treasure_hunt, FreeModeClasee::Free_Car},
        {ModeTypes::FreeMode2, GameMode::Treasure_hunt, FreeModeClasee::Free_Plane},
        {ModeTypes::LevelMode, GameMode::Normal, FreeModeClasee::Free_Plane},
    };
    for (const Case& c : cases) {
        ModeInfo::GetSington()->set_nowModeType(c.mode);
        EXPECT_EQ(GameConfiguration::gameMode(), c.game);
        EXPECT_EQ(GameConfiguration::freeMode(), c.free);
        EXPECT_EQ(PlayerPrefs::GetInt("ModeTypes"), static_cast<int>(c.mode));
    }
    // A stored mode the title screen did not set (a run started straight into the level) is
    // adopted by the level rule all the same.
    PlayerPrefs::SetInt("ModeTypes", 1);
    GameConfiguration::set_gameMode(GameMode::Normal);
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    EXPECT_TRUE(rule->isFreeMode);
    EXPECT_EQ(GameConfiguration::gameMode(), GameMode::Treasure_hunt);
}

TEST_F(FreeRideTest, EnteringPaysNothingAndEachFinishedTaskPaysOnce) {
    const int money = Player()->money();
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    EXPECT_TRUE(rule->isFreeMode);
    EXPECT_FALSE(rule->decreaseTime);
    EXPECT_TRUE(ModeInfo::GetSington()->GetModeData(ModeTypes::FreeMode1)->haveEnteredFreeMode);
    EXPECT_FALSE(ModeInfo::GetSington()->GetModeData(ModeTypes::FreeMode2)->haveEnteredFreeMode);

    // The ride's start step places the car (after 0.15 s) and its success step gives the first task.
    ASSERT_TRUE(RunUntil([&] { return rule->nowLevelRoot.get() != nullptr; }, 3));
    Seconds(0.5);  // the task's own start step finds the car already there
    EXPECT_EQ(Player()->money(), money);
    EXPECT_EQ(rule->FreeModeRewardMoney, 0);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_TRUE(TweenShown("MissionTip"));
    const int first = TaskNumber(rule);
    EXPECT_GE(first, CarParkGameRule::kFirstTaskLevel);
    EXPECT_LE(first, CarParkGameRule::kLastTaskLevel);
    EXPECT_EQ(TextOf(rule->freeModeTaskText.get()), LevelRecord(first)->mission1());
    Seconds(2);
    EXPECT_TRUE(TweenHidden("MissionTip"));  // hidden again after 2 s of game time

    // Finishing the task: 5000 coins, a fresh task; the checkpoint's 10 coins come with its pop.
    Handle<GameObject> task = rule->nowLevelRoot;
    ReachCheckpoint(task.get());
    Seconds(0.2);
    EXPECT_EQ(rule->FreeModeRewardMoney, 5000);
    EXPECT_EQ(TextOf(rule->FreeModeReward.get()), "5000");
    EXPECT_EQ(SoundCount("Buy"), 1);
    ASSERT_TRUE(rule->nowLevelRoot);
    EXPECT_FALSE(task);  // the finished task is gone, a new one took its place
    Seconds(2);
    EXPECT_EQ(Player()->money(), money + 5000 + 10);

    // The clock never runs out in a free ride.
    const float clock = rule->time;
    Seconds(3);
    EXPECT_FLOAT_EQ(rule->time, clock);
    EXPECT_FALSE(rule->fail);
}

TEST_F(FreeRideTest, ATaskCompletingTwiceAndTheRideStartAgainPayNothingMore) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    ASSERT_TRUE(RunUntil([&] { return rule->nowLevelRoot.get() != nullptr; }, 3));
    Seconds(0.5);
    const int money = Player()->money();
    GameObject* task = rule->nowLevelRoot.get();
    auto* success = task->GetComponentInChildren<SuccessNode>(true);
    ASSERT_TRUE(success);
    NotificationCenter::DefaultCenter()->PostNotification(success, "MissionComplete");
    GameObject* next = rule->nowLevelRoot.get();
    NotificationCenter::DefaultCenter()->PostNotification(success, "MissionComplete");  // a parent completing twice
    EXPECT_EQ(rule->nowLevelRoot.get(), next);
    EXPECT_EQ(Player()->money(), money + 5000);

    // The ride's own success step once more: no coins, no extra task.
    auto* rideSuccess = rule->nowLevelData->gameObject()->GetComponentInChildren<SuccessNode>(true);
    ASSERT_TRUE(rideSuccess);
    NotificationCenter::DefaultCenter()->PostNotification(rideSuccess, "MissionComplete");
    EXPECT_EQ(rule->nowLevelRoot.get(), next);
    EXPECT_EQ(Player()->money(), money + 5000);
    EXPECT_EQ(rule->FreeModeRewardMoney, 5000);
}

TEST_F(FreeRideTest, TasksAreDrawnFromLevelsThreeToNineteen) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    std::vector<int> seen;
    for (int i = 0; i < 200; ++i) {
        rule->FreshTask();
        seen.push_back(TaskNumber(rule));
    }
    for (int n : seen) {
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 19);
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), 3), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), 19), seen.end());
}

// The one random source: the same seed draws the same tasks, another seed others.
TEST_F(FreeRideTest, TheSameSeedDrawsTheSameTasks) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    auto draw = [&](uint32_t seed) {
        Random::InitState(seed);
        std::vector<int> tasks;
        for (int i = 0; i < 30; ++i) {
            rule->FreshTask();
            tasks.push_back(TaskNumber(rule));
        }
        return tasks;
    };
    const std::vector<int> first = draw(42);
    EXPECT_EQ(draw(42), first);
    EXPECT_NE(draw(43), first);
}

namespace {
// A fuel clock whose tank holds what the test says.
class TestTank : public OilAdder {
public:
    float percent = 0;
    float OilPesent() override { return percent; }
};
}  // namespace

TEST_F(FreeRideTest, InTheFreePlaneRideAnEmptyTankHoldsTheVehicleStillUntilFuelComes) {
    TestTank tank;
    OilAdder::Register([&tank] { return &tank; });
    PhysicsSystem::Install(Engine::Get());
    WriteLevel("Level/LevelFreePlane", {{"Level/Test/Steps/StartPlane", "Start"}, {"Level/Test/Steps/Success", "Go"}});
    ModeInfo::GetSington()->set_nowModeType(ModeTypes::FreeMode2);
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    TakeControl();
    auto* body = rule->userCar->GetComponent<Rigidbody>();  // the helicopter template's own
    ASSERT_TRUE(body);
    body->set_useGravity(false);

    body->set_velocity(Vector3(5, 0, 0));
    Frames(1);
    EXPECT_TRUE(tank.decreaseOil);  // the ride drains while it runs
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 0));

    tank.percent = 50;
    body->set_velocity(Vector3(5, 0, 0));
    Frames(2);
    EXPECT_NEAR(body->velocity().x, 5, 1e-3);
    // The HUD reads the vehicle's speed (units per second, shown times ten) and height.
    EXPECT_EQ(TextOf(Hud()->speedText.get()), "50");
    EXPECT_NEAR(Hud()->speedImage->fillAmount(), 0.1f, 1e-3);
    EXPECT_EQ(TextOf(Hud()->heightText.get()), std::to_string(static_cast<int>(rule->userCar->transform()->position().y)));
}

// The HUD's water gauge shows the helicopter's tank while the player flies it, and stays as it
// was once control is taken away.
TEST_F(FreeRideTest, TheWaterGaugeFollowsTheTankWhileThePlayerFlies) {
    WriteLevel("Level/LevelFreePlane", {{"Level/Test/Steps/StartPlane", "Start"}, {"Level/Test/Steps/Success", "Go"}});
    ModeInfo::GetSington()->set_nowModeType(ModeTypes::FreeMode2);
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    TakeControl();
    auto* cannon = rule->userCar->AddComponent<HelicopterCtrl>();
    Image* gauge = Hud()->waterBar.get();
    ASSERT_TRUE(gauge);
    cannon->nowTime = 5;  // a quarter of the 20 s tank
    Frames(1);
    EXPECT_NEAR(gauge->fillAmount(), 0.25f, 1e-4f);
    rule->userCar->GetComponent<Helicopter>()->isCanUse = false;
    cannon->nowTime = 15;
    Frames(1);
    EXPECT_NEAR(gauge->fillAmount(), 0.25f, 1e-4f);
}
