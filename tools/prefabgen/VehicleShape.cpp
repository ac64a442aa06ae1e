/*
 * Turns a vehicle body kind into the dimensions, mass and feature flags of its shape. The result
 * starts from the struct's member defaults, and each case overwrites just the values that differ,
 * so a changed default reaches every body that does not set that field.
 */
#include "tools/prefabgen/VehicleShape.h"

namespace prefabgen {

VehicleShape VehicleShape::For(assetgen::VehicleBody body) {
    using VB = assetgen::VehicleBody;
    VehicleShape s;
    switch (body) {
        // The saloon is the defaults themselves, so tuning it means editing the member
        // initialisers, which also shifts the other bodies.
        case VB::Saloon: break;
        case VB::SportsCoupe:
            s.length = 4.3; s.width = 1.9; s.bodyBottom = 0.25; s.bodyTop = 0.8;
            s.cabinLength = 1.9; s.cabinOffset = -0.35; s.cabinTop = 1.18; s.wheelRadius = 0.33;
            s.wheelbase = 2.55; s.track = 1.62; s.mass = 1250; s.spoiler = true;
            break;
        case VB::Pickup:
            s.length = 5.2; s.width = 1.95; s.bodyBottom = 0.5; s.bodyTop = 1.15;
            s.cabinLength = 1.7; s.cabinOffset = 0.75; s.cabinTop = 1.85; s.wheelRadius = 0.42;
            s.wheelWidth = 0.3; s.wheelbase = 3.2; s.track = 1.65; s.mass = 1900; s.cargoBed = true;
            break;
        // No cabin values are set here, so those fields still hold the saloon's numbers beside a
        // bodyTop of 3.0.
        case VB::Bus:
            s.length = 10.5; s.width = 2.5; s.bodyBottom = 0.45; s.bodyTop = 3.0; s.wheelRadius = 0.5;
            s.wheelWidth = 0.32; s.wheelbase = 6.2; s.track = 2.05; s.mass = 9000; s.bus = true;
            break;
        case VB::Ambulance:
            s.length = 5.6; s.width = 2.05; s.bodyBottom = 0.45; s.bodyTop = 1.2;
            s.cabinLength = 1.4; s.cabinOffset = 1.75; s.cabinTop = 2.0; s.wheelRadius = 0.4;
            s.wheelWidth = 0.28; s.wheelbase = 3.4; s.track = 1.72; s.mass = 2600; s.boxBody = true;
            s.boxTop = 2.55; s.lightBar = true; s.redCross = true;
            break;
        // Length, width, wheels and wheelbase follow the saloon; a longer saloon lengthens this
        // car too.
        case VB::PoliceCar:
            s.mass = 1350; s.lightBar = true; s.bodyTop = 0.92; s.cabinTop = 1.42;
            break;
        case VB::OffRoader:
            s.length = 4.6; s.width = 1.95; s.bodyBottom = 0.6; s.bodyTop = 1.25;
            s.cabinLength = 2.7; s.cabinOffset = -0.35; s.cabinTop = 1.95; s.wheelRadius = 0.46;
            s.wheelWidth = 0.34; s.wheelbase = 2.8; s.track = 1.7; s.mass = 2100; s.roofRack = true;
            break;
        // Here boxTop 2.6 stays below cabinTop 2.75, whereas the ambulance's box, at 2.55, rises
        // above its 2.0 cabin.
        case VB::FireTruck:
            s.length = 8.0; s.width = 2.45; s.bodyBottom = 0.6; s.bodyTop = 1.5;
            s.cabinLength = 1.9; s.cabinOffset = 2.9; s.cabinTop = 2.75; s.wheelRadius = 0.52;
            s.wheelWidth = 0.36; s.wheelbase = 4.6; s.track = 2.0; s.mass = 8000; s.boxBody = true;
            s.boxTop = 2.6; s.lightBar = true; s.ladder = true;
            break;
        // A body without its own case comes back as a plain saloon, with no error raised.
        default: break;
    }
    return s;
}

}  // namespace prefabgen
