#pragma once
// The town as a compact table: roads (polylines on the ground with a width and, at each end, the
// roads that continue there), blocks of buildings, harbour water and named places. TownWriter
// turns it into the world, the traffic's road splines and spawn points, and the mini-map's blocks.
#include <string>
#include <vector>

#include "tools/prefabgen/TemplateNode.h"

namespace prefabgen {

struct TownRoad {
    std::string name;
    std::vector<Vec3> points;              // along x or z, on the ground
    double width = 10;
    std::vector<std::string> startLinks;   // roads meeting the first point
    std::vector<std::string> endLinks;     // roads meeting the last point
};

struct TownBlock {
    std::string name;
    Vec3 centre;
    Vec3 size;                             // x, height, z
    std::string colour;
};

struct TownPlace {
    std::string name;                      // "Hospital", "BusStop1", ... the levels use these
    Vec3 position;
    double yaw = 0;
};

struct TownMap {
    double size = 600;                     // the square ground, metres
    std::vector<TownRoad> roads;
    std::vector<TownBlock> blocks;
    Vec3 waterCentre;
    Vec3 waterSize;
    std::vector<TownPlace> places;

    // Empty when the map is sound; otherwise the first fault, naming the road or place: a road
    // end without continuation, a link to an unknown road or to one that does not meet that end,
    // a place name used twice.
    std::string Validate() const;
    const TownRoad* FindRoad(const std::string& name) const;
    const TownPlace* FindPlace(const std::string& name) const;

    // The town every level plays in.
    static TownMap Default();
};

}  // namespace prefabgen
