// Every level template the generator wrote, whatever levels exist, built in "ingame" with the
// generated vehicles and checked for what a level needs to be finishable: every reference its
// templates author resolves, every pick-up has its zone and the patient's spot and the scene a
// patient pool to draw from, every helicopter a ladder task can be flown with has a boarding
// path, and the free rides' task pool (levels 3 to 19) holds only steps any vehicle finishes.
// The rescue fixtures show the pick-up and ladder checks at work.
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/physics/PhysicsSystem.h"
#include "framework/ports/ModeInfo.h"
#include "gameplay/level/EasyPrefabNode.h"
#include "gameplay/level/HelicopterTaskNode.h"
#include "gameplay/level/PatientPickUpNode.h"
#include "gameplay/level/ParkHelpNode1.h"
#include "gameplay/level/PlaneHelpNode2.h"
#include "gameplay/level/SetCarPositionNode.h"
#include "gameplay/level/Task_LadderNode.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/world/BusRoadInfo.h"
#include "gameplay/world/EndTriger.h"
#include "gameplay/world/FHLevelDeal.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

namespace {

// Warnings that mean an authored link or template is missing.
bool NamesAMissingLink(const std::string& text) {
    return text.find("reference not found") != std::string::npos || text.find("Template not found") != std::string::npos;
}

template <typename T>
std::vector<T*> In(GameObject* root) {
    return root ? root->GetComponentsInChildren<T>(true) : std::vector<T*>{};
}

}  // namespace

class LevelValidationTest : public levelrule::GeneratedLevelTest {
protected:
    void TearDown() override {
        ModeInfo::GetSington()->set_nowModeType(ModeTypes::LevelMode);
        GeneratedLevelTest::TearDown();
    }

    // Builds level `n` in "ingame" and checks it; `taskPoolRules` adds the free rides' task-pool
    // rules for levels 3 to 19.
    void CheckLevel(int n, bool taskPoolRules);
    int pickUpsSeen = 0;
    int laddersSeen = 0;

    // The helicopter templates a player can own.
    static std::vector<std::string> HelicopterPaths() {
        std::vector<std::string> paths;
        for (int k = 1; k <= 8; ++k)
            if (Resources::Exists("Plane/plane" + std::to_string(k), {".json"})) paths.push_back("Plane/plane" + std::to_string(k));
        return paths;
    }
};

