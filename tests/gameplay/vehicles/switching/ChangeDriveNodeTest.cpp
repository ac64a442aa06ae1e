// The step that asks for a vehicle switch: its extra data and its completing at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/CarController.h"
#include "gameplay/level/ChangeDriveNode.h"
#include "gameplay/level/MissionNode.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "tests/gameplay/vehicles/switching/SwitchingFixture.h"

using namespace engine;

namespace {

// Checks the mission step that requests a vehicle switch, both as stored data and as a running
// step. Text entries set its drive type, and the same type must survive being written out and read
// into a second step. When started, the step finishes and starts its sibling straight away, while
// the switch it asked for is still waiting. StartCounter stands in as that sibling and counts its
// starts.
class StartCounter : public MissionNode {
    PR_TYPE(StartCounter, MissionNode)
public:
    int starts = 0;
    void MissionStart() override {
        ++starts;
        // The base start still runs, so counting does not replace the node's normal behaviour.
        MissionNode::MissionStart();
    }
};

}  // namespace

PR_REGISTER(StartCounter) {}

class ChangeDriveNodeTest : public SwitchingFixture {
protected:
    ChangeDriveNode* MakeStep(GameObject* level, const std::string& name) {
        auto* go = GameObject::Create(name);
        // The step hangs under the level because the move to the next step is made among the
        // level's children.
        go->transform()->SetParent(level->transform(), false);
        auto* step = go->AddComponent<ChangeDriveNode>();
        step->nodeName = name;
        return step;
    }
};

TEST_F(ChangeDriveNodeTest, OnlyTheExactTextsCarAndPlaneChangeTheType) {
    struct Case {
        const char* value;
        DriveType expected;
    };
    // Matching is exact: a capital letter, a leading space or a number in place of the name all
    // give car. Even "nothing", which is a drive type itself, is read as car here.
    const Case cases[] = {{"car", DriveType::car},       {"plane", DriveType::plane}, {"nothing", DriveType::car},
                          {"Plane", DriveType::car},     {"", DriveType::car},        {" plane", DriveType::car},
                          {"2", DriveType::car}};
    GameObject* level = GameObject::Create("Level");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A new step per case keeps a plane result from carrying over into the next row.
        ChangeDriveNode* step = MakeStep(level, "Switch");
        step->SetExData({{"changeDriveType", "DriveType", c.value}});
        EXPECT_EQ(step->changeDriveType, c.expected);
    }
}

TEST_F(ChangeDriveNodeTest, ExtraDataCarriesTheTypeByMemberName) {
    GameObject* level = GameObject::Create("Level");
    ChangeDriveNode* step = MakeStep(level, "Switch");
    // Plane is chosen because it differs from the type a new step has, so a value that was not
    // written or read would show.
    step->changeDriveType = DriveType::plane;
    // GetExData fills dataList from the members; the list is then searched by name, so the entry's
    // position does not matter.
    step->GetExData();
    const auto& list = step->dataList;
    auto it = std::find_if(list.begin(), list.end(), [](const EasyPrefabsStringData& e) { return e.Name == "changeDriveType"; });
    ASSERT_NE(it, list.end());
    EXPECT_EQ(it->type, "DriveType");
    EXPECT_EQ(it->value, "plane");

    ChangeDriveNode* copy = MakeStep(level, "Copy");
    copy->SetExData(list);
    EXPECT_EQ(copy->changeDriveType, DriveType::plane);
}

TEST_F(ChangeDriveNodeTest, StartingCompletesAtOnceAndTheSwitchFollowsHalfASecondLater) {
    GameObject* level = GameObject::Create("Level");
    ChangeDriveNode* step = MakeStep(level, "Drive");
    auto* nextGo = GameObject::Create("Next");
    nextGo->transform()->SetParent(level->transform(), false);
    auto* next = nextGo->AddComponent<StartCounter>();
    next->nodeName = "Next";
    GameObject* car = MakeCar();
    DriveCarChange::single()->AddUserCar(car);
    // Without this frame the steps would be started before they had set themselves up.
    Frames(1);  // the steps initialise
    EXPECT_EQ(step->gameObject()->name(), "Drive");

    // The checks up to the log line run with no frame in between, so finishing, renaming and
    // starting the next step must all happen inside this call.
    step->MissionStart();
    EXPECT_EQ(step->gameObject()->name(), "Drive--Done");
    EXPECT_FALSE(step->isActive);
    EXPECT_EQ(next->starts, 1);
    // The request is logged but not carried out yet: completion does not wait for the vehicle.
    EXPECT_EQ(DriveCarChange::single()->nowDrivetype, DriveType::nothing);
    EXPECT_TRUE(log.Has("nothing切换至car"));
    // 0.55 seconds is just past the half-second wait. The step's type was never set, so the switch
    // goes to car.
    RunFor(0.55);
    EXPECT_EQ(DriveCarChange::single()->nowDrivetype, DriveType::car);
    EXPECT_TRUE(car->GetComponent<CarController>()->canControl);
}
