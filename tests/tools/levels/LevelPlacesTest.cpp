// Over every level file in the content folder, whatever levels exist: each place a piece or a
// step is laid at is a named place of the town, and the free rides' task pool (levels 3 to 19)
// lists only steps any player vehicle can finish.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/assetgen/LevelFiles.h"
#include "tools/prefabgen/LevelWriter.h"
#include "tools/prefabgen/TownMap.h"

using namespace prefabgen;

namespace {

// Components of steps only one vehicle can finish (a pick-up, a helicopter task, the finish line
// a flying helicopter never crosses).
const std::set<std::string> kOneVehicleOnly = {"ParkHelpNode1", "PlaneHelpNode2", "EndTriger", "Task_LadderNode",
                                               "Task_Land", "Task_MoveObjs", "Task_PutOutFire", "Task_ThrowGoods",
                                               "FrameAnimationNode", "FHLevelDeal"};

void CollectTypes(const nlohmann::json& node, std::set<std::string>& out) {
    if (!node.is_object()) return;
    for (const auto& c : node.value("components", nlohmann::json::array())) out.insert(c.value("type", ""));
    for (const auto& child : node.value("children", nlohmann::json::array())) CollectTypes(child, out);
}

std::set<std::string> StepTypes(const std::string& step) {
    std::ifstream in(LevelWriter::GameStepTemplates() + "/" + step + ".json");
    std::set<std::string> types;
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    CollectTypes(j, types);
    return types;
}

template <typename F>
void ForEachEntry(const assetgen::LevelFile& file, F&& f) {
    if (file.data.contains("world") && file.data["world"].contains("pieces"))
        for (const auto& piece : file.data["world"]["pieces"]) f("piece", piece);
    if (file.data.contains("steps"))
        for (const auto& step : file.data["steps"]) f("step", step);
}

}  // namespace

TEST(LevelPlacesTest, EveryNamedPlaceOfEveryLevelFileIsInTheTown) {
    const TownMap town = TownMap::Default();
    const assetgen::LevelTable& table = LevelWriter::GameTable();
    int named = 0;
    for (const assetgen::LevelFile& file : table.files) {
        SCOPED_TRACE(file.name);
        ForEachEntry(file, [&](const char* kind, const nlohmann::ordered_json& entry) {
            if (!entry.is_object() || !entry.contains("at")) return;
            ASSERT_TRUE(entry["at"].is_string()) << kind << ": " << entry.dump();
            const std::string at = entry["at"].get<std::string>();
            EXPECT_TRUE(town.FindPlace(at)) << kind << " at the unknown place '" << at << "'";
            ++named;
        });
    }
    EXPECT_GT(named, 0);
}

TEST(LevelPlacesTest, TheFreeRidesTaskLevelsListOnlyStepsAnyVehicleFinishes) {
    for (const assetgen::LevelFile& file : LevelWriter::GameTable().files) {
        if (!file.record || file.record->number < 3 || file.record->number > 19 || !file.data.contains("steps")) continue;
        SCOPED_TRACE(file.name);
        for (const auto& step : file.data["steps"]) {
            const std::string name = step.value("step", "");
            const std::set<std::string> types = StepTypes(name);
            EXPECT_FALSE(types.empty()) << "the step template '" << name << "' is missing";
            for (const std::string& t : types)
                EXPECT_FALSE(kOneVehicleOnly.count(t)) << "the step '" << name << "' (" << t << ") is not one any vehicle finishes";
        }
        if (file.data.contains("world") && file.data["world"].contains("pieces"))
            for (const auto& piece : file.data["world"]["pieces"])
                EXPECT_NE(piece.value("piece", ""), "FireMission") << "a fire mission in a free-ride task";
    }
}
