// The generated stunt content: the stunt park and the free ride's star row in the free ride's
// town and in level 1's, none in the towns of the free ride's task levels (they lie over the
// ride's own), and a wheel sensor on every wheel of every car, pointing at that wheel.
#include <gtest/gtest.h>

#include <string>

#include "tools/assetgen/ContentTables.h"
#include "tools/prefabgen/LevelWriter.h"
#include "tools/prefabgen/StuntPieces.h"
#include "tools/prefabgen/TownWriter.h"
#include "tools/prefabgen/VehicleModelWriter.h"
#include "tests/tools/town/TemplateNodes.h"

using namespace prefabgen;
using json = nlohmann::json;
using towntest::Child;

namespace {

// Adds up matches on this node and then on its whole subtree, so two components of one type on the
// same node count as two. The contains checks matter because indexing a const json object with a
// missing key is undefined; a node with neither list simply adds 0.
int Count(const json& node, const std::string& type) {
    int n = 0;
    if (node.contains("components"))
        for (const json& c : node["components"]) n += c["type"] == type;
    if (node.contains("children"))
        for (const json& c : node["children"]) n += Count(c, type);
    return n;
}

}  // namespace

// Each case runs the same checks, with `pieces` as the expected answer, so one pair of comparisons
// covers both presence and absence.
TEST(StuntContentTest, TheParkAndTheStarRowLieInTheRidesTownAndLevelOnesButNoTasksTown) {
    struct Case {
        const char* what;
        WorldBuilder world;
        bool pieces;
    };
    const Case cases[] = {{"free ride", LevelWriter::GameWorld("LevelFreeCar"), true},
                          {"level 1", LevelWriter::GameWorld("Level1"), true},
                          {"level 3, a free-ride task", LevelWriter::GameWorld("Level3"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json* town = Child(c.world.node().json(), TownWriter::kNodeName);
        ASSERT_TRUE(town);
        const json& world = *town;
        EXPECT_EQ(Child(world, StuntPieces::kParkName) != nullptr, c.pieces);
        EXPECT_EQ(Child(world, "StarRow") != nullptr, c.pieces);
        // Without the pieces there is no park to count in, and Child would give null for the
        // dereference below.
        if (!c.pieces) continue;
        const json& park = *Child(world, StuntPieces::kParkName);
        // The star row is a direct child of the town, not of the park, so its three stars do not
        // enter this count.
        EXPECT_EQ(Count(park, "StarItem"), 3);
        EXPECT_EQ(Count(park, "RoadDyItem"), 15);
        EXPECT_EQ(Count(park, "CarItem"), 3);
        EXPECT_EQ(Count(park, "StuntTrigger"), 4 + 2) << "four rings, two ramps";
        EXPECT_EQ(Count(park, "FireRing"), 1);
        EXPECT_EQ(Count(park, "FireWork"), 1);
        EXPECT_EQ(Count(*Child(world, "StarRow"), "StarItem"), 3);
    }
}

TEST(StuntContentTest, EveryWheelOfEveryCarCarriesItsSensor) {
    int cars = 0;
    for (const assetgen::VehicleRow& row : assetgen::GameContent().vehicles) {
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        if (row.key.rfind("car", 0) != 0) continue;
        ++cars;
        SCOPED_TRACE(row.key);
        const json car = VehicleModelWriter::Car(row);
        const json* wheels = Child(car, "WheelColliders");
        ASSERT_TRUE(wheels);
        ASSERT_EQ((*wheels)["children"].size(), 4u);
        for (const json& w : (*wheels)["children"]) {
            // Points into `car`, which lives until this iteration ends.
            const json* sensor = nullptr;
            for (const json& c : w["components"])
                if (c["type"] == "WheelColiiderEnter") sensor = &c;
            ASSERT_TRUE(sensor) << w["name"];
            // The reference is a full path from the car's root: for a key car1 and a wheel named W
            // it must read car1/WheelColliders/W.
            EXPECT_EQ((*sensor)["fields"]["wheel"]["ref"], row.key + "/WheelColliders/" + w["name"].get<std::string>());
            EXPECT_EQ((*sensor)["fields"]["wheel"]["component"], "WheelCollider");
        }
    }
    // Also keeps the test from passing because no row matched the prefix.
    EXPECT_EQ(cars, 8);
}
