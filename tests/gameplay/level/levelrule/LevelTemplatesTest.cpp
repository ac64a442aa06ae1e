// Every level template the generator wrote, played in "ingame" with the generated vehicles: it
// loads and builds without an error line, every step of its composition list becomes a mission
// step, the first one starts and the player's vehicle is placed.
#include <string>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "framework/ports/ModeInfo.h"
#include "gameplay/level/EasyPrefabNode.h"
#include "gameplay/level/MissionNode.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

class LevelTemplatesTest : public levelrule::GeneratedLevelTest {};

TEST_F(LevelTemplatesTest, EveryGeneratedLevelBuildsAllItsStepsAndPlacesThePlayersVehicle) {
    struct Played {
        std::string path;
        int level;  // 0: a free ride
        ModeTypes mode;
    };
    std::vector<Played> levels;
    for (int n = 1; n <= 40; ++n)
        if (Resources::Exists(CarParkGameRule::LevelTemplatePath(n), {".json"}))
            levels.push_back({CarParkGameRule::LevelTemplatePath(n), n, ModeTypes::LevelMode});
    ASSERT_GE(levels.size(), 5u) << "levels 1, 2, 3, 11 and 16 at least";
    levels.push_back({"Level/LevelFreeCar", 0, ModeTypes::FreeMode1});
    levels.push_back({"Level/LevelFreePlane", 0, ModeTypes::FreeMode2});
    for (const Played& p : levels) {
        SCOPED_TRACE(p.path);
        ModeInfo::GetSington()->set_nowModeType(p.mode);
        if (p.level) Player()->set_nowlevel(p.level);
        log.Clear();
        CarParkGameRule* rule = LoadIngame();
        ASSERT_TRUE(rule);
        for (const LogLine& line : log.Lines())
            EXPECT_LT(line.level, LogLevel::Error) << line.text << " (" << line.context << ")";
        ASSERT_TRUE(rule->nowLevelData);
        EXPECT_EQ(rule->nowLevelData->assetName, p.path);
        const size_t listed = rule->nowLevelData->nodeList.size();
        EXPECT_GT(listed, 0u);
        EXPECT_EQ(rule->nowLevelData->gameObject()->GetComponentsInChildren<MissionNode>(true).size(), listed)
            << "each entry of the list is one mission step";
        EXPECT_TRUE(log.HasContaining("Mission step: ")) << "the first step started";
        EXPECT_TRUE(rule->userCar) << "the player's vehicle is placed";
        EXPECT_NE(rule->gameState, CarParkGameRule::GameState::stop);
    }
}
