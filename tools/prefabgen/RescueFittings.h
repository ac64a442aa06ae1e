#pragma once
// The rescue and view pieces of the vehicle models, added by the vehicle writer at one place per
// model: on every car the outside body, the first-person body (the cockpit's "fristBody") and the
// first-person camera target of `CarComponent`; on the ambulance the siren, the roof beacon and the stretcher cut-scene group
// (the doctor pushing the stretcher, the patient's spot); on every helicopter the ladder with its
// animator, the doctor and the patient figures in the door (in the order of the play scene's
// patient pool) and `HelicopterComponent`.
#include <string>

#include "tools/prefabgen/TemplateNode.h"
#include "tools/prefabgen/VehicleShape.h"

namespace prefabgen {

struct RescueFittings {
    // `bodyPath` is the path of the car's outside body node ("<key>/Body").
    static void Car(TemplateNode& root, const VehicleShape& s, const std::string& key, const std::string& bodyPath);
    // `floor` is the cabin floor's height below the helicopter's root, `halfWidth` half the
    // cabin's width (the door is on its left, -x, side).
    static void Helicopter(TemplateNode& root, const std::string& key, double floor, double halfWidth);
};

}  // namespace prefabgen
