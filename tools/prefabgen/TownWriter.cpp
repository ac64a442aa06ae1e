/*
 * Turns a validated town map into template nodes: ground, roads, buildings, water, edge walls,
 * traffic and named places, then has TownDetails and StuntPieces add theirs. Everything gathers in
 * a local builder that joins the level as the last step, so an unsound map leaves the level as it
 * was. Traffic goes through two passes over the same lane list: the first writes the control
 * points and their links, the second lays spawn points that refer to those points by path and
 * index. Node names and path strings therefore have to change together. The separate template
 * methods produce the files for spawn points and traffic cars.
 */
#include "tools/prefabgen/TownWriter.h"

#include <cmath>

#include "engine/math/SplineCurve.h"
#include "tools/prefabgen/TownDetails.h"
#include "tools/prefabgen/StuntPieces.h"

namespace prefabgen {
namespace {

using json = nlohmann::json;

// The game's layers (engine/physics/GameLayers).
constexpr int kGround = 8, kRoad = 9, kNpcCar = 10, kBuilding = 11;
// On a 10 m road the kerb runs from 5 to 5.3 m off the middle and the pavement from 5.3 to 8.3.
// TownDetails repeats the kerb height and width as its own numbers, so a change here has to be
// made there too.
constexpr double kKerbHeight = 0.18, kKerbWidth = 0.3, kPavementWidth = 3.0;

// Ignores height and allows half a metre, exactly as the check in TownMap.cpp does. A looser test
// there would accept links for which the traffic below finds no lane to continue on.
bool Near(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z) < 0.5; }

double YawOf(double dx, double dz) { return std::atan2(dx, dz) * 180.0 / M_PI; }

// The collider sits on the unscaled outer node with its size in metres, and just the child "Look"
// is scaled. Anything hung under the outer node later keeps its own proportions.
TemplateNode Box(const std::string& name, Vec3 centre, Vec3 size, double yaw, const std::string& material,
                 const std::string& colour, int layer) {
    TemplateNode n(name);
    n.Position(centre).Rotation({0, yaw, 0}).Layer(layer).Component("BoxCollider", {{"size", TemplateNode::Array(size)}});
    TemplateNode look("Look");
    look.Scale(size).Layer(layer).Mesh("Cube", material, colour);
    n.Child(look);
    return n;
}

// One lane: the road's polyline offset to the right of travel, trimmed at both ends, with a
// control point at least every 15 m.
std::vector<Vec3> Lane(const std::vector<Vec3>& line) {
    // The points must come in the direction of travel, since that decides which side is right and
    // which ends are trimmed. A 150 m road keeps 8 to 142 m; 134 / 15 rounds up to 9 steps, giving
    // 10 points about 14.9 m apart.
    std::vector<Vec3> out;
    for (size_t s = 0; s + 1 < line.size(); ++s) {
        Vec3 a = line[s], b = line[s + 1];
        double dx = b.x - a.x, dz = b.z - a.z, len = std::hypot(dx, dz);
        // Two equal points in a row have no direction, and dividing by their length would spoil
        // the lane with NaN.
        if (len <= 0) continue;
        double ux = dx / len, uz = dz / len;
        // The gap applies at the two outer ends of the polyline; inner corners are not junctions,
        // so the lane runs through them.
        double from = s == 0 ? TownWriter::kJunctionGap : 0;
        double to = s + 2 == line.size() ? len - TownWriter::kJunctionGap : len;
        // Rounding up keeps the spacing at 15 m or less, and the minimum of one step avoids
        // dividing by zero in the loop.
        int steps = std::max(1, static_cast<int>(std::ceil((to - from) / 15)));
        for (int i = 0; i <= steps; ++i) {
            // A later segment's first point marks the same corner as the previous segment's last,
            // so it is left out to avoid doubling the control point.
            if (i == 0 && !out.empty()) continue;
            double d = from + (to - from) * i / steps;
            // The right of travel is (uz, -ux): heading along +z shifts the lane 2.5 m towards +x,
            // and the reversed road lands on the other side.
            out.push_back({a.x + ux * d + uz * TownWriter::kLaneOffset, 0, a.z + uz * d - ux * TownWriter::kLaneOffset});
        }
    }
    return out;
}

// `endJunction` is the road's own untrimmed end. The last lane point stops 8 m short of it and
// sits off the middle, so it would fail the Near test. `links` points into the map's road, so the
// map has to outlive the lane list.
struct LaneInfo {
    std::string name;          // "<road>_F" or "<road>_B"
    std::vector<Vec3> points;
    Vec3 endJunction;
    const std::vector<std::string>* links;
};

void RoadLook(const TownRoad& r, WorldBuilder& w) {
    for (size_t s = 0; s + 1 < r.points.size(); ++s) {
        Vec3 a = r.points[s], b = r.points[s + 1];
        double dx = b.x - a.x, dz = b.z - a.z, len = std::hypot(dx, dz), yaw = YawOf(dx, dz);
        double ux = dx / len, uz = dz / len;
        TemplateNode surface(r.name + "_Surface" + std::to_string(s));
        // Longer by half a width at each end, so the junction squares are covered.
        double full = len + r.width;
        // The plane mesh is 10 units across, hence the divisions by 10. A 150 m road gets a 160 m
        // surface, lifted to 0.01 so the grass at 0 does not flicker through it.
        surface.Position({(a.x + b.x) / 2, 0.01, (a.z + b.z) / 2}).Rotation({0, yaw, 0}).Layer(kRoad)
            .Scale({r.width / 10, 1, full / 10}).Mesh("Plane", "Materials/World/Road");
        w.Add(surface);
        // Kerbs and pavements stop short of the junctions so crossing roads stay open.
        double trim = r.width / 2 + kKerbWidth + kPavementWidth;
        // With a width of 10 the trim is 5 + 0.3 + 3 = 8.3 m at each end, leaving 133.4 m of a 150
        // m segment. Segments that would keep 1 m or less get no kerb or pavement at all.
        double kerbLen = len - 2 * trim;
        if (kerbLen <= 1) continue;
        for (double side : {-1.0, 1.0}) {
            // Signed distances from the road's middle to the centre of each strip: 5.15 m for the
            // kerb and 6.8 m for the pavement on a 10 m road. Positive is the right of travel, as
            // in Lane.
            double kx = side * (r.width / 2 + kKerbWidth / 2), px = side * (r.width / 2 + kKerbWidth + kPavementWidth / 2);
            Vec3 mid{(a.x + b.x) / 2, kKerbHeight / 2, (a.z + b.z) / 2};
            std::string s2 = side < 0 ? "L" : "R";
            w.Add(Box(r.name + "_Kerb" + s2 + std::to_string(s), {mid.x + uz * kx, mid.y, mid.z - ux * kx},
                      {kKerbWidth, kKerbHeight, kerbLen}, yaw, "Materials/World/Kerb", "", kRoad));
            w.Add(Box(r.name + "_Pavement" + s2 + std::to_string(s), {mid.x + uz * px, mid.y, mid.z - ux * px},
                      {kPavementWidth, kKerbHeight, kerbLen}, yaw, "Materials/World/Pavement", "", kRoad));
        }
    }
}

}  // namespace

