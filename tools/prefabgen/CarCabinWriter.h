#pragma once
// The cockpit of a generated car: the cabin seen from the driver's seat (dashboard, steering
// wheel, needles, and the cabin panel with tell-tales, the speed and gear texts and the radio's
// bars), and the outside parts the cockpit drives (indicator, reverse, brake lamps and beams,
// wipers, the glowing rear lamps and the exhaust smoke). Returns the cockpit component's fields.
#include <string>

#include <nlohmann/json.hpp>

#include "tools/prefabgen/TemplateNode.h"
#include "tools/prefabgen/VehicleShape.h"

namespace prefabgen {

class CarCabinWriter {
public:
    // The cabin goes under `cabin` (the node at `cabinPath`), the outside parts under `car` (the
    // car's root, named `key`). A bus has no indicator lamps and box-bodied trucks no reverse lamp.
    static nlohmann::json Fit(TemplateNode& car, TemplateNode& cabin, const std::string& cabinPath,
                              const VehicleShape& s, const std::string& key);

    static constexpr const char* kTickClip = "Sounds/IndicatorTick";
    static constexpr const char* kSquealClip = "Sounds/BrakeSqueal";
    static constexpr const char* kDriverFigure = "Driver";  // "People/Driver", on the person rig
};

}  // namespace prefabgen
