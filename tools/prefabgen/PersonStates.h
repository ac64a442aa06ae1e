#pragma once
// The animation states of the person rig ("Rigs/Person"): one list of states, each a keyframed
// clip of Euler (and, for the hips, position) keys on the rig's joints. Later work adds its states
// to this list; the rig data file is written from it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace prefabgen {

struct PersonStates {
    // The rig data: one layer holding every state, and the joint chains of the four IK goals.
    static nlohmann::json RigData();
    // The state names, in the order they are written.
    static std::vector<std::string> Names();
};

}  // namespace prefabgen
