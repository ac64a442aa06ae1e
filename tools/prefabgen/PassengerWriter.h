#pragma once
// The people who wait for the helicopter and the bus: person figures on the shared rig with the
// walking-and-boarding behaviour and camera facing, male and female in several looks, and the
// "peoplePrefabLoader" template that lists them.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/OutputFolder.h"
#include "tools/prefabgen/PersonRig.h"

namespace prefabgen {

class PassengerWriter {
public:
    static const std::vector<PersonLook>& Looks();
    static nlohmann::json Passenger(const PersonLook& look);
    static nlohmann::json Loader();
    // Writes every "People/<name>" passenger and "peoplePrefabLoader".
    static bool WriteAll(const assetgen::OutputFolder& out, std::string& error);
};

}  // namespace prefabgen
