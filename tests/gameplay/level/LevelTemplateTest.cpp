// A level template end to end, headless: the flat list unfolds into the step tree, every step
// gets its extra data, and the steps run one after another and in parallel up to the success
// step's "MissionComplete".
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/ports/TimeManager.h"
#include "gameplay/level/GuideNodeReward.h"
#include "gameplay/level/MissionNode.h"
#include "gameplay/level/SetCarPositionNode.h"
#include "gameplay/level/TipNode.h"
#include "gameplay/vehicles/Helicopter.h"
#include "tests/gameplay/level/LevelFixture.h"

using namespace engine;

namespace {
class WinCounter : public MonoBehaviour {
    PR_TYPE(WinCounter, MonoBehaviour)
public:
    int wins = 0;
    void MissionComplete() { ++wins; }
};
}  // namespace

PR_REGISTER(WinCounter) { type.Method("MissionComplete", &WinCounter::MissionComplete); }

class LevelTemplateTest : public LevelFixture {};

TEST_F(LevelTemplateTest, SequenceLevelRunsFromTheVehicleToTheSuccessStep) {
    UseVehicleTemplates();
    CarParkGameRule* rule = MakeRule();
    auto* wins = GameObject::Create("WinListener")->AddComponent<WinCounter>();
    NotificationCenter::DefaultCenter()->AddObserver(wins, "MissionComplete");

    GameObject* root = Instantiate(Resources::Load<Template>("Level/Test/Sequence"));
    ASSERT_TRUE(root);
    Frames(1);
    Transform* r = root->transform();
    ASSERT_EQ(r->childCount(), 4);
    auto step = [](Transform* t) { return t->gameObject()->GetComponent<MissionNode>(); };
    auto* start = dynamic_cast<SetCarPositionNode*>(step(r->GetChild(0)));
    auto* tip = dynamic_cast<TipNode*>(step(r->GetChild(1)));
    MissionNode* gates = step(r->GetChild(2));
    ASSERT_TRUE(start && tip && gates);
    ASSERT_EQ(r->GetChild(2)->childCount(), 2);
    MissionNode* north = step(r->GetChild(2)->GetChild(0));
    MissionNode* east = step(r->GetChild(2)->GetChild(1));

    // Extra data by field name, enumeration included.
    EXPECT_TRUE(start->isLand);
    EXPECT_TRUE(start->haveParkTable);
    EXPECT_TRUE(tip->isNext);
    EXPECT_FLOAT_EQ(tip->delayTime, 0.5f);
    EXPECT_TRUE(gates->isParent && gates->isParallel);
    EXPECT_EQ(north->jumpType, MissionNode::JumpType::JUMP);
    EXPECT_EQ(north->JumpTo, 2);
    EXPECT_TRUE(east->isCompleteParent);
    EXPECT_EQ(r->GetChild(2)->GetChild(1)->localPosition(), Vector3(20, 0, 0));
    EXPECT_FALSE(log.HasContaining("didn't have a field"));
    EXPECT_FALSE(log.HasContaining("Set Value Error"));

    // The first step placed the helicopter; 0.1 s later it completes and the chain runs on.
    ASSERT_TRUE(rule->userCar);
    RunFor(0.15);
    EXPECT_EQ(rule->userCar->GetComponent<Helicopter>()->state, HelicoperState::Land);
    EXPECT_EQ(rule->userCar->transform()->position(), Vector3(10, 2, 0));
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Take off--Done", "Read the tip--Done", "Checkpoints--Running...",
                                                      "Finish"}));
    EXPECT_EQ(Names(gates->gameObject()), (std::vector<std::string>{"North gate--Running...", "East gate--Running..."}));

    RunFor(0.5);  // the tip interrupts the running checkpoints
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    GameObject* probe = Child(rule->userCar.get(), "ParkCube");
    north->GetComponent<GuideNodeReward>()->OnEntered(probe);
    RunFor(0.2);  // the reward runs on real time
    EXPECT_EQ(north->gameObject()->name(), "North gate--Done");
    EXPECT_EQ(east->gameObject()->name(), "East gate--Running...");  // JUMP 2 is past the last gate
    RunFor(1.0);
    PressOnce();
    EXPECT_FALSE(TimeManager::IsTimeFreeze());

    east->GetComponent<GuideNodeReward>()->OnEntered(probe);
    RunFor(0.2);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Take off--Done", "Read the tip--Done", "Checkpoints--Done",
                                                      "Finish--Running..."}));
    EXPECT_EQ(wins->wins, 1);
    EXPECT_EQ(FadingToView(rule), "LandCamera");
    EXPECT_EQ(PendingCoins(rule), 20);  // one checkpoint reward per gate

    std::vector<std::string> started;
    for (const std::string& line : log.Texts())
        if (line.rfind("Mission step: ", 0) == 0) started.push_back(line.substr(14));
    EXPECT_EQ(started, (std::vector<std::string>{"Take off", "Read the tip", "Checkpoints", "North gate", "East gate",
                                                 "Finish"}));
}
