#include "tools/prefabgen/LevelWriter.h"

#include <stdexcept>

#include "tools/prefabgen/TownMap.h"
#include "tools/prefabgen/TownWriter.h"

namespace prefabgen {
namespace {

using json = nlohmann::json;

const char* kStartCar = "Level/Steps/SetCarPosition";
const char* kStartPlane = "Level/Steps/SetPlanePosition";
const char* kChangeDrive = "Level/Steps/ChangeDrive";
const char* kParkCar = "Level/Steps/ParkCar";
const char* kSuccess = "Level/Steps/Success";
const char* kCheckpoint = "Level/Steps/Checkpoint";

LevelStep Step(const std::string& name, const std::string& prefab, const std::string& nodeName, Vec3 pos = {},
               Vec3 angle = {}) {
    LevelStep s;
    s.name = name;
    s.prefab = prefab;
    s.position = pos;
    s.angle = angle;
    s.exData.push_back({"nodeName", {"System.String", nodeName}});
    return s;
}

// The usual career opening: the car at its start, control handed to it.
std::vector<LevelStep> CarStart(Vec3 start, double yaw) {
    LevelStep place = Step("SetCarPosition", kStartCar, "Start", start, {0, yaw, 0});
    place.exData.push_back({"isCar", {"System.Boolean", "True"}});
    LevelStep drive = Step("ChangeDrive", kChangeDrive, "Take the wheel");
    drive.exData.push_back({"changeDriveType", {"DriveType", "car"}});
    return {place, drive};
}

void Buildings(WorldBuilder& w, double x, double fromZ, double toZ, int seed, Vec3 at = {}) {
    static const char* colours[] = {"#D8C8A8", "#B8C4D0", "#E0B090", "#C8D8B8", "#D0A8A8", "#E8E0C8"};
    double z = fromZ;
    int i = seed;
    while (z < toZ) {
        const double depth = 10 + (i % 3) * 3, length = 12 + (i % 4) * 3, height = 8 + (i * 7 % 5) * 4;
        w.Building({at.x + x + (x < 0 ? -depth / 2 : depth / 2), 0, at.z + z + length / 2}, {depth, height, length},
                   colours[i % 6]);
        z += length + 4;
        ++i;
    }
}

Vec3 Plus(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The town with a level's own district: the town's ground, roads, traffic and edges, and the
// district's pieces placed from the town's place `origin` (the district's own (0, 0, 0)).
WorldBuilder InTown(const std::string& levelRoot) {
    WorldBuilder w("World");
    std::string error;
    if (!TownWriter::World(TownMap::Default(), levelRoot, w, error)) throw std::runtime_error("town map: " + error);
    return w;
}

Vec3 Place(const std::string& name) {
    static const TownMap town = TownMap::Default();
    const TownPlace* p = town.FindPlace(name);
    if (!p) throw std::runtime_error("town map: no place " + name);
    return p->position;
}

}  // namespace

json LevelWriter::Level(const std::string& name, const WorldBuilder& world, const std::vector<LevelStep>& steps) {
    json list = json::array();
    for (const LevelStep& s : steps) {
        json entry = {{"name", s.name}, {"prefab", s.prefab}, {"depth", s.depth},
                      {"position", TemplateNode::Array(s.position)}, {"angle", TemplateNode::Array(s.angle)}};
        json ex = json::array();
        for (const auto& [field, typed] : s.exData)
            ex.push_back({{"Name", field}, {"type", typed.first}, {"value", typed.second}});
        entry["exData"] = ex;
        list.push_back(entry);
    }
    TemplateNode root(name);
    root.Component("EasyPrefabNode", {{"assetName", "Level/" + name}, {"AutoCreat", true}, {"nodeList", list}});
    root.Child(world.node());
    return root.json();
}

// Level 1's street is a district west of the ring road, out of the traffic's reach.
WorldBuilder LevelWriter::Level1World() { return Level1Street(InTown("Level1")); }

WorldBuilder LevelWriter::Level1Street(WorldBuilder w) {
    const Vec3 o = Place("Level1Street");
    w.Road(Plus(o, {0, 0, -20}), Plus(o, {0, 0, 110}), 8);
    w.Paving(Plus(o, {0, 0, 125}), 30, 30);
    Buildings(w, -8, -15, 105, 0, o);
    Buildings(w, 8, -15, 105, 3, o);
    for (double z = 0; z < 110; z += 18) w.Tree(Plus(o, {-5.5, 0.18, z + 9}));
    w.ParkedVan(Plus(o, {-9, 0, 125}), 0, "#7090B0");
    w.ParkedVan(Plus(o, {9, 0, 125}), 0, "#B07060");
    w.Building(Plus(o, {0, 0, 148}), {34, 10, 12}, "#C8C0B0");
    return w;
}

std::vector<LevelStep> LevelWriter::Level1Steps() {
    const Vec3 o = Place("Level1Street");
    std::vector<LevelStep> steps = CarStart(Plus(o, {0, 0.1, 0}), 0);
    steps.push_back(Step("ParkCar", kParkCar, "Park in the zone", Plus(o, {0, 0, 126})));
    steps.push_back(Step("Success", kSuccess, "Parked"));
    return steps;
}

// Level 2, the fire-and-land level: two fires on the depot yard straight ahead of the helipad,
// and the landing pad, hidden until both are out, beyond them.
namespace {
constexpr Vec3 kLevel2Fires[] = {{0, 0, 52}, {0, 0, 104}};
constexpr Vec3 kLevel2Pad = {0, 0, 156};
}  // namespace

TemplateNode LevelWriter::FireMission(const std::string& path, const std::vector<Vec3>& fires, Vec3 pad) {
    TemplateNode mission("FireMission");
    mission.Component("FHLevelDeal");
    int n = 0;
    for (const Vec3& at : fires) {
        const std::string name = "Fire" + std::to_string(++n);
        TemplateNode fire(name);
        fire.Position({at.x, at.y + 2, at.z});
        fire.Component("BoxCollider", {{"isTrigger", true}, {"size", TemplateNode::Array({7, 4, 7})}});
        TemplateNode flames("Flames");
        flames.Rotation({-90, 0, 0}).Component(
            "ParticleSystem", {{"emissionRate", 40}, {"startSpeed", 3}, {"startLifetime", 1.4}, {"startSize", 1.6},
                               {"endSize", 0.4}, {"shapeAngle", 15}, {"shapeRadius", 2}, {"simulationSpace", 1},
                               {"startColor", "#FF8A20FF"}, {"endColor", "#80202000"}});
        fire.Child(flames);
        TemplateNode embers("Embers");
        embers.Position({0, -1.9, 0}).Scale({4, 0.2, 4}).Mesh("Cylinder", "", "#3A2A20");
        fire.Child(embers);
        fire.Component("FirePoint", {{"par", TemplateNode::Ref(path + "/FireMission/" + name + "/Flames", "ParticleSystem")}});
        mission.Child(fire);
    }
    TemplateNode landing("LandingPad");
    landing.Position({pad.x, pad.y, pad.z});
    landing.Component("BoxCollider", {{"isTrigger", true},
                                      {"center", TemplateNode::Array({0, 2, 0})},
                                      {"size", TemplateNode::Array({10, 4, 10})}});
    TemplateNode deck("Deck");
    deck.Position({0, 0.02, 0}).Scale({9, 0.04, 9}).Mesh("Cylinder", "", "#D0D0D0");
    landing.Child(deck);
    TemplateNode h("H");
    h.Position({0, 0.05, 0}).Scale({1, 0.02, 5}).Mesh("Cube", "", "#E0B020");
    landing.Child(h);
    TemplateNode marker("Marker");
    marker.Position({0, 6, 0}).Component("LandArrow", {{"angleoffset", TemplateNode::Array({0, 0, -90})}});
    TemplateNode arrow("Arrow");
    arrow.Scale({2.5, 0.6, 0.6}).Mesh("Cube", "", "#30D040");
    marker.Child(arrow);
    landing.Child(marker);
    landing.Component("HelicopterParkArea",
                      {{"parview", TemplateNode::Ref(path + "/FireMission/LandingPad/Marker")}});
    mission.Child(landing);
    return mission;
}

WorldBuilder LevelWriter::Level2World() {
    WorldBuilder w("World");
    w.Ground(400);
    w.Paving({0, 0, 0}, 16, 16);
    w.Paving({0, 0, 78}, 40, 80);
    w.Building({-24, 0, 52}, {10, 8, 20}, "#B8B0A0");
    w.Building({24, 0, 104}, {10, 12, 24}, "#C8C0B0");
    w.ParkedVan({10, 0, 60}, 0, "#C02020");
    w.Paving({0, 0, 156}, 14, 14);
    for (double z = 10; z < 150; z += 14) w.Tree({16, 0, z});
    std::vector<Vec3> fires(std::begin(kLevel2Fires), std::end(kLevel2Fires));
    w.Add(FireMission("Level2/World", fires, kLevel2Pad));
    return w;
}

std::vector<LevelStep> LevelWriter::Level2Steps() {
    // The helicopter stands landed on the helipad and is handed over.
    LevelStep place = Step("SetPlanePosition", kStartPlane, "Start", {0, 0.7, 0}, {0, 0, 0});
    place.exData.push_back({"isLand", {"System.Boolean", "True"}});
    LevelStep fly = Step("ChangeDrive", kChangeDrive, "Take the controls");
    fly.exData.push_back({"changeDriveType", {"DriveType", "plane"}});
    return {place, fly};
}

// Level 3's street and yard are a district north of the ring road.
WorldBuilder LevelWriter::Level3World() { return Level3Yard(InTown("Level3")); }

WorldBuilder LevelWriter::Level3Yard(WorldBuilder w) {
    const Vec3 o = Place("Level3Street");
    // North along the street, then east into the yard where the space between the vans waits.
    w.Road(Plus(o, {0, 0, -20}), Plus(o, {0, 0, 80}), 8);
    w.Paving(Plus(o, {0, 0, 90}), 20, 20);
    w.Road(Plus(o, {10, 0, 90}), Plus(o, {80, 0, 90}), 8);
    Buildings(w, -8, -15, 75, 1, o);
    Buildings(w, 8, -15, 75, 4, o);
    w.Paving(Plus(o, {95, 0, 90}), 30, 24);
    w.ParkedVan(Plus(o, {95, 0, 94.2}), 90, "#E8E8E8");
    w.ParkedVan(Plus(o, {95, 0, 85.8}), 90, "#D0D8E0");
    w.Building(Plus(o, {113, 0, 90}), {6, 9, 30}, "#B8B0A0");
    for (double x = 20; x < 80; x += 12) w.Cone(Plus(o, {x, 0, 94.5}));
    return w;
}

std::vector<LevelStep> LevelWriter::Level3Steps() {
    const Vec3 o = Place("Level3Street");
    std::vector<LevelStep> steps = CarStart(Plus(o, {0, 0.1, 0}), 0);
    steps.push_back(Step("ParkCar", kParkCar, "Reverse between the vans", Plus(o, {96, 0, 90}), {0, 90, 0}));
    steps.push_back(Step("Success", kSuccess, "Parked"));
    return steps;
}

// Level 11, a wet night on level 1's street (its record's weather is the rain); level 16, level 3's
// yard under falling snow.
WorldBuilder LevelWriter::Level11World() { return Level1Street(InTown("Level11")); }
std::vector<LevelStep> LevelWriter::Level11Steps() { return Level1Steps(); }

WorldBuilder LevelWriter::Level16World() {
    WorldBuilder w = Level3Yard(InTown("Level16"));
    TemplateNode snow("LevelCreater");
    snow.Component("LevelCreater_Helicopter", {{"SnowType", 1}});
    w.Add(snow);
    return w;
}
std::vector<LevelStep> LevelWriter::Level16Steps() { return Level3Steps(); }

WorldBuilder LevelWriter::FreeCarWorld() { return InTown("LevelFreeCar"); }

// The ride's own opening: the car handed over, a first checkpoint up the street with its coins,
// and the success step whose completion starts the first task.
std::vector<LevelStep> LevelWriter::FreeCarSteps() {
    const TownMap town = TownMap::Default();
    const TownPlace* start = town.FindPlace("FreeRideStart");
    const TownPlace* checkpoint = town.FindPlace("FreeRideCheckpoint");
    std::vector<LevelStep> steps = CarStart(start->position, start->yaw);
    steps.push_back(Step("Checkpoint", kCheckpoint, "First checkpoint", checkpoint->position));
    steps.push_back(Step("Success", kSuccess, "Ride on"));
    return steps;
}

bool LevelWriter::WriteAll(const assetgen::OutputFolder& out, std::string& error) {
    if (!TownWriter::WriteTemplates(out, error)) return false;
    {
        WorldBuilder probe("World");
        if (!TownWriter::World(TownMap::Default(), "LevelFreeCar", probe, error)) {
            error = "town map: " + error;
            return false;
        }
    }
    const json materials = WorldBuilder::Materials();
    for (auto it = materials.begin(); it != materials.end(); ++it)
        if (!out.Write("Materials/World/" + it.key() + ".json", it.value().dump(1), error)) return false;
    struct Named {
        const char* name;
        WorldBuilder world;
        std::vector<LevelStep> steps;
    };
    const Named levels[] = {{"Level1", Level1World(), Level1Steps()},
                            {"Level2", Level2World(), Level2Steps()},
                            {"Level3", Level3World(), Level3Steps()},
                            {"Level11", Level11World(), Level11Steps()},
                            {"Level16", Level16World(), Level16Steps()},
                            {"LevelFreeCar", FreeCarWorld(), FreeCarSteps()}};
    for (const Named& l : levels)
        if (!out.Write(std::string("Level/") + l.name + ".json", Level(l.name, l.world, l.steps).dump(1), error))
            return false;
    return true;
}

}  // namespace prefabgen
