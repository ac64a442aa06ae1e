/*
 * Finds the group named WheelColliders among a car template's children and gives each wheel in it
 * a sensor that refers back to the wheel's collider by its path from the root.
 */
#include "tools/prefabgen/WheelSensors.h"

#include "tools/prefabgen/TemplateNode.h"

namespace prefabgen {

void WheelSensors::Add(nlohmann::json& car) {
    const std::string root = car.value("name", "");
    if (!car.contains("children")) return;
    for (nlohmann::json& group : car["children"]) {
        if (group.value("name", "") != "WheelColliders" || !group.contains("children")) continue;
        for (nlohmann::json& wheel : group["children"]) {
            const std::string path = root + "/WheelColliders/" + wheel.value("name", "");
            // If the wheel has no component list yet, push_back creates one.
            wheel["components"].push_back(
                {{"type", "WheelColiiderEnter"}, {"fields", {{"wheel", TemplateNode::Ref(path, "WheelCollider")}}}});
        }
    }
}

}  // namespace prefabgen
