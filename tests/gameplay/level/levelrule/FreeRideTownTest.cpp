// A task drawn inside a free ride brings only its own pieces and steps: the ride's template has
// already laid the town (ground, blocks, traffic lanes), so a task level written with the town
// must not lay a second one over it. Played with the generated templates in "ingame".
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/spline/Spline.h"
#include "framework/ports/ModeInfo.h"
#include "gameplay/level/EasyPrefabNode.h"
#include "gameplay/level/FreeRideTasks.h"
#include "gameplay/level/MissionNode.h"
#include "gameplay/level/SetCarPositionNode.h"
#include "gameplay/world/CreatCarTrigger.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

namespace {

// Live objects named `name` whose parent is named `parent`.
int CountNamed(const std::string& name, const std::string& parent) {
    int n = 0;
    for (GameObject* go : AllLiveGameObjects()) {
        Transform* up = go->transform()->parent();
        if (go->name() == name && up && up->gameObject()->name() == parent) ++n;
    }
    return n;
}

// Whether the generated template at `path` carries the town under its world.
bool TemplateHasTown(const std::string& path) {
    auto t = Resources::Load<Template>(path);
    if (!t || t->roots.empty()) return false;
    for (const auto& c : t->roots.front().value("children", nlohmann::json::array()))
        if (c.value("name", "") == "World")
            for (const auto& w : c.value("children", nlohmann::json::array()))
                if (w.value("name", "") == FreeRideTasks::kTownNode) return true;
    return false;
}

}  // namespace

class FreeRideTownTest : public levelrule::GeneratedLevelTest {
protected:
    void SetUp() override {
        GeneratedLevelTest::SetUp();
        PlayerPrefs::SetInt(SetCarPositionNode::kFirstEnterFreemodeKey, 1);
    }
    void TearDown() override {
        ModeInfo::GetSington()->set_nowModeType(ModeTypes::LevelMode);
        GeneratedLevelTest::TearDown();
    }
};

TEST_F(FreeRideTownTest, ATaskDrawnInTheFreeCarRideLaysNoSecondTown) {
    ModeInfo::GetSington()->set_nowModeType(ModeTypes::FreeMode1);
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    ASSERT_TRUE(rule->nowLevelData);
    ASSERT_EQ(rule->nowLevelData->assetName, "Level/LevelFreeCar");

    // The ride's own town.
    const int lanes = static_cast<int>(FindObjectsOfType<Spline>().size());
    const int spawnPoints = static_cast<int>(FindObjectsOfType<CreatCarTrigger>().size());
    ASSERT_GT(lanes, 0);
    ASSERT_GT(spawnPoints, 0);

    int townTasks = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Random::InitState(seed);
        rule->FreshTask();
        Frames(3);  // the old task goes, the new one composes its steps
        GameObject* task = rule->nowLevelRoot.get();
        ASSERT_TRUE(task);
        auto* node = task->GetComponent<EasyPrefabNode>();
        ASSERT_TRUE(node);
        SCOPED_TRACE(node->assetName);
        townTasks += TemplateHasTown(node->assetName) ? 1 : 0;
        EXPECT_EQ(CountNamed(FreeRideTasks::kTownNode, "World"), 1) << "one town: the ride's";
        EXPECT_EQ(CountNamed("Ground", FreeRideTasks::kTownNode), 1);
        EXPECT_EQ(static_cast<int>(FindObjectsOfType<Spline>().size()), lanes) << "traffic lanes doubled";
        EXPECT_EQ(static_cast<int>(FindObjectsOfType<CreatCarTrigger>().size()), spawnPoints);
        // The task keeps its own pieces and every step of its list.
        Transform* world = task->transform()->Find("World");
        ASSERT_TRUE(world);
        EXPECT_FALSE(world->Find(FreeRideTasks::kTownNode));
        EXPECT_GT(node->nodeList.size(), 0u);
        EXPECT_EQ(task->GetComponentsInChildren<MissionNode>(true).size(), node->nodeList.size());
    }
    EXPECT_GT(townTasks, 0) << "no drawn task was a level written with the town";
}

TEST_F(FreeRideTownTest, ATownLevelPlayedInTheCareerStillBringsItsTown) {
    Player()->set_nowlevel(3);
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    ASSERT_TRUE(TemplateHasTown("Level/Level3"));
    EXPECT_EQ(CountNamed(FreeRideTasks::kTownNode, "World"), 1);
    EXPECT_EQ(CountNamed("Ground", FreeRideTasks::kTownNode), 1);
    EXPECT_GT(FindObjectsOfType<Spline>().size(), 0u);
}
