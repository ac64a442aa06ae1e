#include "tools/prefabgen/TownMap.h"

#include <cmath>
#include <set>

namespace prefabgen {
namespace {

bool Near(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z) < 0.5; }

// Whether `other` has an end at `at`.
bool Meets(const TownRoad& other, Vec3 at) {
    return !other.points.empty() && (Near(other.points.front(), at) || Near(other.points.back(), at));
}

}  // namespace

const TownRoad* TownMap::FindRoad(const std::string& name) const {
    for (const TownRoad& r : roads)
        if (r.name == name) return &r;
    return nullptr;
}

const TownPlace* TownMap::FindPlace(const std::string& name) const {
    for (const TownPlace& p : places)
        if (p.name == name) return &p;
    return nullptr;
}

std::string TownMap::Validate() const {
    std::set<std::string> names;
    for (const TownRoad& r : roads) {
        if (!names.insert(r.name).second) return "road name used twice: " + r.name;
        if (r.points.size() < 2) return "road " + r.name + " has fewer than two points";
    }
    for (const TownRoad& r : roads) {
        struct End { const char* which; const std::vector<std::string>* links; Vec3 at; };
        const End ends[] = {{"start", &r.startLinks, r.points.front()}, {"end", &r.endLinks, r.points.back()}};
        for (const End& e : ends) {
            if (e.links->empty()) return "road " + r.name + ": its " + e.which + " has no continuation";
            for (const std::string& link : *e.links) {
                const TownRoad* other = FindRoad(link);
                if (!other) return "road " + r.name + ": link to unknown road " + link;
                if (!Meets(*other, e.at)) return "road " + r.name + ": linked road " + link + " does not meet its " + e.which;
            }
        }
    }
    std::set<std::string> placeNames;
    for (const TownPlace& p : places)
        if (!placeNames.insert(p.name).second) return "place name used twice: " + p.name;
    return "";
}

// A ring road round the town, split at the middle of each side, and four spokes from the central
// square to those middles; blocks in the four quarters; the harbour east of the ring.
TownMap TownMap::Default() {
    TownMap m;
    m.size = 600;
    const double R = 150;
    auto road = [&m](const std::string& name, std::vector<Vec3> pts, std::vector<std::string> a,
                     std::vector<std::string> b) { m.roads.push_back({name, std::move(pts), 10, std::move(a), std::move(b)}); };
    // Ring: eight halves, each from a side's middle to a corner, anticlockwise seen from above.
    road("RingSouthEast", {{0, 0, -R}, {R, 0, -R}}, {"RingSouthWest", "SouthSpoke"}, {"RingEastSouth"});
    road("RingEastSouth", {{R, 0, -R}, {R, 0, 0}}, {"RingSouthEast"}, {"RingEastNorth", "EastSpoke"});
    road("RingEastNorth", {{R, 0, 0}, {R, 0, R}}, {"RingEastSouth", "EastSpoke"}, {"RingNorthEast"});
    road("RingNorthEast", {{R, 0, R}, {0, 0, R}}, {"RingEastNorth"}, {"RingNorthWest", "NorthSpoke"});
    road("RingNorthWest", {{0, 0, R}, {-R, 0, R}}, {"RingNorthEast", "NorthSpoke"}, {"RingWestNorth"});
    road("RingWestNorth", {{-R, 0, R}, {-R, 0, 0}}, {"RingNorthWest"}, {"RingWestSouth", "WestSpoke"});
    road("RingWestSouth", {{-R, 0, 0}, {-R, 0, -R}}, {"RingWestNorth", "WestSpoke"}, {"RingSouthWest"});
    road("RingSouthWest", {{-R, 0, -R}, {0, 0, -R}}, {"RingWestSouth"}, {"RingSouthEast", "SouthSpoke"});
    // Spokes from the central square out to the ring.
    road("NorthSpoke", {{0, 0, 0}, {0, 0, R}}, {"EastSpoke", "SouthSpoke", "WestSpoke"}, {"RingNorthEast", "RingNorthWest"});
    road("EastSpoke", {{0, 0, 0}, {R, 0, 0}}, {"NorthSpoke", "SouthSpoke", "WestSpoke"}, {"RingEastSouth", "RingEastNorth"});
    road("SouthSpoke", {{0, 0, 0}, {0, 0, -R}}, {"NorthSpoke", "EastSpoke", "WestSpoke"}, {"RingSouthEast", "RingSouthWest"});
    road("WestSpoke", {{0, 0, 0}, {-R, 0, 0}}, {"NorthSpoke", "EastSpoke", "SouthSpoke"}, {"RingWestNorth", "RingWestSouth"});

    static const char* colours[] = {"#D8C8A8", "#B8C4D0", "#E0B090", "#C8D8B8", "#D0A8A8", "#E8E0C8"};
    int n = 0;
    for (int qx : {-1, 1})
        for (int qz : {-1, 1})
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j, ++n) {
                    const double cx = qx * (35 + i * 60), cz = qz * (35 + j * 60);
                    m.blocks.push_back({"Block" + std::to_string(n + 1), {cx, 0, cz},
                                        {36, 10.0 + (n * 7) % 5 * 4, 36}, colours[n % 6]});
                }
    m.waterCentre = {R + 80, -0.6, 0};
    m.waterSize = {120, 1, m.size};
    m.places = {
        {"FreeRideStart", {4, 0.1, -20}, 0},
        {"Level1Street", {-225, 0, -10}, 0},
        {"Level3Street", {0, 0, 182}, 0},
        {"FreeRideCheckpoint", {2, 0, 20}, 0},
        {"CentralSquare", {0, 0, 0}, 0},
        {"ParkingLot", {-35, 0, -8}, 90},
        {"StreetBayNorth", {7.5, 0, 80}, 0},
        {"BusStopEast", {80, 0, -7.5}, 90},
        {"BusStopRing", {-80, 0, 157.5}, 270},
        {"Garage", {95, 0, 8}, 270},
        // The hospital and the fire station are the blocks they stand in; the helipad is on the
        // hospital's roof, the rooftop on the tallest block of the north-east quarter (both 26 m).
        {"Hospital", {-95, 0, 95}, 0},
        {"Helipad", {-95, 26, 95}, 0},
        {"FireStation", {95, 0, -95}, 0},
        {"Rooftop", {35, 26, 35}, 0},
        {"OpenField", {-120, 0, -230}, 0},
        {"Harbour", {R + 22, 0, 40}, 90},
        {"HillRoad", {-240, 0, 230}, 0},
    };
    return m;
}

}  // namespace prefabgen
