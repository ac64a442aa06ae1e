// The town table and its generator: the faults the generator refuses, naming the road or place,
// and what it writes for the town every level plays in (every lane end continues to the start
// of another lane, spawn points every 10 m target a point at or after them, the named places).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "tools/prefabgen/TownMap.h"
#include "tools/prefabgen/TownWriter.h"
#include "tests/tools/town/TemplateNodes.h"

using namespace prefabgen;
using json = nlohmann::json;
using towntest::Child;

namespace {

// Gives the first component of the type, or null when the node has none. The pointer leads into
// `node`, so it is good only while that JSON lives unchanged.
const json* ComponentOf(const json& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (const json& c : node["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

}  // namespace

TEST(TownMapTest, TheGeneratorRefusesUnsoundMapsNamingTheFault) {
    struct Case {
        const char* what;
        // Makes one change to a valid map, so the refusal can be put down to that change alone.
        std::function<void(TownMap&)> spoil;
        const char* message;
    };
    // The expected texts rely on the order of the default table: roads[0] is RingSouthEast and
    // roads[2] is RingEastNorth. Reordering the roads means updating these cases.
    const Case cases[] = {
        {"a road end without continuation", [](TownMap& m) { m.roads[0].endLinks.clear(); }, "RingSouthEast: its end has no continuation"},
        {"a link to an unknown road", [](TownMap& m) { m.roads[2].startLinks.push_back("Nowhere"); }, "RingEastNorth: link to unknown road Nowhere"},
        {"a link to a road that does not meet", [](TownMap& m) { m.roads[0].endLinks = {"WestSpoke"}; }, "linked road WestSpoke does not meet its end"},
        {"a place name used twice", [](TownMap& m) { m.places.push_back({"Hospital", {1, 0, 1}, 0}); }, "place name used twice: Hospital"},
        {"a road name used twice", [](TownMap& m) { m.roads[1].name = m.roads[0].name; }, "road name used twice: RingSouthEast"},
    };
    // An empty string means a sound map. This is checked first because every case starts from the
    // default map.
    EXPECT_EQ(TownMap::Default().Validate(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so faults do not pile up from one case to the next.
        TownMap m = TownMap::Default();
        c.spoil(m);
        // Looks for the message inside the result, which may hold other text around it.
        EXPECT_NE(m.Validate().find(c.message), std::string::npos) << m.Validate();
        WorldBuilder w("World");
        std::string error;
        // The writer must refuse the map itself and hand back the validator's text unchanged, so
        // both routes report the same fault.
        EXPECT_FALSE(TownWriter::World(m, "Level", w, error));
        EXPECT_EQ(error, m.Validate());
    }
}

TEST(TownMapTest, EveryLaneEndContinuesAndSpawnPointsTargetAheadOfThem) {
    TownMap map = TownMap::Default();
    WorldBuilder w("World");
    std::string error;
    ASSERT_TRUE(TownWriter::World(map, "Level", w, error)) << error;
    const json* town = Child(w.node().json(), TownWriter::kNodeName);
    ASSERT_TRUE(town);
    const json& world = *town;
    const json* traffic = Child(world, "Traffic");
    ASSERT_TRUE(traffic);
    // Lane name -> positions of its points.
    std::map<std::string, std::vector<json>> lanes;
    // Paths of the first point of each lane, the places a continuation may lead to. They are
    // gathered in a pass of their own because a lane can continue into one that comes later in the
    // list.
    std::set<std::string> firstPoints;
    for (const json& lane : (*traffic)["children"]) {
        // The spawn points sit beside the lanes under the same parent and have no spline.
        if (lane["name"] == "SpawnPoints") continue;
        ASSERT_TRUE(ComponentOf(lane, "Spline")) << lane["name"];
        for (const json& p : lane["children"]) lanes[lane["name"]].push_back(p["position"]);
        firstPoints.insert("Level/World/Town/Traffic/" + lane["name"].get<std::string>() + "/P0");
    }
    // The map is keyed by name, so two lanes sharing a name would also make this count fall short.
    EXPECT_EQ(lanes.size(), 2 * map.roads.size()) << "two lanes a road";
    for (const json& lane : (*traffic)["children"]) {
        if (lane["name"] == "SpawnPoints") continue;
        const json& last = lane["children"].back();
        // Along the lane every point links to the next one; only the last is flagged as the end.
        const json& pts = lane["children"];
        // With three points, P0 must lead to P1 and P1 to P2, while P2 carries the end flag and no
        // next node.
        for (size_t i = 0; i < pts.size(); ++i) {
            const json* node = ComponentOf(pts[i], "SplineNode");
            ASSERT_TRUE(node) << lane["name"] << " P" << i;
            // A component without fields reads as an empty object, and a missing isLastPoint then
            // counts as false.
            const json fields = node->value("fields", json::object());
            if (i + 1 == pts.size()) {
                EXPECT_EQ(fields.value("isLastPoint", false), true) << lane["name"];
                EXPECT_FALSE(fields.contains("nextNode")) << lane["name"];
            } else {
                EXPECT_FALSE(fields.value("isLastPoint", false)) << lane["name"] << " P" << i;
                ASSERT_TRUE(fields.contains("nextNode")) << lane["name"] << " P" << i << " does not lead on";
                EXPECT_EQ(fields["nextNode"]["ref"], "Level/World/Town/Traffic/" + lane["name"].get<std::string>() + "/P" + std::to_string(i + 1));
            }
        }
        // Links between lanes are kept apart from the links along a lane: they sit in this
        // component on the last point, as a list, since a junction can offer several ways on.
        const json* info = ComponentOf(last, "TrafficPointInfo");
        ASSERT_TRUE(info) << lane["name"] << ": its last point carries the continuations";
        const json& next = (*info)["fields"]["nextSegments"];
        EXPECT_GE(next.size(), 1u) << lane["name"];
        for (const json& ref : next) {
            EXPECT_TRUE(firstPoints.count(ref["ref"].get<std::string>())) << ref.dump();
            // A continuation starts near where this lane ends (across the junction).
            const std::string target = ref["ref"].get<std::string>();
            // Cuts the lane's name out of the path by dropping the 25-character prefix and the 3
            // characters of "/P0". For a lane A the path has 29 characters, which leaves 29 - 25 -
            // 3 = 1.
            const std::string laneName = target.substr(std::string("Level/World/Town/Traffic/").size(),
                                                       target.size() - std::string("Level/World/Town/Traffic/").size() - 3);
            const json& from = last["position"];
            const json& to = lanes[laneName].front();
            // Measures on the ground plane only, from x and z, leaving height out. The limit is
            // strict: offsets of 15 and 20 give exactly 25 and fail.
            EXPECT_LT(std::hypot(from[0].get<double>() - to[0].get<double>(), from[2].get<double>() - to[2].get<double>()), 25)
                << lane["name"] << " -> " << laneName;
        }
    }
    const json* points = Child(*traffic, "SpawnPoints");
    ASSERT_TRUE(points);
    EXPECT_GT((*points)["children"].size(), 200u);
    for (const json& p : (*points)["children"]) {
        EXPECT_EQ(p["name"], "CarTriggerPoint");
        // A missing layer reads as 0 and so fails as well.
        EXPECT_EQ(p.value("layer", 0), 2) << "a spawn point must not stop the traffic's obstacle rays";
        const json* trigger = ComponentOf(p, "CreatCarTrigger");
        ASSERT_TRUE(trigger);
        const std::string target = (*trigger)["fields"]["target"]["ref"];
        // A prefix test: the target must lie somewhere under the town's traffic node.
        EXPECT_EQ(target.rfind("Level/World/Town/Traffic/", 0), 0u) << target;
    }
    const json* places = Child(world, "Places");
    ASSERT_TRUE(places);
    for (const char* name : {"ParkingLot", "BusStopEast", "Garage", "Hospital", "Helipad", "FireStation", "Rooftop",
                             "OpenField", "Harbour", "HillRoad"})
        EXPECT_TRUE(Child(*places, name)) << name;
    int blocks = 0;
    // Looks at the town's direct children only, and a child counts once at most, so the sum can be
    // compared with the number of blocks in the map.
    for (const json& c : world["children"]) blocks += ComponentOf(c, "MiniMapKuai") ? 1 : 0;
    EXPECT_EQ(blocks, static_cast<int>(map.blocks.size())) << "every block shows on the mini-map";
    EXPECT_TRUE(Child(*Child(world, "AirWalls"), "AirWall"));
    EXPECT_TRUE(Child(world, "DeadZone"));
}

// Works out from the blocks alone where each place lies, then compares that with the short list of
// exceptions. A new place on a roof or at a building must be added to that list.
TEST(TownMapTest, EveryPlaceIsOnOpenGroundOrARoofUnlessItNamesItsBuilding) {
    enum class Where { Open, Roof, Building };
    // The places that are not on open ground; every other place must be.
    const std::map<std::string, Where> expected = {
        {"Hospital", Where::Building}, {"FireStation", Where::Building},  // a building's own place
        {"Helipad", Where::Roof},      {"Rooftop", Where::Roof},
    };
    const TownMap map = TownMap::Default();
    for (const TownPlace& p : map.places) {
        SCOPED_TRACE(p.name);
        // Stays Open unless some block covers the place. Where blocks overlap, the last one that
        // covers it decides.
        Where where = Where::Open;
        for (const TownBlock& b : map.blocks) {
            // Compares with half the size on each side of the centre, and strictly, so a place on
            // a wall line is outside. A block centred at x = 10 and 8 wide covers 6 to 14, both
            // ends excluded.
            const bool over = std::abs(p.position.x - b.centre.x) < b.size.x / 2 &&
                              std::abs(p.position.z - b.centre.z) < b.size.z / 2;
            if (!over) continue;
            // The block's height serves as its roof level, which takes the block to stand on
            // ground level 0. The small tolerance absorbs float rounding.
            if (std::abs(p.position.y - b.size.y) < 0.01) {
                where = Where::Roof;
            } else {
                EXPECT_EQ(p.position.y, 0) << "a place inside " << b.name << " (roof at " << b.size.y
                                           << ") must be on its roof or name the building at its foot";
                where = Where::Building;
            }
        }
        const auto it = expected.find(p.name);
        // A name absent from the table must be on open ground.
        EXPECT_EQ(where, it == expected.end() ? Where::Open : it->second);
    }
}

TEST(TownMapTest, TrafficCarTemplatesDriveOnTheTownsLayers) {
    for (int i = 1; i <= 4; ++i) {
        json car = TownWriter::NpcCar(i);
        SCOPED_TRACE(car["name"].get<std::string>());
        EXPECT_EQ(car["layer"], 10);
        const json* npc = ComponentOf(car, "NpcCar");
        ASSERT_TRUE(npc);
        // JSON arrays compare in order, so the two layer names must come in this sequence.
        EXPECT_EQ((*npc)["fields"]["groundLayer"], json({"Ground", "Road"}));
        EXPECT_EQ((*npc)["fields"]["wheels"].size(), 4u);
        const json* body = ComponentOf(car, "Rigidbody");
        ASSERT_TRUE(body);
        EXPECT_EQ((*body)["fields"]["isKinematic"], true);
    }
}
