#pragma once
// The proportions of one vehicle model built from primitives: a lower body, a cabin or box on
// top, four wheels and the few details that tell the models apart.
#include <string>

#include "tools/assetgen/ContentTables.h"

namespace prefabgen {

struct VehicleShape {
    double length = 4.4, width = 1.8;
    double bodyBottom = 0.35, bodyTop = 0.95;   // lower body, metres above the ground
    double cabinLength = 2.3, cabinOffset = -0.2, cabinTop = 1.45, cabinInset = 0.12;
    double wheelRadius = 0.34, wheelWidth = 0.24, wheelbase = 2.6, track = 1.55;
    double mass = 1200;
    bool cargoBed = false;      // pickup: open bed behind the cabin
    bool boxBody = false;       // ambulance, fire truck: a tall box behind the cab
    double boxTop = 2.4;
    bool bus = false;           // one tall body with a band of windows
    bool spoiler = false;
    bool lightBar = false;      // police and rescue lights on the roof
    bool ladder = false;        // fire truck
    bool roofRack = false;      // off-roader
    bool redCross = false;      // ambulance

    static VehicleShape For(assetgen::VehicleBody body);
};

}  // namespace prefabgen
