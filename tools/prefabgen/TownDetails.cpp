/*
 * Builds one subtree of small scenery from the town map and hands it to the town node in a single
 * call at the end. Lamps and bins are computed from the road segments; signs, markers, banners and
 * confetti stand at places looked up by name, and a name the map lacks is skipped. The helpers
 * return one finished node apiece, while Add supplies positions, yaws and unique names. A lamp
 * refers to its own projector by full path, so the level root passed in and the node names used
 * here have to agree.
 */
#include "tools/prefabgen/TownDetails.h"

#include <cmath>

#include "tools/prefabgen/TownWriter.h"

namespace prefabgen {
namespace {

using json = nlohmann::json;

// Bits 8 and 9 are the layers TownWriter calls kGround and kRoad, so the mask is 256 + 512 = 768.
// It has to follow those numbers, because the bins look for the ground and the pavement through
// it.
constexpr int kGroundAndRoad = (1 << 8) | (1 << 9);
// Has to equal kKerbHeight in TownWriter.cpp, whose pavement boxes rise from 0 to that height;
// otherwise the lamps float or sink.
constexpr double kPavementTop = 0.18;
constexpr double kLampFromEdge = 2.8;  // on the pavement's outer half
constexpr double kJunctionClear = 14;  // no lamps this close to a road's ends

// Yaw 0 looks along +z and 90 along +x, which is why x comes first in atan2.
double YawDegrees(double dx, double dz) { return std::atan2(dx, dz) * 180.0 / M_PI; }

// `path` must be the lamp's own full path, as the head finds its projector through it. The head
// hangs out along local +z, so the yaw has to point that side at the road.
TemplateNode Lamp(const std::string& name, const std::string& path, Vec3 at, double yaw) {
    TemplateNode lamp(name);
    lamp.Position(at).Rotation({0, yaw, 0});
    TemplateNode pole("Pole");
    pole.Position({0, 2.5, 0}).Scale({0.16, 2.5, 0.16}).Mesh("Cylinder", "Materials/Town/LampPole");
    // The head reaches out over the kerb from the pole's top.
    TemplateNode head("Head");
    head.Position({0, 4.9, 0.8}).Scale({0.4, 0.16, 1.6}).Mesh("Cube", "Materials/Town/LampHead")
        .Component("LampCull", {{"light", TemplateNode::Ref(path + "/Head/Pool", "Projector")}});
    TemplateNode pool("Pool");
    // A quarter turn about x aims the projector straight down; its range of 9 more than covers the
    // 5 m or so to the ground.
    pool.Rotation({90, 0, 0}).Component("Projector", {{"material", "Materials/Town/LampPool"},
                                                      {"farClipPlane", 9},
                                                      {"fieldOfView", 70},
                                                      {"intensity", 0.9}});
    head.Child(pool);
    lamp.Child(pole).Child(head);
    return lamp;
}

TemplateNode Bin(const std::string& name, Vec3 at) {
    TemplateNode bin(name);
    // Placed a little high: the snap sets it on whatever is below when the level starts.
    bin.Position({at.x, at.y + 0.6, at.z})
        .Component("BoxCollider", {{"center", {0, 0.45, 0}}, {"size", {0.6, 0.9, 0.6}}})
        .Component("SetGroundPosition", {{"groundLayer", kGroundAndRoad}, {"setTOGroundStart", true}});
    // The cylinder mesh is two units tall, so a y scale of 0.45 gives 0.9 m, the collider's
    // height, with the bin's origin at its base.
    TemplateNode look("Look");
    look.Position({0, 0.45, 0}).Scale({0.55, 0.45, 0.55}).Mesh("Cylinder", "Materials/Town/Bin");
    bin.Child(look);
    return bin;
}

TemplateNode Sign(const std::string& name, Vec3 at, double yaw) {
    TemplateNode sign(name);
    sign.Position(at).Rotation({0, yaw, 0});
    TemplateNode post("Post");
    post.Position({0, 1.2, 0}).Scale({0.12, 1.2, 0.12}).Mesh("Cylinder", "Materials/Town/LampPole");
    TemplateNode board("Board");
    board.Position({0, 2.6, 0}).Scale({2.2, 1.1, 0.1}).Mesh("Cube", "Materials/Town/Sign").Component("Pai");
    sign.Child(post).Child(board);
    return sign;
}

TemplateNode Marker(const std::string& name, Vec3 at) {
    TemplateNode marker(name);
    marker.Position({at.x, at.y + 3, at.z})
        .Component("AutoMove", {{"Move_Y_Hight", 0.6}, {"MoveSpeed", 1.2}});
    TemplateNode spinner("Spinner");
    spinner.Scale({0.9, 0.9, 0.9}).Mesh("Cube", "Materials/Town/Marker").Component("RotateMeat", {{"degreesPerSecond", 90}});
    marker.Child(spinner);
    return marker;
}

TemplateNode Banner(const std::string& name, Vec3 at, double yaw) {
    TemplateNode banner(name);
    banner.Position({at.x, at.y + 3.5, at.z}).Rotation({0, yaw, 0}).Scale({5, 1.2, 0.12})
        .Mesh("Cube", "Materials/Town/ScrollBanner")
        .Component("UvAnimation", {{"material", "Materials/Town/ScrollBanner"}, {"offset", 0.01}});
    return banner;
}

// Emission of 80 a second for 2 s makes 160 pieces, below the cap of 200. The last ones fade at 2
// + 2.5 = 4.5 s, before the removal at 6 s.
TemplateNode Confetti(Vec3 at) {
    TemplateNode burst("ConfettiBurst");
    burst.Position({at.x, at.y + 1, at.z}).Rotation({-90, 0, 0})
        .Component("ParticleSystem", {{"duration", 2},
                                      {"loop", false},
                                      {"startLifetime", 2.5},
                                      {"startSpeed", 7},
                                      {"startSize", 0.25},
                                      {"startColor", {1, 0.8, 0.3, 1}},
                                      {"endColor", {1, 0.3, 0.5, 0}},
                                      {"gravityModifier", 0.6},
                                      {"maxParticles", 200},
                                      {"emissionRate", 80},
                                      {"shapeAngle", 30},
                                      {"simulationSpace", 1},
                                      {"randomSeed", 7}})
        .Component("DelayDistroy", {{"dalaySecond", 6}});
    return burst;
}

}  // namespace

void TownDetails::Add(const TownMap& map, const std::string& levelRoot, WorldBuilder& w) {
    const std::string root = TownWriter::Path(levelRoot) + "/Details";
    TemplateNode details("Details");

    TemplateNode lamps("StreetLamps"), props("Props");
    // Counts lamps over the whole town, not per road, so names and the paths built from them stay
    // unique.
    int n = 0;
    for (const TownRoad& r : map.roads)
        for (size_t s = 0; s + 1 < r.points.size(); ++s) {
            const Vec3 a = r.points[s], b = r.points[s + 1];
            const double dx = b.x - a.x, dz = b.z - a.z, len = std::hypot(dx, dz);
            // Drops segments under 28 m, which also keeps a zero length out of the divisions
            // below.
            if (len < 2 * kJunctionClear) continue;
            const double ux = dx / len, uz = dz / len;
            const double side = r.width / 2 + 0.3 + kLampFromEdge;
            // Lamps on the left of travel, every kLampSpacing metres, facing the road.
            int k = 0;
            // On a 150 m segment lamps stand at 14 and 84 m; the next, at 154, is past the limit
            // of 136.
            for (double d = kJunctionClear; d <= len - kJunctionClear; d += kLampSpacing, ++k) {
                // The left of travel is (-uz, ux). Heading along +z on a 10 m road, the lamp is 5
                // + 0.3 + 2.8 = 8.1 m towards -x.
                const Vec3 at{a.x + ux * d - uz * side, kPavementTop, a.z + uz * d + ux * side};
                const std::string name = "StreetLamp" + std::to_string(++n);
                // The yaw of the left direction looks away from the road, so half a turn brings
                // the head back over it.
                lamps.Child(Lamp(name, root + "/StreetLamps/" + name, at, YawDegrees(-uz, ux) + 180));
                // k restarts with each segment, so the first lamp there gets a bin, then every
                // second one; bin numbers follow the lamps and have gaps.
                if (k % 2 == 0) props.Child(Bin("Bin" + std::to_string(n), {at.x + ux * 2, 0, at.z + uz * 2}));
            }
        }
    details.Child(lamps).Child(props);

    TemplateNode signs("Signs");
    for (const char* place : {"Hospital", "FireStation", "Garage", "BusStopEast", "ParkingLot"})
        if (const TownPlace* p = map.FindPlace(place))
            signs.Child(Sign(std::string(place) + "Sign", {p->position.x + 3, 0, p->position.z + 3}, p->yaw));
    details.Child(signs);

    TemplateNode markers("Markers");
    // Markers keep the place's own height: Rooftop at 26 m gets its marker at 29.
    for (const char* place : {"Harbour", "OpenField", "HillRoad", "Rooftop"})
        if (const TownPlace* p = map.FindPlace(place)) markers.Child(Marker(std::string(place) + "Marker", p->position));
    details.Child(markers);

    TemplateNode banners("Banners");
    if (const TownPlace* p = map.FindPlace("Harbour")) banners.Child(Banner("HarbourBanner", p->position, p->yaw));
    if (const TownPlace* p = map.FindPlace("BusStopEast"))
        banners.Child(Banner("BusStopBanner", {p->position.x, 0, p->position.z - 4}, p->yaw));
    details.Child(banners);

    TemplateNode effects("Effects");
    if (const TownPlace* p = map.FindPlace("CentralSquare")) effects.Child(Confetti(p->position));
    details.Child(effects);

    w.Add(details);
}

}  // namespace prefabgen