void LevelValidationTest::CheckLevel(int n, bool taskPoolRules) {
    const std::string path = CarParkGameRule::LevelTemplatePath(n);
    SCOPED_TRACE(path);
    ModeInfo::GetSington()->set_nowModeType(ModeTypes::LevelMode);
    Player()->set_nowlevel(n);
    log.Clear();
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    ASSERT_TRUE(rule->nowLevelData) << "the template did not load";
    GameObject* level = rule->nowLevelData->gameObject();
    for (const LogLine& line : log.Lines()) {
        EXPECT_LT(line.level, LogLevel::Error) << line.text << " (" << line.context << ")";
        EXPECT_FALSE(NamesAMissingLink(line.text)) << line.text << " (" << line.context << ")";
    }
    EXPECT_EQ(In<MissionNode>(level).size(), rule->nowLevelData->nodeList.size()) << "every listed step was built";

    const auto pickUps = In<PatientPickUpNode>(level);
    pickUpsSeen += static_cast<int>(pickUps.size());
    for (PatientPickUpNode* p : pickUps) {
        SCOPED_TRACE(p->gameObject()->name());
        EXPECT_TRUE(p->patientpos) << "a pick-up without the patient's spot";
        if (auto* car = dynamic_cast<ParkHelpNode1*>(p)) EXPECT_TRUE(car->parckAre) << "an ambulance pick-up without its zone";
        if (auto* heli = dynamic_cast<PlaneHelpNode2*>(p)) EXPECT_TRUE(heli->parckAre) << "a helicopter pick-up without its zone";
    }
    if (!pickUps.empty()) {
        DriveCarChange* change = DriveCarChange::single();
        ASSERT_TRUE(change);
        EXPECT_FALSE(change->allPeople.empty()) << "pick-ups but no patient pool in the scene";
        for (const auto& patient : change->allPeople) EXPECT_TRUE(patient) << "a lost figure in the patient pool";
    }
    if (!In<Task_LadderNode>(level).empty()) {
        ++laddersSeen;
        // The ladder's people walk the helicopter's boarding path: every helicopter has one.
        for (const std::string& heli : HelicopterPaths()) {
            SCOPED_TRACE(heli);
            GameObject* plane = Instantiate(Resources::Load<Template>(heli));
            ASSERT_TRUE(plane);
            Transform* probe = plane->transform()->Find("ParkCube");
            ASSERT_TRUE(probe) << "no parking probe";
            auto* boarding = probe->gameObject()->GetComponent<BusRoadInfo>();
            EXPECT_TRUE(boarding && boarding->usable()) << "no usable boarding path";
            DestroyImmediate(plane);
        }
    }
    if (taskPoolRules && n >= CarParkGameRule::kFirstTaskLevel && n <= CarParkGameRule::kLastTaskLevel) {
        // A free-ride task may be played with the car or the helicopter.
        EXPECT_TRUE(In<EndTriger>(level).empty()) << "a finish trigger in a free-ride task";
        EXPECT_TRUE(pickUps.empty()) << "a pick-up in a free-ride task";
        EXPECT_TRUE(In<HelicopterTaskNode>(level).empty()) << "a helicopter task in a free-ride task";
        EXPECT_TRUE(In<FHLevelDeal>(level).empty()) << "a fire mission in a free-ride task";
    }
}

TEST_F(LevelValidationTest, EveryLevelTemplateIsWholeAndFinishable) {
    std::vector<int> levels;
    for (int n = 1; n <= 40; ++n)
        if (Resources::Exists(CarParkGameRule::LevelTemplatePath(n), {".json"})) levels.push_back(n);
    ASSERT_FALSE(levels.empty());
    for (int n : levels) CheckLevel(n, true);
}

// The same checks over the rescue fixtures (an ambulance pick-up, a helicopter pick-up and a
// ladder rescue), so the pick-up and ladder checks are seen to run on real steps.
TEST_F(LevelValidationTest, ThePickUpAndLadderChecksRunOverTheRescueFixtures) {
    for (int n : {7, 16, 17}) {
        std::ifstream in(std::string(PR_RESCUE_FIXTURES) + "/Level/Level" + std::to_string(n) + ".json");
        ASSERT_TRUE(in) << "fixture level " << n;
        WriteAsset("Level/Level" + std::to_string(n) + ".json",
                   std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    for (int n : {7, 16, 17}) CheckLevel(n, false);
    EXPECT_EQ(pickUpsSeen, 2);
    EXPECT_EQ(laddersSeen, 1);
}

TEST_F(LevelValidationTest, TheFreeRidesTemplatesAreWholeAndPlaceTheirVehicle) {
    const struct {
        const char* path;
        ModeTypes mode;
    } rides[] = {{"Level/LevelFreeCar", ModeTypes::FreeMode1}, {"Level/LevelFreePlane", ModeTypes::FreeMode2}};
    PlayerPrefs::SetInt(SetCarPositionNode::kFirstEnterFreemodeKey, 1);
    for (const auto& ride : rides) {
        SCOPED_TRACE(ride.path);
        ModeInfo::GetSington()->set_nowModeType(ride.mode);
        log.Clear();
        CarParkGameRule* rule = LoadIngame();
        ASSERT_TRUE(rule);
        ASSERT_TRUE(rule->nowLevelData);
        EXPECT_EQ(rule->nowLevelData->assetName, ride.path);
        for (const LogLine& line : log.Lines()) EXPECT_FALSE(NamesAMissingLink(line.text)) << line.text;
        EXPECT_TRUE(rule->userCar);
    }
}