std::string TownWriter::Path(const std::string& levelRoot) { return levelRoot + "/World/" + kNodeName; }

bool TownWriter::World(const TownMap& map, const std::string& levelRoot, WorldBuilder& level, std::string& error) {
    // Has to come first: the code below takes the first and last point of a road and follows its
    // links without testing them, which is sound just because Validate has refused short roads and
    // unknown links.
    error = map.Validate();
    if (!error.empty()) return false;
    // Everything of the town under one node, so a level laid over a town that is already there
    // (a free ride's task) can leave its own copy out.
    WorldBuilder w(kNodeName);

    // Ground: grass over 50 m collider tiles on the ground layer (large boxes lose ray precision).
    TemplateNode ground("Ground");
    ground.Layer(kGround);
    TemplateNode grass("Grass");
    grass.Layer(kGround).Scale({map.size / 10, 1, map.size / 10}).Mesh("Plane", "Materials/World/Grass");
    ground.Child(grass);
    // The count is rounded down and the tile stretched to fit, so the tiles cover the square
    // without gaps: 600 m gives 12 by 12 tiles of 50 m, 620 m would give 12 by 12 of about 51.7. A
    // map under 50 m still gets one.
    const int tiles = std::max(1, static_cast<int>(map.size / 50));
    const double tile = map.size / tiles;
    for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < tiles; ++j) {
            TemplateNode c("GroundCollider" + std::to_string(i * tiles + j));
            // One unit thick and centred at -0.5, so the top face lies at 0, level with the grass.
            c.Layer(kGround).Position({-map.size / 2 + tile * (i + 0.5), -0.5, -map.size / 2 + tile * (j + 0.5)})
                .Component("BoxCollider", {{"size", TemplateNode::Array({tile, 1, tile})}});
            ground.Child(c);
        }
    w.Add(ground);

    for (const TownRoad& r : map.roads) RoadLook(r, w);

    // Blocks of buildings, each with its mini-map block.
    for (const TownBlock& b : map.blocks) {
        // The block's height sets its centre, so it stands on the ground whatever `centre.y` says:
        // a 26 m block is centred at 13.
        TemplateNode block = Box(b.name, {b.centre.x, b.size.y / 2, b.centre.z}, b.size, 0, "Materials/World/Building",
                                 b.colour, kBuilding);
        block.Component("MiniMapKuai", {{"size", {b.size.x, b.size.z}}, {"mapSprite", "UI/White"},
                                        {"uiColor", {0.55, 0.55, 0.6, 0.9}}});
        w.Add(block);
    }

    TemplateNode water("HarbourWater");
    // Kept slightly above 0, because the grass plane covers the same area and would hide it.
    water.Position({map.waterCentre.x, 0.02, map.waterCentre.z}).Layer(4)
        .Scale({map.waterSize.x / 10, 1, map.waterSize.z / 10}).Mesh("Plane", "Materials/Weather/Water");
    w.Add(water);

    // Air walls beyond the dead zone's ring: a car that drives off the edge still falls into the
    // dead zone, and nothing gets further out.
    const double edge = map.size / 2 + 12, wall = 2, height = 80;
    const struct { const char* n; Vec3 c; Vec3 s; } walls[] = {
        {"North", {0, height / 2 - 40, edge}, {2 * edge, height, wall}},
        {"South", {0, height / 2 - 40, -edge}, {2 * edge, height, wall}},
        {"East", {edge, height / 2 - 40, 0}, {wall, height, 2 * edge}},
        {"West", {-edge, height / 2 - 40, 0}, {wall, height, 2 * edge}}};
    TemplateNode airWalls("AirWalls");
    for (const auto& a : walls) {
        TemplateNode n("AirWall");
        n.Position(a.c).Component("BoxCollider", {{"size", TemplateNode::Array(a.s)}});
        airWalls.Child(n);
    }
    w.Add(airWalls);
    w.DeadZone(map.size, true);

    // Traffic: two lanes per road; at a lane's end the lanes that leave that junction on the
    // linked roads.
    std::vector<LaneInfo> lanes;
    for (const TownRoad& r : map.roads) {
        std::vector<Vec3> back(r.points.rbegin(), r.points.rend());
        lanes.push_back({r.name + "_F", Lane(r.points), r.points.back(), &r.endLinks});
        // The return lane runs over the reversed points, so it ends at the road's first point and
        // continues on the start links.
        lanes.push_back({r.name + "_B", Lane(back), r.points.front(), &r.startLinks});
    }
    const std::string trafficPath = Path(levelRoot) + "/Traffic";
    TemplateNode traffic("Traffic");
    for (const LaneInfo& lane : lanes) {
        TemplateNode spline(lane.name);
        spline.Component("Spline");
        json next = json::array();
        for (const std::string& link : *lane.links) {
            const TownRoad* other = map.FindRoad(link);
            // A linked road that starts at this junction is entered by its _F lane, one that ends
            // here by its _B lane. RingSouthEast_F ends where RingEastSouth starts, so it
            // continues at RingEastSouth_F/P0. The tests are separate, so a road with both ends
            // here offers both lanes.
            if (Near(other->points.front(), lane.endJunction)) next.push_back(TemplateNode::Ref(trafficPath + "/" + link + "_F/P0", "SplineNode"));
            if (Near(other->points.back(), lane.endJunction)) next.push_back(TemplateNode::Ref(trafficPath + "/" + link + "_B/P0", "SplineNode"));
        }
        for (size_t i = 0; i < lane.points.size(); ++i) {
            // These names are the contract with the references: P0 is where other lanes enter, and
            // the spawn points below use the index of the same list.
            TemplateNode p("P" + std::to_string(i));
            // Each point names the one after it and the last says so: the traffic's cars follow
            // these links, and nothing rebuilds them from the lane at run time.
            const bool last = i + 1 == lane.points.size();
            p.Position(lane.points[i]);
            if (last) p.Component("SplineNode", {{"isLastPoint", true}});
            else p.Component("SplineNode", {{"nextNode", TemplateNode::Ref(trafficPath + "/" + lane.name + "/P" + std::to_string(i + 1), "SplineNode")}});
            if (last) p.Component("TrafficPointInfo", {{"nextSegments", next}});
            spline.Child(p);
        }
        traffic.Child(spline);
    }
    // Spawn points: the traffic's spacing rule on each lane's curve.
    TemplateNode points("SpawnPoints");
    int count = 0;
    for (const LaneInfo& lane : lanes) {
        std::vector<engine::Vector3> pts;
        for (Vec3 p : lane.points) pts.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
        engine::SplineCurve curve;
        // Built from the very points written above, in the same order, so an index the curve
        // returns is also the number in a node's name "P<i>".
        curve.Build(pts);
        for (float t : curve.EvenSpacing(static_cast<float>(kSpawnSpacing))) {
            // The first control point at or ahead of the spawn position, so a new car sets off
            // forwards along its lane.
            int first = curve.FirstPointAtOrAfter(t);
            engine::Vector3 at = curve.Position(t), dir = curve.Tangent(t);
            TemplateNode p("CarTriggerPoint");
            // Layer 2 ("Ignore Raycast"): the traffic's obstacle rays pass through spawn points.
            p.Layer(2).Position({at.x, 1, at.z}).Rotation({0, YawOf(dir.x, dir.z), 0})
                .Component("BoxCollider", {{"isTrigger", true}, {"size", TemplateNode::Array({4, 2, 4})}})
                .Component("CreatCarTrigger",
                           {{"target", TemplateNode::Ref(trafficPath + "/" + lane.name + "/P" + std::to_string(first), "SplineNode")}});
            points.Child(p);
            ++count;
        }
    }
    traffic.Child(points);
    w.Add(traffic);

    TemplateNode places("Places");
    for (const TownPlace& p : map.places) {
        TemplateNode n(p.name);
        n.Position(p.position).Rotation({0, p.yaw, 0});
        places.Child(n);
    }
    w.Add(places);
    TownDetails::Add(map, levelRoot, w);
    StuntPieces::Add(map, levelRoot, w);
    // Done last, once the details and stunt pieces are in, so `level` receives the complete town
    // or nothing.
    level.Add(w.node());
    return true;
}

