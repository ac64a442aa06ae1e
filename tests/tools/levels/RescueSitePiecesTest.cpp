// The rescue sites' props as a level file lays them: the landing pad is a look only (no collider,
// so the helicopter lands on the ground's own), the crates are solid and stack in layers of four,
// and a crate count out of range rejects the piece by name.
#include <gtest/gtest.h>

#include <string>

#include "tools/assetgen/LevelFiles.h"
#include "tools/prefabgen/LevelWriter.h"
#include "tools/prefabgen/TownMap.h"

using namespace prefabgen;
using json = nlohmann::json;

namespace {

// Wraps piece entries in the smallest level that holds them, lays them into a WorldBuilder and
// reads the result back as JSON. The sound test finds the pieces by name in the built node and
// compares their positions and colliders. The fault test gives each bad entry a builder of its own
// and looks for the piece and the fault in the message. The level leaves the town out, yet pieces
// can still be laid at its named places.
assetgen::LevelFile File(const std::string& pieces) {
    assetgen::LevelFile f;
    f.name = "Level99";
    f.data = nlohmann::ordered_json::parse(R"({"world": {"town": false, "pieces": [)" + pieces + "]}}");
    return f;
}

// Looks at direct children only and returns the first with the name, or null. The pointer leads
// into `node` itself, so it is good only while that JSON lives unchanged.
const json* Child(const json& node, const std::string& name) {
    if (node.contains("children"))
        for (const json& c : node["children"])
            if (c.value("name", "") == name) return &c;
    return nullptr;
}

// Searches the node and everything below it, so a collider on a part deep inside a piece is found
// as well. The pad's check needs this, since its parts are children.
bool HasComponent(const json& node, const std::string& type) {
    if (node.contains("components"))
        for (const json& c : node["components"])
            if (c.value("type", "") == type) return true;
    if (node.contains("children"))
        for (const json& c : node["children"])
            if (HasComponent(c, type)) return true;
    return false;
}

double At(const json& node, int axis) { return node["position"][axis].get<double>(); }

}  // namespace

TEST(RescueSitePiecesTest, ThePadIsALookAtItsPlaceAndTheCratesAreSolidLayersOfFour) {
    WorldBuilder w("World");
    std::string error;
    ASSERT_TRUE(LevelWriter::BuildWorld(File(R"({"piece": "RescuePad", "at": "OpenField", "position": [4, 0, -6], "yaw": 90},
                                                {"piece": "SupplyCrates", "position": [10, 0, 0], "count": 6})"),
                                        w, error))
        << error;
    const json* pad = Child(w.node().json(), "RescuePad");
    ASSERT_TRUE(pad);
    // The position is copied out because the map is a temporary that ends with this statement.
    // Keeping the pointer from FindPlace would leave it pointing into a map that is gone.
    const Vec3 field = TownMap::Default().FindPlace("OpenField")->position;
    // The piece's position is an offset from its place, along the world's axes: x plus 4 and z
    // minus 6. The yaw of 90 turns the pad but not this offset.
    EXPECT_DOUBLE_EQ(At(*pad, 0), field.x + 4);
    EXPECT_DOUBLE_EQ(At(*pad, 2), field.z - 6);
    EXPECT_DOUBLE_EQ((*pad)["rotation"][1].get<double>(), 90);
    for (const char* part : {"Deck", "HLeft", "HRight", "HCross"}) EXPECT_TRUE(Child(*pad, part)) << part;
    EXPECT_FALSE(HasComponent(*pad, "BoxCollider")) << "the pad must leave landing to the ground";

    const json* crates = Child(w.node().json(), "SupplyCrates");
    ASSERT_TRUE(crates);
    // The sizes have to hold before child 4 is read.
    ASSERT_EQ((*crates)["children"].size(), 6u);
    for (const json& crate : (*crates)["children"]) EXPECT_TRUE(HasComponent(crate, "BoxCollider")) << crate["name"];
    // With layers of four, the six crates are 0 to 3 below and 4 and 5 on top. Crate 4 therefore
    // has the x and z of crate 0 and differs only in height.
    const json& first = (*crates)["children"][0];
    const json& fifth = (*crates)["children"][4];
    EXPECT_DOUBLE_EQ(At(fifth, 0), At(first, 0));
    EXPECT_DOUBLE_EQ(At(fifth, 2), At(first, 2));
    EXPECT_GT(At(fifth, 1), At(first, 1)) << "the fifth crate starts the second layer";
}

TEST(RescueSitePiecesTest, ACrateCountOutOfRangeOrAStrayFieldRejectsThePiece) {
    struct Case {
        const char* piece;
        const char* fault;
    };
    // 0 and 13 are the nearest values outside the range of 1 to 12. The same field is required by
    // one piece and unknown to the other, so fields are checked per piece.
    const Case cases[] = {
        {R"({"piece": "SupplyCrates", "position": [0, 0, 0], "count": 0})", "'count' is not 1 to 12 crates"},
        {R"({"piece": "SupplyCrates", "position": [0, 0, 0], "count": 13})", "'count' is not 1 to 12 crates"},
        {R"({"piece": "SupplyCrates", "position": [0, 0, 0]})", "missing 'count'"},
        {R"({"piece": "RescuePad", "position": [0, 0, 0], "count": 2})", "unknown field 'count'"},
        {R"({"piece": "RescuePad", "at": "Moon", "position": [0, 0, 0]})", "unknown place 'Moon'"},
    };
    for (const Case& c : cases) {
        WorldBuilder w("World");
        std::string error;
        EXPECT_FALSE(LevelWriter::BuildWorld(File(c.piece), w, error)) << c.piece;
        // Pieces are counted from 1, so the only entry is "world piece 1".
        EXPECT_NE(error.find("world piece 1"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}
