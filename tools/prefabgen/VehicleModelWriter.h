#pragma once
// Writes the vehicle templates "Car/<key>" and "Plane/<key>" and their materials from the
// content table: every car is built from primitives with four turning, steering wheels, a
// compound body collider, the parking probe and the components that drive it.
#include <string>

#include <nlohmann/json.hpp>

#include "tools/assetgen/ContentTables.h"
#include "tools/assetgen/OutputFolder.h"

namespace prefabgen {

class VehicleModelWriter {
public:
    static bool WriteAll(const assetgen::ContentTables& tables, const assetgen::OutputFolder& out, std::string& error);

    static nlohmann::json Car(const assetgen::VehicleRow& row);
    static nlohmann::json Helicopter(const assetgen::VehicleRow& row);
    static nlohmann::json HelicopterEffect(const std::string& name, const std::string& colour, double size,
                                           double life);
    static nlohmann::json WaterTrigger();
    // A model's garage copy under the template name `name`: meshes and the appearance component only.
    static nlohmann::json Showroom(const nlohmann::json& model, const std::string& name);
    static std::string BodyMaterial(const std::string& key) { return "Materials/Vehicles/" + key + "_Body"; }
    static std::string WheelMaterial(const std::string& key) { return "Materials/Vehicles/" + key + "_Wheel"; }
};

}  // namespace prefabgen