// Has the same layer, box and component as the spawn points laid in World but no target, since a
// lone template has no lane to refer to.
json TownWriter::CarTriggerPoint() {
    TemplateNode p("CarTriggerPoint");
    p.Layer(2).Component("BoxCollider", {{"isTrigger", true}, {"size", TemplateNode::Array({4, 2, 4})}}).Component("CreatCarTrigger");
    return p.json();
}

// Has to list the files WriteTemplates produces, without the extension.
std::vector<std::string> TownWriter::NpcCarPaths() { return {"NpcCar/npc1", "NpcCar/npc2", "NpcCar/npc3", "NpcCar/npc4"}; }

// A traffic car: a kinematic body on the layer "NpcCar" with a body and cabin, four wheel models
// and the obstacle ray at its nose.
json TownWriter::NpcCar(int index) {
    struct Look { const char* paint; double length, width, height; };
    static const Look looks[] = {{"#C03030", 4.2, 1.8, 1.3}, {"#3060C0", 4.6, 1.9, 1.4}, {"#E0E0E0", 4.0, 1.7, 1.3},
                                 {"#30A050", 5.0, 2.0, 1.8}};
    // Indices start at 1 and the looks repeat after four; 0 or less would index outside the table.
    const Look& l = looks[(index - 1) % 4];
    const std::string name = "npc" + std::to_string(index);
    TemplateNode car(name);
    car.Layer(kNpcCar)
        .Component("Rigidbody", {{"mass", 1200}, {"isKinematic", true}})
        .Component("BoxCollider", {{"size", TemplateNode::Array({l.width, l.height, l.length})},
                                   {"center", TemplateNode::Array({0, l.height / 2 + 0.2, 0})}});
    json wheels = json::array();
    TemplateNode body("Body");
    // The body takes the lower 60 percent of the height and the cabin the upper 40, so they meet
    // without a gap and end level with the collider.
    body.Layer(kNpcCar).Position({0, 0.2 + l.height * 0.3, 0}).Scale({l.width, l.height * 0.6, l.length}).Mesh("Cube", "", l.paint);
    TemplateNode cabin("Cabin");
    cabin.Layer(kNpcCar).Position({0, 0.2 + l.height * 0.8, -l.length * 0.08}).Scale({l.width * 0.9, l.height * 0.4, l.length * 0.55})
        .Mesh("Cube", "Materials/Vehicles/Glass");
    car.Child(body).Child(cabin);
    int w = 0;
    for (double side : {-1.0, 1.0})
        for (double along : {-1.0, 1.0}) {
            std::string wn = "Wheel" + std::to_string(w++);
            TemplateNode wheel(wn);
            // The tyre is 0.7 across, so an axle at 0.35 puts it on the ground. The quarter turn
            // that lays the cylinder on its side is on the child, leaving the wheel node's own
            // axes straight.
            wheel.Layer(kNpcCar).Position({side * l.width * 0.45, 0.35, along * l.length * 0.32});
            TemplateNode tyre("Tyre");
            tyre.Layer(kNpcCar).Rotation({0, 0, 90}).Scale({0.7, 0.12, 0.7}).Mesh("Cylinder", "", "#1E1E1E");
            wheel.Child(tyre);
            car.Child(wheel);
            wheels.push_back(TemplateNode::Ref(name + "/" + wn));
        }
    TemplateNode ray("Ray");
    // Starts 5 cm ahead of the car's own collider, which lies on NpcCar, one of the barrier layers
    // the ray is given.
    ray.Position({0, 0.7, l.length / 2 + 0.05});
    car.Child(ray);
    car.Component("NpcCar", {{"ray", TemplateNode::Ref(name + "/Ray")},
                             {"groundLayer", {"Ground", "Road"}},
                             {"barrierLayer", {"Default", "NpcCar", "Building"}},
                             {"wheels", wheels}});
    return car.json();
}

// Stops at the first write that fails and passes its error on.
bool TownWriter::WriteTemplates(const assetgen::OutputFolder& out, std::string& error) {
    if (!out.Write("CarTriggerPoint.json", CarTriggerPoint().dump(1), error)) return false;
    if (!StuntPieces::WriteTemplates(out, error)) return false;
    for (int i = 1; i <= 4; ++i)
        if (!out.Write("NpcCar/npc" + std::to_string(i) + ".json", NpcCar(i).dump(1), error)) return false;
    return true;
}

}  // namespace prefabgen
