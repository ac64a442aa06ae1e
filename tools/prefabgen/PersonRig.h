#pragma once
// The person figures built from primitives on one rig of named joints (hips, spine, head, two
// arms and two legs of three joints each), so every figure plays the states of "Rigs/Person".
// Variants differ in clothes, hair and build: patients, the doctor and bystanders, male and female.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/OutputFolder.h"

namespace prefabgen {

struct PersonLook {
    std::string name;  // the template is "People/<name>"
    bool female = false;
    std::string shirt, trousers, skin, hair, shoes;
    double height = 1;  // scale of the whole figure
};

class PersonRig {
public:
    static const char* kRigPath;  // "Rigs/Person"
    // Joint paths below the figure's root, for clips, IK chains and references into a figure.
    static const char* kHips;
    static const char* kLeftHand;
    static const char* kRightHand;

    static const std::vector<PersonLook>& Looks();
    // The patients of the play scene's pool, in pool order; the helicopters' figure lists follow it.
    static std::vector<std::string> PatientPool();
    static nlohmann::json Figure(const PersonLook& look);
    // The group of pool figures (inactive) the play scene instances under the vehicle switch.
    static nlohmann::json PoolGroup();
    // Writes "Rigs/Person", every "People/<name>" and "People/PatientPool".
    static bool WriteAll(const assetgen::OutputFolder& out, std::string& error);
};

}  // namespace prefabgen
